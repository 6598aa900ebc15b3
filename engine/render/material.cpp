#include "engine/render/material.h"

#include <algorithm>

namespace engine {

Material::Material(engine::Color color, std::shared_ptr<Texture> mainTexture) : Color(color) {
  if (mainTexture) MainTexture(std::move(mainTexture));
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> texture) {
  auto it = std::find_if(_textures.begin(), _textures.end(),
                         [&](auto& entry) { return entry.first == name; });
  if (it != _textures.end()) {
    it->second = std::move(texture);
  } else {
    _textures.emplace_back(name, std::move(texture));
  }
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const {
  for (auto& [key, texture] : _textures) {
    if (key == name) return texture;
  }
  return nullptr;
}

}  // namespace engine
