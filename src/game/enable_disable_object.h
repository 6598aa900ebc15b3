#pragma once
// Placed on scene objects that remove themselves after a delay once shown, or that switch
// other objects off or on after a delay (bound to controls in the scene).
#include "engine/core/game_object.h"
#include "engine/routines/routine.h"

namespace Checkers {

class EnableDisableObject : public engine::Component {
 public:
  bool NeedToDisableImmediatly = false;
  float TimeToDisable = 0.0f;
  float TimeToEnable = 0.0f;

  void InitObject();
  void DestroyObjectImmediately(float time = 0.0f);
  void DisableAction(engine::GameObject* go);
  void ActiveAction(engine::GameObject* go);
  engine::Routine DisableObjectAction(engine::GameObject* go);
  engine::Routine EnableObjectAction(engine::GameObject* go);

 protected:
  void OnEnable() override { InitObject(); }
};

}  // namespace Checkers
