#include "engine/render/texture.h"

#include <utility>

namespace engine {

Texture::Texture(Image image, std::string name) : _image(std::move(image)), _name(std::move(name)) {}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path) {
  Image image;
  if (!Image::LoadPng(path, image)) return nullptr;
  return std::make_shared<Texture>(std::move(image), path);
}

std::shared_ptr<Texture> Texture::FromPngMemory(const std::uint8_t* data, std::size_t size,
                                                const std::string& name) {
  Image image;
  if (!Image::DecodePng(data, size, name, image)) return nullptr;
  return std::make_shared<Texture>(std::move(image), name);
}

std::shared_ptr<Texture> Texture::FromImage(Image image, const std::string& name) {
  if (image.Empty()) return nullptr;
  return std::make_shared<Texture>(std::move(image), name);
}

std::shared_ptr<Texture> Texture::Solid(Color32 color, const std::string& name) {
  auto texture = std::make_shared<Texture>(Image(1, 1, color), name);
  texture->Filter = TextureFilter::Nearest;
  return texture;
}

}  // namespace engine
