#pragma once
// A picture filling its element's rectangle: a sprite (a texture or a part of one), tinted by
// Color, alpha included. Without a sprite it is a plain rectangle of Color.
// A sliced sprite keeps its edges' size, so one rounded-corner picture serves every button.
// Enabling and disabling the component shows and hides the picture; a disabled image catches
// no pointer either, which is how a full-screen blocker is switched off.
#include <memory>

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

class UiImage : public Graphic {
 public:
  std::shared_ptr<engine::Sprite> Sprite;
  // Keep the sprite's shape inside the rectangle instead of stretching it.
  bool PreserveAspect = false;
  // Nine-slice: the sprite's outer SliceBorder texels on every side (rounded corners, a
  // frame) are drawn SliceSize canvas units wide whatever the rectangle's size; only the middle
  // stretches. Zero draws the sprite stretched whole.
  float SliceBorder = 0.0f;
  float SliceSize = 0.0f;
};

}  // namespace engine
