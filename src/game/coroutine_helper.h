#pragma once
// Runs routines for objects that are not components (the rules engine), and runs an action
// after a number of frames or seconds.
#include <functional>

#include "engine/routines/routine.h"
#include "src/game/singleton.h"

namespace Checkers {

class CoroutineHelper : public Singleton<CoroutineHelper> {
 public:
  engine::RoutineHandle StartIenumerator(engine::Routine routine);
  void DelayedAction(std::function<void()> action, int frames);
  // Routines returned unstarted; callers start them with StartIenumerator.
  static engine::Routine LaunchDelayedAction(std::function<void()> action, int frames);
  static engine::Routine LaunchDelayedAction(std::function<void()> action, float delay);
};

}  // namespace Checkers
