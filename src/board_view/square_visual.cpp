#include "src/board_view/square_visual.h"

#include <string>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "src/board_view/board_controller.h"
#include "src/game/game_controller.h"

namespace Checkers {

void SquareVisual::Init(int id) {
  Id = id;
  // Names help on a desktop, where the scene can be inspected; a phone skips the work.
  if (engine::Application::IsMobilePlatform()) return;
  const CorePtr& core = GameController::Instance()->CoreInstance;
  SquarePtr square = core ? core->GetSquare(id) : nullptr;
  if (!square) return;
  Object().Name = "Square : " + std::to_string(id) + " Pos: (" +
                  std::to_string(square->Position.X) + ":" + std::to_string(square->Position.Y) +
                  ")";
}

void SquareVisual::OnPointerClick(const engine::PointerEventData& /*eventData*/) {
  if (BoardController* board = BoardController::Instance()) board->OnSquareClicked(Id);
}

}  // namespace Checkers
