#pragma once
// Where a UI element sits: a rectangle anchored to its parent's rectangle. Anchors are
// fractions of the parent (0,0 bottom-left, 1,1 top-right); when the two anchors meet the
// element keeps a fixed size, when they differ it stretches with the parent. This is what lets
// one layout serve portrait and landscape screens. Units are canvas units (see Canvas); y runs
// up, as pointer positions do.
//
// The element's rectangle is placed by AnchoredPosition (the pivot's offset from the anchor
// reference point) and SizeDelta (added to the anchors' span). The object's Transform adds
// LocalPosition (x, y) on top and scales the element and its children about the pivot by
// LocalScale (x, y), so position and scale tweens work on UI elements; rotation is not applied.
#include <glm/glm.hpp>

#include "engine/core/component.h"

namespace engine {

struct UiRect {
  glm::vec2 Min{0.0f};
  glm::vec2 Max{0.0f};

  glm::vec2 Size() const { return Max - Min; }
  glm::vec2 Center() const { return (Min + Max) * 0.5f; }
  // Edges count as inside, so neighbouring rectangles share their border.
  bool Contains(const glm::vec2& point) const {
    return point.x >= Min.x && point.x <= Max.x && point.y >= Min.y && point.y <= Max.y;
  }
  bool operator==(const UiRect&) const = default;
};

class RectTransform : public Component {
 public:
  glm::vec2 AnchorMin{0.5f};
  glm::vec2 AnchorMax{0.5f};
  glm::vec2 Pivot{0.5f};
  glm::vec2 AnchoredPosition{0.0f};
  glm::vec2 SizeDelta{100.0f};
  // Anchor against the canvas's safe area (the screen minus notches and system bars) instead
  // of the parent's rectangle; set on the panel that holds a screen's controls.
  bool InsideSafeArea = false;

  // Stretches over the whole parent with the given margins (left, bottom) and (right, top).
  void FillParent(const glm::vec2& marginMin = glm::vec2(0.0f),
                  const glm::vec2& marginMax = glm::vec2(0.0f));
  // Fixed size at an anchor point of the parent; the pivot moves to the same point.
  void Place(const glm::vec2& anchor, const glm::vec2& size,
             const glm::vec2& position = glm::vec2(0.0f));

  // The rectangle in the parent's unscaled space, given the parent's rectangle.
  UiRect LocalRect(const UiRect& parentRect) const;
};

}  // namespace engine
