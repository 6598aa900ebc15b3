#include "engine/render/texture.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/render/image_prefetch.h"

namespace engine {

Texture::Texture(Image image, std::string name)
    : _image(std::move(image)),
      _name(std::move(name)),
      _width(_image.Width),
      _height(_image.Height) {}

Texture::Texture(std::string path, int width, int height)
    : _name(path), _source(std::move(path)), _width(width), _height(height) {}

std::shared_ptr<Texture> Texture::LoadPng(const std::string& path) {
  int width = 0, height = 0;
  if (!Image::ReadPngSize(path, width, height)) return nullptr;
  return std::shared_ptr<Texture>(new Texture(path, width, height));
}

const Image& Texture::Pixels() const {
  if (_image.Empty() && !_coverage.empty()) {
    _image = Image(_width, _height, {255, 255, 255, 0});
    for (std::size_t i = 0; i < _coverage.size(); ++i) _image.Pixels[i * 4 + 3] = _coverage[i];
  } else if (_image.Empty() && !_source.empty()) {
    Image decoded;
    if (!ImagePrefetch::Take(_source, decoded)) Image::LoadPng(_source, decoded);
    // A file that changed since its header was read is taken as it is now.
    if (decoded.Width == _width && decoded.Height == _height) {
      _image = std::move(decoded);
    } else if (!decoded.Empty()) {
      Log::Error("Image changed size since it was loaded: " + _source);
    }
  }
  return _image;
}

Image& Texture::EditPixels() {
  Pixels();
  _source.clear();
  _coverage.clear();
  return _image;
}

std::vector<std::uint8_t>& Texture::EditCoverage() {
  if (!_coverage.empty()) _image = Image();  // made from the coverage before it changes
  return _coverage;
}

void Texture::ReleasePixels() const {
  if (!_source.empty() || !_coverage.empty()) _image = Image();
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

std::shared_ptr<Texture> Texture::FromCoverage(std::vector<std::uint8_t> coverage, int width,
                                               int height, const std::string& name) {
  if (width <= 0 || height <= 0 ||
      coverage.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return nullptr;
  }
  auto texture = std::shared_ptr<Texture>(new Texture(name, width, height));
  texture->_source.clear();
  texture->_coverage = std::move(coverage);
  return texture;
}

std::shared_ptr<Texture> Texture::Solid(Color32 color, const std::string& name) {
  auto texture = std::make_shared<Texture>(Image(1, 1, color), name);
  texture->Filter = TextureFilter::Nearest;
  return texture;
}

}  // namespace engine
