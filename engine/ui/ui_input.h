#pragma once
// Pointers on the UI. The platform hands every press, move and release to the UI first; a
// press that lands on a UI element is the UI's, so taps on controls and panels never fall
// through to the 3D board behind them.
//
// What catches a pointer: an active element, inside its masks' clip, with an enabled graphic
// (image or text) that is a raycast target. Controls and drag handlers catch nothing by
// themselves, so a button whose image is disabled can no longer be tapped, and an image, even
// a fully transparent one, is how an area is made to catch. The topmost such element wins:
// later canvases over earlier ones, and within a canvas the element drawn last. Inactive
// objects and disabled components catch nothing. A control that is not interactable still
// catches through its image (it is visibly there, greyed out) but does not act, so a tap on it
// is swallowed; an image with no control above it, such as a full-screen blocker, swallows taps
// the same way.
//
// A tap acts on the nearest control at or above the element hit: pressing shows the pressed
// look, releasing over the same control clicks it. When a drag handler (a page view) lies
// above the element and the pointer moves further than DragThreshold, the press turns into a
// drag of that handler and no click follows.
#include <glm/glm.hpp>
#include <map>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace engine {

class Scene;
class Selectable;

// Implemented by components that take drags on their element. Positions and deltas are screen
// pixels, y up; the place is the element's own.
class UiDragHandler {
 public:
  virtual ~UiDragHandler() = default;
  virtual void OnBeginDrag(const glm::vec2& position) = 0;
  virtual void OnDrag(const glm::vec2& position, const glm::vec2& delta) = 0;
  virtual void OnEndDrag(const glm::vec2& position) = 0;
};

struct UiHit {
  GameObject* Element = nullptr;  // the topmost element that catches the pointer
  Selectable* Control = nullptr;  // the nearest enabled control at or above it, if any
  explicit operator bool() const { return Element != nullptr; }
};

// The topmost element at a screen point (pixels, y up); empty when the point is on no UI.
UiHit UiRaycast(const Scene& scene, const glm::vec2& screenPoint);

class UiInput {
 public:
  explicit UiInput(Scene& scene) : _scene(&scene) {}

  // Physical pixels a press may travel before it becomes a drag; scaled by the device pixel
  // ratio so a finger's wobble counts the same on every screen.
  float DragThreshold = 12.0f;

  // True when the UI took the press; moves and the release of that pointer then belong to it.
  bool PointerDown(int pointerId, const glm::vec2& position);
  void PointerMove(int pointerId, const glm::vec2& position);
  void PointerUp(int pointerId, const glm::vec2& position);
  // Forgets pointers in flight (the window lost focus); no click follows.
  void CancelAll();

  // Clicks the control (button or toggle) of the active object with this name, as a tap at its
  // centre would: false when there is no such control, it is not interactable, or another
  // element covers it (a popup or a blocker over it). Controls scrolled out of view count as
  // reachable. The first object that accepts the click wins.
  static bool ClickByName(Scene& scene, const std::string& name);

 private:
  struct Pointer {
    ObjectRef<GameObject> Element;
    ObjectRef<GameObject> Control;
    ObjectRef<GameObject> DragOwner;
    UiDragHandler* Drag = nullptr;
    glm::vec2 Press{0.0f};
    glm::vec2 Last{0.0f};
    bool Dragging = false;
  };
  void ReleaseLook(Pointer& pointer);

  Scene* _scene;
  std::map<int, Pointer> _pointers;
};

}  // namespace engine
