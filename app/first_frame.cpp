#include "app/first_frame.h"

#include "engine/tween/tweens.h"
#include "src/board_view/board_controller.h"

namespace app {

bool IsInteractive(engine::Scene& scene, double& readySince, double patience) {
  Checkers::BoardController* board = Checkers::BoardController::Instance();
  if (!board || board->IsBoardPreparing()) {
    readySince = -1.0;
    return false;
  }
  if (readySince < 0.0) readySince = scene.UnscaledTime();
  return engine::Tweens::Of(scene).ActiveCount() == 0 ||
         scene.UnscaledTime() - readySince >= patience;
}

}  // namespace app
