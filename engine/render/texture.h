#pragma once
// A texture: an image the GPU samples, shared between materials and sprites. The backend
// uploads the pixels on first use and again after Changed(). A texture loaded from a file
// decodes it only when its pixels are first asked for (so a texture nothing draws costs only
// its header), and may let them go once they are uploaded: asked for again (by a test, or a
// new GL context), they are decoded again from the file. Pixels edited in memory are kept.
// A text atlas keeps only its coverage, one byte a texel: its pixels (white, the coverage in
// alpha) are made from it when asked for and let go after upload in the same way.
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gpu_handle.h"
#include "engine/render/image.h"

namespace engine {

// Mipmapped: bilinear within the one smaller level nearest a pixel's footprint. Blending two
// levels as well cost a software rasteriser about a fifteenth of a game frame's CPU and looks
// the same on the board and its frame.
enum class TextureFilter { Nearest, Linear, Mipmapped };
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
  // White, with `coverage` (width * height bytes, row 0 at the top) as its alpha. Null when
  // the sizes do not match.
  static std::shared_ptr<Texture> FromCoverage(std::vector<std::uint8_t> coverage, int width,
                                               int height, const std::string& name);

  const std::string& Name() const { return _name; }
  int Width() const { return _width; }
  int Height() const { return _height; }
  // Decodes the file first if it has not been (an empty image when it cannot be decoded).
  const Image& Pixels() const;
  Image& EditPixels();
  // The alpha of a texture made from coverage, to change in place (then Changed()); empty for
  // any other texture.
  std::vector<std::uint8_t>& EditCoverage();
  const std::vector<std::uint8_t>& Coverage() const { return _coverage; }
  // Frees the decoded pixels of a texture that can decode them again; the backend calls it
  // after uploading them.
  void ReleasePixels() const;
  bool PixelsInMemory() const { return !_image.Empty(); }
  // Call after EditPixels so the backend uploads again.
  void Changed() { ++_version; }
  std::uint64_t Version() const { return _version; }

  TextureFilter Filter = TextureFilter::Mipmapped;
  TextureWrap Wrap = TextureWrap::Clamp;

  mutable std::shared_ptr<GpuHandle> Gpu;

 private:
  Texture(std::string path, int width, int height);

  mutable Image _image;                 // decoded pixels, or empty while not decoded
  std::vector<std::uint8_t> _coverage;  // what the pixels are made from, for a text atlas
  std::string _name;
  std::string _source;  // the file the pixels come from; empty once edited in memory
  int _width = 0, _height = 0;
  std::uint64_t _version = 1;
};

}  // namespace engine
