#pragma once
// Pointer events (mouse and touch alike) and the interfaces components implement to get them.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {

struct PointerEventData {
  int PointerId = 0;         // 0 the mouse, 1.. touches
  glm::vec2 Position{0.0f};  // screen pixels, y from the bottom
  glm::vec2 Delta{0.0f};     // movement since the last event of this pointer
  glm::vec2 PressPosition{0.0f};
};

// Implemented by a component that wants taps on a collider of its own scene object.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

// A screen rectangle whose drags are reported to listeners. The rectangle is given in
// fractions of the screen (0..1, y from the bottom). While RaycastTarget is false it catches
// no pointer.
class DragArea : public Component {
 public:
  glm::vec2 AnchorMin{0.0f};
  glm::vec2 AnchorMax{1.0f};
  bool RaycastTarget = true;
  int Order = 0;  // the highest order wins where areas overlap

  Event<const PointerEventData&> BeginDrag;
  Event<const PointerEventData&> Drag;
  Event<const PointerEventData&> EndDrag;

  bool Contains(const glm::vec2& screenPoint) const;
};

}  // namespace engine
