// Paints the sprites of the game's screens and writes them as PNGs:
//   ui_piece.png                  a white piece seen from above (tinted per colour)
//   ui_puzzle_open.png            a puzzle button's tile
//   ui_puzzle_passed.png          the tile with a silver star: solved
//   ui_puzzle_passed_well.png     a golden tile with a gold star: solved in the fewest moves
//   rule_<name>.png               a rule set's preview: its board colouring, a king and how far
//                                 it reaches, and a man with the directions it captures in
// usage: make-ui-sprites OUTPUT_DIR
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/render/image.h"

namespace {

using engine::Color32;
using engine::Image;

constexpr float kPi = 3.14159265f;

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

// Signed distance to a rounded rectangle centred in the image.
float RoundedBox(float x, float y, float halfW, float halfH, float radius) {
  const float qx = std::abs(x) - halfW + radius, qy = std::abs(y) - halfH + radius;
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

void Disc(Image& image, float cx, float cy, float r, Color32 c) {
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - r;
      Blend(image, x, y, c, 0.5f - d);
    }
  }
}

// A five-pointed star, point up.
void Star(Image& image, float cx, float cy, float r, Color32 c) {
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      // Supersampled point-in-star test.
      int inside = 0;
      for (int s = 0; s < 16; ++s) {
        const float px = x + (s % 4 + 0.5f) / 4.0f - cx, py = cy - (y + (s / 4 + 0.5f) / 4.0f);
        const float angle = std::atan2(px, py);
        const float sector = 2.0f * kPi / 5.0f;
        const float a = std::fmod(std::fmod(angle, sector) + sector, sector) - sector / 2.0f;
        const float inner = r * 0.40f;
        // The edge between an outer point and an inner corner.
        const float t = std::abs(a) / (sector / 2.0f);
        const float edge = r * inner / (inner + (r - inner) * t * 1.0f + 0.0001f);
        if (std::hypot(px, py) <= std::max(edge, inner)) ++inside;
      }
      Blend(image, x, y, c, inside / 16.0f);
    }
  }
}

Image Piece() {
  Image image(128, 128);
  Disc(image, 64, 64, 60, {200, 200, 200, 255});
  Disc(image, 64, 64, 56, {255, 255, 255, 255});
  Disc(image, 64, 64, 40, {225, 225, 225, 255});
  Disc(image, 64, 64, 36, {255, 255, 255, 255});
  return image;
}

Image Tile(Color32 face, Color32 border) {
  Image image(128, 128);
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      const float d = RoundedBox(x + 0.5f - 64, y + 0.5f - 64, 62, 62, 18);
      Blend(image, x, y, border, 0.5f - d);
      const float inner = RoundedBox(x + 0.5f - 64, y + 0.5f - 64, 57, 57, 14);
      Blend(image, x, y, face, 0.5f - inner);
    }
  }
  return image;
}

Image SolvedTile(bool well) {
  Image image = well ? Tile({255, 236, 170, 255}, {214, 160, 40, 255})
                     : Tile({246, 246, 246, 255}, {150, 156, 166, 255});
  Star(image, 100, 100, 20, well ? Color32{222, 150, 20, 255} : Color32{140, 148, 160, 255});
  return image;
}

// A rule set's preview: a board, a king with the squares it reaches, a man with its captures.
Image RulePreview(bool reverse, bool flyingKings, bool menCaptureBack) {
  constexpr int cell = 32;
  Image image(8 * cell, 8 * cell);
  const Color32 light{236, 218, 185, 255}, dark{122, 78, 48, 255};
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      // Row 0 is the top row of the picture, as on the board's own texture.
      const bool isDark = ((x + y) % 2 == 0) != reverse;
      for (int py = 0; py < cell; ++py) {
        for (int px = 0; px < cell; ++px)
          image.Set(x * cell + px, y * cell + py, isDark ? dark : light);
      }
    }
  }
  auto centre = [](int x, int y) {
    return std::pair<float, float>(x * cell + cell / 2.0f, y * cell + cell / 2.0f);
  };
  const int parity = reverse ? 1 : 0;  // dark squares have (x + y) % 2 == parity
  const Color32 reach{90, 200, 120, 230};
  // The king near the top right.
  const int kx = 4 + parity, ky = 2;
  for (int dx : {-1, 1}) {
    for (int dy : {-1, 1}) {
      for (int step = 1; step < 8; ++step) {
        const int x = kx + dx * step, y = ky + dy * step;
        if (x < 0 || y < 0 || x > 7 || y > 7) break;
        auto [cx, cy] = centre(x, y);
        Disc(image, cx, cy, 6, reach);
        if (!flyingKings) break;
      }
    }
  }
  auto [kcx, kcy] = centre(kx, ky);
  Disc(image, kcx, kcy, 13, {30, 30, 30, 255});
  Disc(image, kcx, kcy, 11, {245, 240, 228, 255});
  Star(image, kcx, kcy, 8, {220, 160, 30, 255});
  // A man near the bottom with the squares it could capture to.
  const int mx = 1 + parity, my = 5;
  const Color32 capture{230, 90, 70, 230};
  for (int dx : {-1, 1}) {
    for (int dy : {-1, 1}) {
      if (dy > 0 && !menCaptureBack) continue;  // the man moves up the picture
      const int x = mx + 2 * dx, y = my + 2 * dy;
      if (x < 0 || y < 0 || x > 7 || y > 7) continue;
      auto [cx, cy] = centre(x, y);
      Disc(image, cx, cy, 6, capture);
    }
  }
  auto [mcx, mcy] = centre(mx, my);
  Disc(image, mcx, mcy, 13, {30, 30, 30, 255});
  Disc(image, mcx, mcy, 11, {245, 240, 228, 255});
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-ui-sprites OUTPUT_DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  bool ok = true;
  ok &= Piece().WritePng(dir + "/ui_piece.png");
  ok &= Tile({250, 250, 250, 255}, {196, 200, 208, 255}).WritePng(dir + "/ui_puzzle_open.png");
  ok &= SolvedTile(false).WritePng(dir + "/ui_puzzle_passed.png");
  ok &= SolvedTile(true).WritePng(dir + "/ui_puzzle_passed_well.png");
  ok &= RulePreview(false, false, false).WritePng(dir + "/rule_american.png");
  ok &= RulePreview(false, true, true).WritePng(dir + "/rule_russian.png");
  ok &= RulePreview(false, true, true).WritePng(dir + "/rule_brazilian.png");
  ok &= RulePreview(true, true, false).WritePng(dir + "/rule_portuguese.png");
  ok &= RulePreview(false, false, false).WritePng(dir + "/rule_custom.png");
  return ok ? 0 : 1;
}
