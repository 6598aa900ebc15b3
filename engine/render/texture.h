#pragma once
// A texture: an image the GPU samples, shared between materials and sprites. The pixels stay
// in memory so that headless code and tests can read them; the backend uploads them on first
// use and again after Changed().
#include <memory>
#include <string>

#include "engine/render/gpu_handle.h"
#include "engine/render/image.h"

namespace engine {

enum class TextureFilter { Nearest, Linear, Trilinear };
enum class TextureWrap { Clamp, Repeat };

class Texture {
 public:
  Texture(Image image, std::string name);

  // Null, with an error logged, when the file is missing or corrupt.
  static std::shared_ptr<Texture> LoadPng(const std::string& path);
  static std::shared_ptr<Texture> FromPngMemory(const std::uint8_t* data, std::size_t size,
                                                const std::string& name);
  static std::shared_ptr<Texture> FromImage(Image image, const std::string& name);
  // A 1x1 texture of one colour.
  static std::shared_ptr<Texture> Solid(Color32 color, const std::string& name);

  const std::string& Name() const { return _name; }
  int Width() const { return _image.Width; }
  int Height() const { return _image.Height; }
  const Image& Pixels() const { return _image; }
  Image& EditPixels() { return _image; }
  // Call after EditPixels so the backend uploads again.
  void Changed() { ++_version; }
  std::uint64_t Version() const { return _version; }

  TextureFilter Filter = TextureFilter::Trilinear;
  TextureWrap Wrap = TextureWrap::Clamp;

  mutable std::shared_ptr<GpuHandle> Gpu;

 private:
  Image _image;
  std::string _name;
  std::uint64_t _version = 1;
};

}  // namespace engine
