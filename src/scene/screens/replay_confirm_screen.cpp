// Asks before the HUD's Replay throws away a game in progress; a game not begun or already
// over starts again at once.
#include "src/game/game_controller.h"
#include "src/game/undo_performer.h"
#include "src/rules/core.h"
#include "src/scene/screens/screen_kit.h"
#include "src/scene/ui_scene.h"
#include "src/ui/game_popup.h"
#include "src/ui/ui_view_controller.h"

namespace Checkers {

using engine::GameObject;
using engine::UiText;

namespace {

// Moves have been played and the game has no result yet: a restart would lose them. Two
// players keep no undo history, so their moves are seen on the board's own engine; a
// continued game has its history before its first move.
bool GameInProgress() {
  const GameController* game = GameController::Instance();
  const UndoPerformer* undo = UndoPerformer::Instance();
  if (!game || !game->IsGameStart || game->Result() != GameResult::None) return false;
  const bool moved = game->CoreInstance && game->CoreInstance->IsUserMadeFirstMove;
  return moved || (undo && undo->IsHasUndoState());
}

}  // namespace

void UiScene::BuildReplayConfirm(GameObject* canvas) {
  const UiTheme& theme = _kit.Theme();
  Dialog dialog = _kit.MakeDialog("ReplayConfirm", canvas);
  auto* popup = dialog.Root->AddComponent<GamePopup>();
  _kit.Text("ReplayConfirmTitle", dialog.Card, "Start a new game?", theme.HeadingSize, theme.Ink,
            UiText::Anchor::MiddleCenter, {theme.WideButtonWidth, theme.HeadingSize * 1.5f});
  _kit.Text("ReplayConfirmText", dialog.Card, "The game in progress will be lost.", theme.BodySize,
            theme.MutedInk, UiText::Anchor::MiddleCenter, {theme.WideButtonWidth, 40.0f});
  engine::Button* confirm =
      _kit.MakeButton("ReplayConfirmButton", dialog.Card, "New game", theme.WideButton());
  confirm->OnClick.AddListener([popup] {
    popup->Close();
    GameController::Instance()->Restart();
  });
  engine::Button* cancel = _kit.MakeButton("ReplayCancelButton", dialog.Card, "Keep playing",
                                           theme.WideButton(), ButtonStyle::Secondary);
  cancel->OnClick.AddListener([popup] { popup->Close(); });
  // A game that ends while the question is open has nothing left to lose.
  dialog.Root->AddComponent<Hook>()->Ticked = [popup] {
    if (!GameInProgress()) popup->Close();
  };
  popup->Close();

  UiViewController* hud = _scene.FindObjectOfType<UiViewController>();
  hud->ReplayRequested.AddListener([popup] {
    if (GameInProgress()) {
      popup->Open();
    } else {
      GameController::Instance()->Restart();
    }
  });
}

}  // namespace Checkers
