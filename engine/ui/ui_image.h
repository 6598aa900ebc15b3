#pragma once
// A picture filling its element's rectangle: a sprite or texture named as the renderer knows
// it, tinted by Color (alpha included). With no sprite name it is a plain rectangle of Color.
// Enabling and disabling the component shows and hides the picture; a disabled image catches
// no pointer either, which is how a full-screen blocker is switched off.
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

class UiImage : public Graphic {
 public:
  std::string SpriteName;
  // Keep the sprite's shape inside the rectangle instead of stretching it.
  bool PreserveAspect = false;
};

}  // namespace engine
