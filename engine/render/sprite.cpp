#include "engine/render/sprite.h"

#include <algorithm>

namespace engine {

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<engine::Texture> texture,
                                            float pixelsPerUnit) {
  if (!texture) return nullptr;
  auto sprite = std::make_shared<Sprite>();
  sprite->Name = texture->Name();
  const float ppu = std::max(pixelsPerUnit, 1e-3f);
  sprite->Size = {static_cast<float>(texture->Width()) / ppu,
                  static_cast<float>(texture->Height()) / ppu};
  sprite->Texture = std::move(texture);
  return sprite;
}

}  // namespace engine
