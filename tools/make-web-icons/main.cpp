// Paints the browser build's home-screen icons and writes them as PNGs:
//   icon-192.png, icon-512.png   a corner of the board with a piece on it, in a rounded tile
//   icon-maskable-512.png        the same filling the square, the piece inside the circle that
//                                every launcher's mask keeps (the middle 80%)
// usage: make-web-icons OUTPUT_DIR
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/render/image.h"

namespace {

using engine::Color32;
using engine::Image;

constexpr Color32 kLight{233, 217, 182, 255};
constexpr Color32 kDark{122, 78, 45, 255};
constexpr Color32 kPiece{200, 55, 45, 255};
constexpr Color32 kPieceRim{142, 34, 25, 255};
constexpr Color32 kPieceRing{226, 96, 80, 255};
constexpr Color32 kShadow{0, 0, 0, 90};

// Paints `c` over the pixel with coverage `alpha`.
void Blend(Image& image, int x, int y, Color32 c, float alpha) {
  if (x < 0 || y < 0 || x >= image.Width || y >= image.Height || alpha <= 0.0f) return;
  const Color32 under = image.At(x, y);
  const float a = std::clamp(alpha * c.a / 255.0f, 0.0f, 1.0f);
  const float outA = a + under.a / 255.0f * (1.0f - a);
  auto ch = [&](int top, int bottom) {
    if (outA <= 0.0f) return std::uint8_t{0};
    return static_cast<std::uint8_t>(
        std::lround((top * a + bottom * (under.a / 255.0f) * (1.0f - a)) / outA));
  };
  image.Set(x, y,
            {ch(c.r, under.r), ch(c.g, under.g), ch(c.b, under.b),
             static_cast<std::uint8_t>(std::lround(outA * 255))});
}

// A ring (or a disc, with inner 0) centred at (cx, cy), antialiased at both edges.
void Ring(Image& image, float cx, float cy, float outer, float inner, Color32 c) {
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      Blend(image, x, y, c, std::min(outer - d + 0.5f, inner > 0.0f ? d - inner + 0.5f : 1.0f));
    }
  }
}

// Signed distance to a rounded square centred in an image of side `size`.
float RoundedSquare(float x, float y, float size, float radius) {
  const float half = size / 2.0f;
  const float qx = std::abs(x - half) - half + radius, qy = std::abs(y - half) - half + radius;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
         radius;
}

// Four by four squares with the piece in the middle; a maskable icon fills its whole square.
Image Icon(int size, bool maskable) {
  Image image(size, size, {0, 0, 0, 0});
  const float cell = size / 4.0f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const bool dark = (static_cast<int>(x / cell) + static_cast<int>(y / cell)) % 2 == 1;
      const float edge =
          maskable ? 1.0f : 0.5f - RoundedSquare(x + 0.5f, y + 0.5f, size, size * 0.18f);
      Blend(image, x, y, dark ? kDark : kLight, edge);
    }
  }
  const float c = size / 2.0f;
  const float r = size * (maskable ? 0.27f : 0.33f);
  Ring(image, c + r * 0.06f, c + r * 0.1f, r * 1.02f, 0.0f, kShadow);
  Ring(image, c, c, r, 0.0f, kPieceRim);
  Ring(image, c, c - r * 0.06f, r * 0.92f, 0.0f, kPiece);
  Ring(image, c, c - r * 0.06f, r * 0.62f, r * 0.52f, kPieceRing);
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-web-icons OUTPUT_DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  bool ok = Icon(192, false).WritePng(dir + "/icon-192.png");
  ok = Icon(512, false).WritePng(dir + "/icon-512.png") && ok;
  ok = Icon(512, true).WritePng(dir + "/icon-maskable-512.png") && ok;
  return ok ? 0 : 1;
}
