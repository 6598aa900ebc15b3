#include "src/ui/stack_layout.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace Checkers {

void StackLayout::Arrange() {
  float y = -TopPadding;
  bool placed = false;
  for (engine::GameObject* child : Object().Children()) {
    if (!child->ActiveSelf()) continue;
    auto* rect = child->GetComponent<engine::RectTransform>();
    if (!rect) continue;
    if (StretchWidth) {
      if (auto* own = Object().GetComponent<engine::RectTransform>())
        rect->SizeDelta.x = own->SizeDelta.x;
    }
    // A nested stack that sizes itself is measured first.
    if (auto* nested = child->GetComponent<StackLayout>(); nested && nested->FitHeight)
      nested->Arrange();
    rect->AnchorMin = rect->AnchorMax = {0.5f, 1.0f};
    rect->Pivot = {0.5f, 1.0f};
    rect->AnchoredPosition = {0.0f, y};
    y -= rect->SizeDelta.y + Spacing;
    placed = true;
  }
  if (!FitHeight) return;
  if (auto* own = Object().GetComponent<engine::RectTransform>()) {
    own->SizeDelta.y = -y - (placed ? Spacing : 0.0f) + BottomPadding;
  }
}

}  // namespace Checkers
