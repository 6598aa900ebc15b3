#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

Transform& Component::GetTransform() const { return _object->GetTransform(); }
Scene& Component::GetScene() const { return _object->GetScene(); }

bool Component::IsDestroyed() const { return _destroyed || _object->IsDestroyed(); }

bool Component::IsActiveAndEnabled() const {
  return !IsDestroyed() && _enabled && _live && _object->ActiveInHierarchy();
}

void Component::Enabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  if (IsDestroyed() || GetScene().Loading() || !_object->ActiveInHierarchy()) return;
  if (enabled) {
    if (!_awoken) {
      _awoken = true;
      Awake();
    }
    if (_enabled && !_live && !IsDestroyed()) {
      _live = true;
      OnEnable();
    }
  } else if (_live) {
    _live = false;
    OnDisable();
    StopAllRoutines();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!IsActiveAndEnabled()) return {};
  Scene& scene = GetScene();
  return scene.Routines().Start(this, std::move(routine), scene.TimeSinceStart(),
                                scene.FrameCount());
}

void Component::StopRoutine(const RoutineHandle& handle) { handle.Stop(); }

void Component::StopAllRoutines() { GetScene().Routines().StopAll(this); }

}  // namespace engine
