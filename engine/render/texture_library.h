#pragma once
// Textures and sprites by name, as scene set-up and UI images refer to them: "crown_black"
// is <asset folder>/textures/crown_black.png. Each is loaded once and shared; a missing or
// corrupt file is logged once and stays absent.
#include <map>
#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

class TextureLibrary {
 public:
  // Null for a name that is not a plain file name under textures/ or whose file cannot be read.
  static std::shared_ptr<Texture> Get(const std::string& name);
  // The whole texture as a sprite, `pixelsPerUnit` texels to one world unit; shared per name.
  static std::shared_ptr<Sprite> GetSprite(const std::string& name, float pixelsPerUnit = 100.0f);
  // The file a name is read from.
  static std::string PathOf(const std::string& name);
  static void Clear();
};

}  // namespace engine
