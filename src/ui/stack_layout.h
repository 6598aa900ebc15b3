#pragma once
// Stacks the active children of its element from the top down, each at its own height and
// centred across, with Spacing between them; a hidden child leaves no gap. The menus use it so
// that the continue and back buttons can come and go.
#include "engine/core/component.h"

namespace Checkers {

class StackLayout : public engine::Component {
 public:
  float Spacing = 30.0f;
  float TopPadding = 0.0f;
  float BottomPadding = 0.0f;
  // Also sizes its own element to the stack's height.
  bool FitHeight = false;
  // Makes every child as wide as the element.
  bool StretchWidth = false;

  // Places the children now; also done on every frame tick.
  void Arrange();

 protected:
  void OnEnable() override { Arrange(); }
  void Update() override { Arrange(); }
};

}  // namespace Checkers
