#include "src/game/coroutine_helper.h"

namespace Checkers {

engine::RoutineHandle CoroutineHelper::StartIenumerator(engine::Routine routine) {
  return StartRoutine(std::move(routine));
}

void CoroutineHelper::DelayedAction(std::function<void()> action, int frames) {
  StartIenumerator(LaunchDelayedAction(std::move(action), frames));
}

engine::Routine CoroutineHelper::LaunchDelayedAction(std::function<void()> action, int frames) {
  for (int counter = 0; counter < frames; ++counter) co_await engine::WaitForEndOfFrame();
  if (action) action();
}

engine::Routine CoroutineHelper::LaunchDelayedAction(std::function<void()> action, float delay) {
  co_await engine::WaitForSeconds(delay);
  if (action) action();
}

}  // namespace Checkers
