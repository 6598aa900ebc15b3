#include "engine/render/texture_library.h"

#include "engine/core/log.h"
#include "engine/storage/resources.h"

namespace engine {
namespace {

struct Library {
  std::map<std::string, std::shared_ptr<Texture>> Textures;  // null: known to be unusable
  std::map<std::pair<std::string, float>, std::shared_ptr<Sprite>> Sprites;
};

Library& Instance() {
  static Library library;
  return library;
}

// Names come from configuration files; only plain names may pick a file.
bool PlainName(const std::string& name) {
  if (name.empty() || name.size() > 128 || name.front() == '.') return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return name.find("..") == std::string::npos;
}

}  // namespace

std::shared_ptr<Texture> TextureLibrary::Get(const std::string& name) {
  Library& library = Instance();
  if (auto it = library.Textures.find(name); it != library.Textures.end()) return it->second;
  std::shared_ptr<Texture> texture;
  if (!PlainName(name)) {
    Log::Error("Not a texture name: \"" + name + "\"");
  } else {
    texture = Texture::LoadPng(PathOf(name));
  }
  library.Textures[name] = texture;
  return texture;
}

std::shared_ptr<Sprite> TextureLibrary::GetSprite(const std::string& name, float pixelsPerUnit) {
  Library& library = Instance();
  const auto key = std::make_pair(name, pixelsPerUnit);
  if (auto it = library.Sprites.find(key); it != library.Sprites.end()) return it->second;
  auto sprite = Sprite::FromTexture(Get(name), pixelsPerUnit);
  if (sprite) sprite->Name = name;
  library.Sprites[key] = sprite;
  return sprite;
}

std::string TextureLibrary::PathOf(const std::string& name) {
  return Resources::Root() + "/textures/" + name + ".png";
}

void TextureLibrary::Clear() {
  Instance().Textures.clear();
  Instance().Sprites.clear();
}

}  // namespace engine
