#include "engine/ui/ui_input.h"

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace engine {

namespace {

bool CatchesPointer(const GameObject& element) {
  for (const auto& component : element.Components()) {
    if (component->IsDestroyed() || !component->Enabled()) continue;
    const auto* graphic = dynamic_cast<const Graphic*>(component.get());
    if (graphic && graphic->RaycastTarget) return true;
  }
  return false;
}

template <class T>
T* NearestAbove(GameObject* element, const Canvas& canvas) {
  for (GameObject* o = element; o; o = o->Parent()) {
    for (const auto& component : o->Components()) {
      if (component->IsDestroyed() || !component->Enabled()) continue;
      if (auto* t = dynamic_cast<T*>(component.get())) return t;
    }
    if (o == &canvas.Object()) break;
  }
  return nullptr;
}

Component* NearestDragHandler(GameObject* element, const Canvas& canvas) {
  for (GameObject* o = element; o; o = o->Parent()) {
    for (const auto& component : o->Components()) {
      if (component->IsDestroyed() || !component->Enabled()) continue;
      if (dynamic_cast<UiDragHandler*>(component.get())) return component.get();
    }
    if (o == &canvas.Object()) break;
  }
  return nullptr;
}

}  // namespace

UiHit UiRaycast(const Scene& scene, const glm::vec2& screenPoint) {
  UiHit hit;
  std::vector<Canvas*> canvases = Canvas::RootCanvases(scene);
  // Topmost canvas first; inside one, the last element drawn is on top.
  for (auto it = canvases.rbegin(); it != canvases.rend() && !hit; ++it) {
    const Canvas& canvas = **it;
    canvas.Walk([&](GameObject& element, const UiPlace& place) {
      // Masks only shrink the clip further down, so nothing below can be hit either.
      if (!place.Clip.Contains(screenPoint)) return false;
      if (place.Rect.Contains(screenPoint) && CatchesPointer(element)) {
        hit.Element = &element;
        hit.Control = NearestAbove<Selectable>(&element, canvas);
      }
      return true;
    });
  }
  return hit;
}

bool UiInput::PointerDown(int pointerId, const glm::vec2& position) {
  // A press whose release never came (a lost event) is dropped first.
  if (auto old = _pointers.find(pointerId); old != _pointers.end()) {
    ReleaseLook(old->second);
    _pointers.erase(old);
  }
  const UiHit hit = UiRaycast(*_scene, position);
  if (!hit) return false;
  Pointer pointer;
  pointer.Element.Reset(hit.Element);
  pointer.Press = pointer.Last = position;
  if (hit.Control && hit.Control->IsInteractable()) {
    pointer.Control.Reset(&hit.Control->Object());
    hit.Control->Pressed(true);
  }
  if (const Canvas* canvas = Canvas::Of(*hit.Element)) {
    if (Component* handler = NearestDragHandler(hit.Element, *canvas)) {
      pointer.DragOwner.Reset(&handler->Object());
      pointer.Drag = dynamic_cast<UiDragHandler*>(handler);
    }
  }
  _pointers[pointerId] = pointer;
  return true;
}

void UiInput::ReleaseLook(Pointer& pointer) {
  if (GameObject* control = pointer.Control.Get()) {
    if (auto* selectable = control->GetComponent<Selectable>()) selectable->Pressed(false);
  }
}

void UiInput::PointerMove(int pointerId, const glm::vec2& position) {
  auto it = _pointers.find(pointerId);
  if (it == _pointers.end()) return;
  Pointer& pointer = it->second;
  const glm::vec2 delta = position - pointer.Last;
  pointer.Last = position;
  const bool dragAlive = pointer.Drag && pointer.DragOwner.Get();
  if (pointer.Dragging) {
    if (dragAlive) pointer.Drag->OnDrag(position, delta);
    return;
  }
  const float threshold = DragThreshold * Canvas::ScreenInfo().DevicePixelRatio;
  if (dragAlive && glm::length(position - pointer.Press) > threshold) {
    ReleaseLook(pointer);
    pointer.Control.Reset(nullptr);
    pointer.Dragging = true;
    pointer.Drag->OnBeginDrag(pointer.Press);
    // The owner may have gone inside its own begin step.
    if (pointer.DragOwner.Get()) pointer.Drag->OnDrag(position, position - pointer.Press);
    return;
  }
  // The pressed look follows the pointer in and out of the pressed control.
  if (GameObject* control = pointer.Control.Get()) {
    if (auto* selectable = control->GetComponent<Selectable>()) {
      const UiHit over = UiRaycast(*_scene, position);
      selectable->Pressed(over.Control == selectable);
    }
  }
}

void UiInput::PointerUp(int pointerId, const glm::vec2& position) {
  auto it = _pointers.find(pointerId);
  if (it == _pointers.end()) return;
  Pointer pointer = it->second;
  _pointers.erase(it);
  if (pointer.Dragging) {
    if (pointer.Drag && pointer.DragOwner.Get()) pointer.Drag->OnEndDrag(position);
    return;
  }
  GameObject* control = pointer.Control.Get();
  if (!control) return;
  auto* selectable = control->GetComponent<Selectable>();
  if (!selectable) return;
  selectable->Pressed(false);
  if (UiRaycast(*_scene, position).Control == selectable) selectable->Click();
}

void UiInput::CancelAll() {
  for (auto& [id, pointer] : _pointers) {
    ReleaseLook(pointer);
    if (pointer.Dragging && pointer.Drag && pointer.DragOwner.Get()) {
      pointer.Drag->OnEndDrag(pointer.Last);
    }
  }
  _pointers.clear();
}

bool UiInput::ClickByName(Scene& scene, const std::string& name) {
  for (GameObject* object : scene.Objects()) {
    if (object->Name != name || !object->ActiveInHierarchy()) continue;
    auto* control = object->GetComponent<Selectable>();
    if (!control || !control->IsInteractable()) continue;
    if (std::optional<UiPlace> place = Canvas::PlaceOf(*object)) {
      const glm::vec2 centre = place->Rect.Center();
      const UiScreen& screen = Canvas::ScreenInfo();
      const UiRect screenRect{glm::vec2(0.0f), glm::vec2(screen.Width, screen.Height)};
      const bool inView = place->Clip.Contains(centre) && screenRect.Contains(centre);
      if (inView && UiRaycast(scene, centre).Control != control) continue;
    }
    if (control->Click()) return true;
  }
  return false;
}

}  // namespace engine
