#pragma once
// Something a canvas draws in an element's rectangle: an image or a text. A graphic that is a
// raycast target also catches pointers over its rectangle, so taps on it do not reach the 3D
// board behind (see UiInput).
#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {

class Graphic : public Component {
 public:
  engine::Color Color;
  bool RaycastTarget = true;
};

}  // namespace engine
