#pragma once
// Game code attached to a scene object. The lifecycle, in the order it happens:
//   Awake      once, when the component is created (deferred while its object has never been
//              active or while the scene is loading);
//   OnEnable   each time it becomes active and enabled;
//   Start      once, before its first frame tick;
//   Update     every frame while active and enabled;
//   LateUpdate every frame after the tweens have moved things, before the frame is drawn;
//   OnDisable  each time it stops being active and enabled (its routines are stopped);
//   OnDestroy  once, when its object is destroyed (its routines are freed).
#include <memory>
#include <string>

#include "engine/routines/routine.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& Object() const { return *_object; }
  Transform& GetTransform() const;
  Scene& GetScene() const;

  bool Enabled() const { return _enabled; }
  void Enabled(bool enabled);
  // Enabled, its object active in the hierarchy, and not destroyed.
  bool IsActiveAndEnabled() const;
  bool IsDestroyed() const;

  // Runs the routine's first step now; the rest follow in the frame loop. A routine started on
  // an inactive component does not run.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  // Application notifications, delivered to every active component.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;

  GameObject* _object = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _live = false;  // OnEnable delivered, OnDisable not yet
  bool _destroyed = false;
};

}  // namespace engine
