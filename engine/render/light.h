#pragma once
// The scene's light: one directional light shining along its object's +Z, plus ambient light.
// The renderer uses the first active one; without one it lights the scene with the defaults.
#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {

class Light : public Component {
 public:
  engine::Color Color{1.0f, 0.97f, 0.92f, 1.0f};
  float Intensity = 0.75f;
  engine::Color Ambient{0.34f, 0.35f, 0.38f, 1.0f};
};

}  // namespace engine
