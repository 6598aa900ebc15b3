#include "src/ui/menu_popup.h"

#include "src/board_view/board_controller.h"
#include "src/game/game_controller.h"
#include "src/game/undo_performer.h"

namespace Checkers {

void MenuPopup::UpdateContinueButtonState() {
  if (!_continueButton) return;
  _continueButton->SetActive(UndoPerformer::Instance()->IsHasGame() && !_isOpenedFromMainGame);
}

void MenuPopup::OpenWhenGameActive() {
  BoardController::Instance()->ResetCheckersChoosing();
  if (const CorePtr& core = GameController::Instance()->CoreInstance) core->ClearAvailableSquares();
  if (HidePieces) HidePieces(0.5f);
  _isOpenedFromMainGame = true;
  Open();
  // Opening an open menu activates nothing, so its view is brought up to date here.
  UpdateContinueButtonState();
}

void MenuPopup::CloseWhenGameActive() {
  BoardController::Instance()->ShowAvailableForMoveCheckers();
  if (ShowPieces) ShowPieces(0.5f);
  _isOpenedFromMainGame = false;
  Close();
}

}  // namespace Checkers
