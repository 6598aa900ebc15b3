#include "src/ui/alert_pop_up_controller.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/ui/popup.h"

namespace Checkers {

AlertPopUpController* AlertPopUpController::ShowAlertPopUp(const std::string& msg) {
  engine::Scene* scene = engine::Scene::Current();
  if (!scene) return nullptr;
  engine::GameObject* made = engine::InstantiateOnCanvas(*scene, TemplateName);
  if (!made) return nullptr;
  auto* alert = made->GetComponentInChildren<AlertPopUpController>(true);
  if (!alert) {
    engine::Log::Error(std::string("The template \"") + TemplateName + "\" has no alert popup");
    return nullptr;
  }
  alert->InitAlertPopUp(msg);
  return alert;
}

}  // namespace Checkers
