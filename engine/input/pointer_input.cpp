#include "engine/input/pointer_input.h"

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"

namespace engine {

bool DragArea::Contains(const glm::vec2& screenPoint) const {
  const glm::vec2 size(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
  const glm::vec2 min = AnchorMin * size, max = AnchorMax * size;
  return screenPoint.x >= min.x && screenPoint.x <= max.x && screenPoint.y >= min.y &&
         screenPoint.y <= max.y;
}

std::optional<RaycastHit> Raycast(const Scene& scene, const Ray& ray) {
  std::optional<RaycastHit> best;
  for (Collider* collider : scene.FindObjectsOfType<Collider>()) {
    const std::optional<float> distance = collider->Raycast(ray);
    if (distance && (!best || *distance < best->Distance)) {
      best = RaycastHit{collider, *distance, ray.At(*distance)};
    }
  }
  return best;
}

std::optional<RaycastHit> RaycastFromScreen(const Scene& scene, const Camera& camera,
                                            const glm::vec2& screenPoint) {
  return Raycast(scene, camera.ScreenPointToRay(screenPoint));
}

DragArea* PointerInput::AreaAt(const glm::vec2& position) const {
  DragArea* best = nullptr;
  for (DragArea* area : _scene->FindObjectsOfType<DragArea>()) {
    if (!area->RaycastTarget || !area->Contains(position)) continue;
    if (!best || area->Order > best->Order) best = area;
  }
  return best;
}

void PointerInput::Tap(const PointerEventData& data) {
  Camera* camera = nullptr;
  for (Camera* c : _scene->FindObjectsOfType<Camera>()) {
    if (!camera || c->Depth < camera->Depth) camera = c;
  }
  if (!camera) return;
  const std::optional<RaycastHit> hit = RaycastFromScreen(*_scene, *camera, data.Position);
  if (!hit) return;
  GameObject& object = hit->Hit->Object();
  std::vector<PointerClickHandler*> handlers;
  for (const auto& component : object.Components()) {
    if (!component->IsActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<PointerClickHandler*>(component.get()))
      handlers.push_back(handler);
  }
  ObjectRef<GameObject> alive(&object);
  for (PointerClickHandler* handler : handlers) {
    if (!alive) break;
    handler->OnPointerClick(data);
  }
}

void PointerInput::PointerDown(int pointerId, const glm::vec2& position) {
  Input::PointerPosition(position);
  Pointer& pointer = _pointers[pointerId];
  pointer = Pointer{position, position, nullptr, false};
  const PointerEventData data{pointerId, position, glm::vec2(0.0f), position};
  if (_overlay && _overlay(data, PointerPhase::Down)) {
    pointer.Consumed = true;
    return;
  }
  Tap(data);
  if (DragArea* area = AreaAt(position)) {
    pointer.Area.Reset(area);
    area->BeginDrag.Invoke(data);
  }
}

void PointerInput::PointerMove(int pointerId, const glm::vec2& position) {
  Input::PointerPosition(position);
  auto it = _pointers.find(pointerId);
  if (it == _pointers.end()) return;
  Pointer& pointer = it->second;
  const PointerEventData data{pointerId, position, position - pointer.Last, pointer.Press};
  pointer.Last = position;
  if (pointer.Consumed) {
    if (_overlay) _overlay(data, PointerPhase::Move);
    return;
  }
  if (DragArea* area = pointer.Area.Get(); area && area->RaycastTarget) area->Drag.Invoke(data);
}

void PointerInput::PointerUp(int pointerId, const glm::vec2& position) {
  Input::PointerPosition(position);
  auto it = _pointers.find(pointerId);
  if (it == _pointers.end()) return;
  Pointer pointer = it->second;
  _pointers.erase(it);
  const PointerEventData data{pointerId, position, position - pointer.Last, pointer.Press};
  if (pointer.Consumed) {
    if (_overlay) _overlay(data, PointerPhase::Up);
    return;
  }
  if (DragArea* area = pointer.Area.Get()) area->EndDrag.Invoke(data);
}

}  // namespace engine
