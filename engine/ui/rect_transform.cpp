#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"

namespace engine {

void RectTransform::FillParent(const glm::vec2& marginMin, const glm::vec2& marginMax) {
  AnchorMin = glm::vec2(0.0f);
  AnchorMax = glm::vec2(1.0f);
  Pivot = glm::vec2(0.5f);
  SizeDelta = -(marginMin + marginMax);
  AnchoredPosition = (marginMin - marginMax) * 0.5f;
}

void RectTransform::Place(const glm::vec2& anchor, const glm::vec2& size,
                          const glm::vec2& position) {
  AnchorMin = AnchorMax = Pivot = anchor;
  SizeDelta = size;
  AnchoredPosition = position;
}

UiRect RectTransform::LocalRect(const UiRect& parentRect) const {
  const glm::vec2 parentSize = parentRect.Size();
  const glm::vec2 refMin = parentRect.Min + AnchorMin * parentSize;
  const glm::vec2 refMax = parentRect.Min + AnchorMax * parentSize;
  const glm::vec2 size = (refMax - refMin) + SizeDelta;
  const glm::vec3& local = Object().GetTransform().LocalPosition;
  const glm::vec2 pivot =
      refMin + (refMax - refMin) * Pivot + AnchoredPosition + glm::vec2(local.x, local.y);
  const glm::vec2 min = pivot - size * Pivot;
  return {min, min + size};
}

}  // namespace engine
