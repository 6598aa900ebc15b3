#pragma once
// RGBA8 pixels in memory, row 0 at the top, with PNG reading and writing.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/color.h"

namespace engine {

struct Image {
  int Width = 0;
  int Height = 0;
  std::vector<std::uint8_t> Pixels;  // Width * Height * 4 bytes

  Image() = default;
  Image(int width, int height, Color32 fill = {0, 0, 0, 0});

  bool Empty() const { return Width <= 0 || Height <= 0; }
  // Coordinates are clamped into the image; an empty image reads as transparent black.
  Color32 At(int x, int y) const;
  void Set(int x, int y, Color32 c);
  // The next smaller level of a mipmap chain: half the size, rounded down, at least 1x1; each
  // pixel the rounded mean of the 2x2 block it starts (a side of one pixel counts twice).
  Image HalfSize() const;
  // The same for one channel of `width` x `height` bytes (a text atlas's coverage): each byte
  // what HalfSize makes of that channel.
  static std::vector<std::uint8_t> HalfSize(const std::vector<std::uint8_t>& channel, int width,
                                            int height);

  // False, with an error logged, when the file is missing or not a readable image.
  static bool LoadPng(const std::string& path, Image& out);
  static bool DecodePng(const std::uint8_t* data, std::size_t size, const std::string& name,
                        Image& out);
  // The same without logging, for threads other than the frame's: the error's text, empty
  // when the image was read.
  static std::string TryLoadPng(const std::string& path, Image& out);
  static std::string TryDecodePng(const std::uint8_t* data, std::size_t size,
                                  const std::string& name, Image& out);
  // The size from a PNG file's header alone, without decoding it. False, with an error logged,
  // when the file is missing or is no PNG.
  static bool ReadPngSize(const std::string& path, int& width, int& height);
  // Assets are packed hard; a screenshot, written while a test or a player waits, is packed
  // lightly and quickly.
  enum class Packing { Small, Fast };
  bool WritePng(const std::string& path, Packing packing = Packing::Small) const;
};

}  // namespace engine
