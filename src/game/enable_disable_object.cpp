#include "src/game/enable_disable_object.h"

#include "engine/core/scene.h"

namespace Checkers {

void EnableDisableObject::InitObject() {
  if (NeedToDisableImmediatly) DestroyObjectImmediately(TimeToDisable);
}

void EnableDisableObject::DestroyObjectImmediately(float time) {
  GetScene().Destroy(&Object(), time);
}

void EnableDisableObject::DisableAction(engine::GameObject* go) {
  StartRoutine(DisableObjectAction(go));
}

void EnableDisableObject::ActiveAction(engine::GameObject* go) {
  StartRoutine(EnableObjectAction(go));
}

engine::Routine EnableDisableObject::DisableObjectAction(engine::GameObject* go) {
  engine::ObjectRef<engine::GameObject> target(go);
  co_await engine::WaitForSeconds(TimeToDisable);
  if (engine::GameObject* o = target.Get()) o->SetActive(false);
}

engine::Routine EnableDisableObject::EnableObjectAction(engine::GameObject* go) {
  engine::ObjectRef<engine::GameObject> target(go);
  co_await engine::WaitForSeconds(TimeToEnable);
  if (engine::GameObject* o = target.Get()) o->SetActive(true);
}

}  // namespace Checkers
