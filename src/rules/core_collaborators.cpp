#include "src/rules/core_collaborators.h"

#include "src/game/coroutine_helper.h"

namespace Checkers {

namespace {

class CoroutineHelperRoutines final : public IRoutineRunner {
 public:
  void StartIenumerator(engine::Routine routine) override {
    // Without a scene the lookup logs why and the routine is dropped unstarted.
    if (CoroutineHelper* helper = CoroutineHelper::Instance())
      helper->StartIenumerator(std::move(routine));
  }
};

}  // namespace

IRoutineRunner* CoreCollaborators::CoroutineHelperRunner() {
  static CoroutineHelperRoutines runner;
  return &runner;
}

CoreCollaborators& CoreCollaborators::Default() {
  static CoreCollaborators defaults = [] {
    CoreCollaborators c;
    c.Routines = CoroutineHelperRunner();
    return c;
  }();
  return defaults;
}

}  // namespace Checkers
