#include "src/board_view/checkers_container_controller.h"

#include <algorithm>
#include <cmath>

#include "src/board_view/board_controller.h"
#include "src/game/game_controller.h"

namespace Checkers {
namespace {

// The step times are authored in decimal; a float's binary excess over them (0.1f is
// 0.1000000015) would make every wait last one frame longer than asked.
double StepSeconds(float seconds) { return std::round(static_cast<double>(seconds) * 1e6) / 1e6; }

}  // namespace

void CheckersContainerController::Update() {
  if (engine::Input::GetKeyDown(_showKeycode)) Show(_testShowStepTime);
  if (engine::Input::GetKeyDown(_hideKeycode)) Hide(_testHideStepTime);
}

void CheckersContainerController::Show(float time) {
  // Closing the menu while its hide wave runs: left to finish, that wave would leave the pieces
  // hidden for the rest of the game. Every piece it would reach ends hidden at once instead,
  // so the show wave brings each back from the same place.
  if (_isContainerActive && _isAnimationActive) {
    _hideRoutine.Stop();
    for (const WaveStep& step : WaveOrder(false)) step.View->FinishHide();
    _isContainerActive = false;
    _isAnimationActive = false;
  }
  if (_isContainerActive || _isAnimationActive) return;
  _showRoutine.Stop();
  _showRoutine = StartRoutine(ShowRoutine(time));
}

void CheckersContainerController::Hide(float time) {
  if (!_isContainerActive || _isAnimationActive) return;
  _hideRoutine.Stop();
  _hideRoutine = StartRoutine(HideRoutine(time));
}

void CheckersContainerController::ShowAtOnce() {
  _showRoutine.Stop();
  _hideRoutine.Stop();
  for (const WaveStep& step : WaveOrder(true)) step.View->ShowAtOnce();
  _isContainerActive = true;
  _isAnimationActive = false;
}

std::vector<CheckersContainerController::WaveStep> CheckersContainerController::WaveOrder(
    bool highestFirst) const {
  std::vector<WaveStep> order;
  const CorePtr& core = GameController::Instance()->CoreInstance;
  if (!core) return order;
  for (CheckerVisual* view : _checkers) {
    CheckerPtr checker = core->GetChecker(view->Id);
    if (!checker || checker->IsBeat || !checker->Square) continue;
    // The view that carries the id, which need not be this one when two views share it.
    CheckerVisual* carrier = BoardController::Instance()->GetVisualFromChecker(checker->Id);
    if (!carrier) continue;
    order.push_back({carrier, checker->Square->Position.X + checker->Square->Position.Y});
  }
  std::stable_sort(order.begin(), order.end(),
                   [highestFirst](const WaveStep& a, const WaveStep& b) {
                     return highestFirst ? a.Weight > b.Weight : a.Weight < b.Weight;
                   });
  return order;
}

engine::Routine CheckersContainerController::ShowRoutine(float time) { return Wave(true, time); }
engine::Routine CheckersContainerController::HideRoutine(float time) { return Wave(false, time); }

engine::Routine CheckersContainerController::Wave(bool show, float time) {
  if (_checkers.empty()) co_return;
  _isAnimationActive = true;
  const std::vector<WaveStep> order = WaveOrder(show);
  if (time > 0.0f) co_await engine::WaitForEndOfFrame();
  if (!order.empty()) {
    int weight = order.front().Weight;
    for (const WaveStep& step : order) {
      // Only diagonals that hold pieces count: the wave pauses once per change of diagonal.
      if (show ? step.Weight < weight : step.Weight > weight) {
        weight = step.Weight;
        if (time > 0.0f)
          co_await engine::WaitForSeconds(StepSeconds(show ? _showStepTime : _hideStepTime));
      }
      if (show) {
        step.View->Show(time);
      } else {
        step.View->Hide(time);
      }
    }
  }
  _isContainerActive = show;
  _isAnimationActive = false;
}

}  // namespace Checkers
