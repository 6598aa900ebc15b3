#pragma once
// A picture cut from a texture, with its size in world units. Sprites are shared assets.
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace engine {

struct Sprite {
  std::string Name;
  std::shared_ptr<engine::Texture> Texture;
  glm::vec2 UvMin{0.0f};  // top-left of the picture in the texture
  glm::vec2 UvMax{1.0f};
  glm::vec2 Size{1.0f};   // width and height in world units
  glm::vec2 Pivot{0.5f};  // the point of the picture at the object's origin, 0..1 from bottom left

  // The whole texture, `pixelsPerUnit` texels to one world unit. Null for a null texture.
  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<engine::Texture> texture,
                                             float pixelsPerUnit = 100.0f);
};

}  // namespace engine
