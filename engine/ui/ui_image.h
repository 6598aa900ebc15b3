#pragma once
// A picture filling its element's rectangle: a sprite (a texture or a part of one), tinted by
// Color, alpha included. Without a sprite it is a plain rectangle of Color.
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
};

}  // namespace engine
