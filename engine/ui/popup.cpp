#include "engine/ui/popup.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/storage/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Popup::Open() { Object().SetActive(true); }

void Popup::Close() { Object().SetActive(false); }

bool Popup::IsOpen() const { return Object().ActiveInHierarchy(); }

GameObject* InstantiateOnCanvas(Scene& scene, const std::string& templateName) {
  Canvas* canvas = scene.FindObjectOfType<Canvas>();
  if (!canvas) {
    Log::Error("No UI canvas to show \"" + templateName + "\" on");
    return nullptr;
  }
  GameObject* made = Templates::Instantiate(templateName, &canvas->Object());
  if (!made) return nullptr;
  Transform& transform = made->GetTransform();
  transform.LocalScale = glm::vec3(1.0f);
  transform.LocalPosition = glm::vec3(0.0f);
  if (RectTransform* rect = made->GetComponent<RectTransform>()) {
    rect->SizeDelta = glm::vec2(0.0f);
    rect->AnchoredPosition = glm::vec2(0.0f);
  }
  return made;
}

}  // namespace engine
