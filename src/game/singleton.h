#pragma once
// Base of the components of which the scene holds exactly one, reached through Instance().
// A missing instance is created on a new scene object named after the class; a second one
// found at its creation step is logged and its scene object destroyed.
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/type_name.h"

namespace Checkers {

template <class T>
class Singleton : public engine::Component {
 public:
  static T* Instance() {
    if (T* registered = _instance.Get()) return registered;
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) {
      engine::Log::Error("No scene to hold " + engine::SimpleTypeName<T>());
      return nullptr;
    }
    T* found = scene->FindObjectOfType<T>();
    if (!found) {
      engine::GameObject* object = scene->CreateObject(engine::SimpleTypeName<T>());
      found = object->AddComponent<T>();
    }
    _instance.Reset(found);
    return found;
  }

 protected:
  // Creation step. Derived classes that add their own must call this first.
  void Awake() override {
    if (_instance.Get()) {
      engine::Log::Error(Object().Name);
      GetScene().Destroy(&Object());
      return;
    }
    _instance.Reset(static_cast<T*>(this));
  }

 private:
  static inline engine::ObjectRef<T> _instance;
};

}  // namespace Checkers
