#include "engine/render/image.h"

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/storage/file_bytes.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <fstream>

namespace engine {

Image::Image(int width, int height, Color32 fill)
    : Width(std::max(0, width)), Height(std::max(0, height)) {
  Pixels.resize(static_cast<std::size_t>(Width) * Height * 4);
  for (std::size_t i = 0; i < Pixels.size(); i += 4) {
    Pixels[i] = fill.r;
    Pixels[i + 1] = fill.g;
    Pixels[i + 2] = fill.b;
    Pixels[i + 3] = fill.a;
  }
}

Color32 Image::At(int x, int y) const {
  if (Empty()) return {0, 0, 0, 0};
  x = std::clamp(x, 0, Width - 1);
  y = std::clamp(y, 0, Height - 1);
  const std::uint8_t* p = &Pixels[(static_cast<std::size_t>(y) * Width + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Color32 c) {
  if (x < 0 || y < 0 || x >= Width || y >= Height) return;
  std::uint8_t* p = &Pixels[(static_cast<std::size_t>(y) * Width + x) * 4];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

Image Image::HalfSize() const {
  if (Empty()) return {};
  Image half(std::max(1, Width / 2), std::max(1, Height / 2));
  for (int y = 0; y < half.Height; ++y) {
    const int y0 = std::min(2 * y, Height - 1), y1 = std::min(2 * y + 1, Height - 1);
    for (int x = 0; x < half.Width; ++x) {
      const int x0 = std::min(2 * x, Width - 1), x1 = std::min(2 * x + 1, Width - 1);
      const std::uint8_t* corners[4] = {&Pixels[(static_cast<std::size_t>(y0) * Width + x0) * 4],
                                        &Pixels[(static_cast<std::size_t>(y0) * Width + x1) * 4],
                                        &Pixels[(static_cast<std::size_t>(y1) * Width + x0) * 4],
                                        &Pixels[(static_cast<std::size_t>(y1) * Width + x1) * 4]};
      std::uint8_t* out = &half.Pixels[(static_cast<std::size_t>(y) * half.Width + x) * 4];
      for (int c = 0; c < 4; ++c) {
        const int sum = corners[0][c] + corners[1][c] + corners[2][c] + corners[3][c];
        out[c] = static_cast<std::uint8_t>((sum + 2) / 4);  // rounded to the nearest
      }
    }
  }
  return half;
}

std::vector<std::uint8_t> Image::HalfSize(const std::vector<std::uint8_t>& channel, int width,
                                          int height) {
  if (width <= 0 || height <= 0 ||
      channel.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
    return {};
  }
  const int halfWidth = std::max(1, width / 2), halfHeight = std::max(1, height / 2);
  std::vector<std::uint8_t> half(static_cast<std::size_t>(halfWidth) * halfHeight);
  for (int y = 0; y < halfHeight; ++y) {
    const std::size_t row0 = static_cast<std::size_t>(std::min(2 * y, height - 1)) * width;
    const std::size_t row1 = static_cast<std::size_t>(std::min(2 * y + 1, height - 1)) * width;
    for (int x = 0; x < halfWidth; ++x) {
      const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
      const int sum =
          channel[row0 + x0] + channel[row0 + x1] + channel[row1 + x0] + channel[row1 + x1];
      half[static_cast<std::size_t>(y) * halfWidth + x] = static_cast<std::uint8_t>((sum + 2) / 4);
    }
  }
  return half;
}

bool Image::LoadPng(const std::string& path, Image& out) {
  const std::string error = TryLoadPng(path, out);
  if (!error.empty()) Log::Error(error);
  return error.empty();
}

std::string Image::TryLoadPng(const std::string& path, Image& out) {
  const std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(path);
  if (!bytes) return "Image file not found: " + path;
  // Changed or unreadable while read: reported as empty.
  return TryDecodePng(bytes->data(), bytes->size(), path, out);
}

bool Image::DecodePng(const std::uint8_t* data, std::size_t size, const std::string& name,
                      Image& out) {
  const std::string error = TryDecodePng(data, size, name, out);
  if (!error.empty()) Log::Error(error);
  return error.empty();
}

std::string Image::TryDecodePng(const std::uint8_t* data, std::size_t size, const std::string& name,
                                Image& out) {
  if (!data || size == 0 || size > 0x7fffffff) return "Image is empty or too large: " + name;
  int w = 0, h = 0, channels = 0;
  stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
  if (!pixels) {
    return "Image cannot be decoded (" + std::string(stbi_failure_reason()) + "): " + name;
  }
  out.Width = w;
  out.Height = h;
  out.Pixels.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
  stbi_image_free(pixels);
  return {};
}

bool Image::ReadPngSize(const std::string& path, int& width, int& height) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    Log::Error("Image file not found: " + path);
    return false;
  }
  // The signature and the header chunk, which holds the size.
  std::uint8_t header[33] = {};
  file.read(reinterpret_cast<char*>(header), sizeof header);
  int channels = 0;
  if (file.gcount() != static_cast<std::streamsize>(sizeof header) ||
      !stbi_info_from_memory(header, sizeof header, &width, &height, &channels) || width <= 0 ||
      height <= 0) {
    Log::Error("Image cannot be decoded (not a PNG image): " + path);
    return false;
  }
  return true;
}

bool Image::WritePng(const std::string& path, Packing packing) const {
  if (Empty()) {
    Log::Error("Cannot write an empty image: " + path);
    return false;
  }
  const bool fast = packing == Packing::Fast;
  stbi_write_png_compression_level = fast ? 1 : 8;
  stbi_write_force_png_filter =
      fast ? 1 : -1;  // one filter for every row instead of the best of five
  if (!stbi_write_png(path.c_str(), Width, Height, 4, Pixels.data(), Width * 4)) {
    Log::Error("Cannot write image: " + path);
    return false;
  }
  return true;
}

}  // namespace engine
