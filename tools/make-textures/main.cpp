// Paints the game's textures procedurally and writes them as PNGs:
//   board.png, board_reversed.png  the 8x8 playing surface (dark squares where X + Y is even,
//                                  or odd when reversed); square (X, Y) is the 64-pixel cell
//                                  at column X and row Y, row 0 at the top of the image
//   board_frame.png                tileable wood for the frame around the board
//   crown_black.png, crown_white.png  crowns for pieces shown white and shown black
//   highlight_ring.png             soft white ring (tinted in the scene) under chosen pieces
//   marker.png                     white disc with a ring (tinted in the scene) for offered squares
//   piece_shadow.png               soft dark disc laid under a piece so it sits on the board
//   last_move.png                  white square frame over a faint fill (tinted in the scene)
//                                  for the squares of the computer's last move
// usage: make-textures OUTPUT_DIR
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/render/image.h"

namespace {

using engine::Color32;
using engine::Image;

constexpr float kPi = 3.14159265f;

float Hash(int x, int y, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                    static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffff) / static_cast<float>(0xffffff);
}

// Smooth value noise, periodic with `period` cells along x (0: not periodic).
float Noise(float x, float y, int seed, int period = 0) {
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  auto wrap = [period](int v) { return period > 0 ? ((v % period) + period) % period : v; };
  auto s = [](float t) { return t * t * (3 - 2 * t); };
  const float a = Hash(wrap(x0), y0, seed), b = Hash(wrap(x0 + 1), y0, seed);
  const float c = Hash(wrap(x0), y0 + 1, seed), d = Hash(wrap(x0 + 1), y0 + 1, seed);
  return (a + (b - a) * s(fx)) + ((c + (d - c) * s(fx)) - (a + (b - a) * s(fx))) * s(fy);
}

float Fbm(float x, float y, int seed, int period = 0) {
  float sum = 0, amplitude = 0.5f;
  for (int i = 0; i < 4; ++i) {
    sum += Noise(x, y, seed + i, period) * amplitude;
    x *= 2;
    y *= 2;
    period *= 2;
    amplitude *= 0.5f;
  }
  return sum;
}

Color32 Mix(Color32 a, Color32 b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  auto m = [t](std::uint8_t p, std::uint8_t q) {
    return static_cast<std::uint8_t>(
        std::lround(static_cast<float>(p) + (static_cast<float>(q) - p) * t));
  };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

Color32 Shade(Color32 c, float f) {
  auto s = [f](std::uint8_t v) {
    return static_cast<std::uint8_t>(std::clamp(static_cast<float>(v) * f, 0.0f, 255.0f));
  };
  return {s(c.r), s(c.g), s(c.b), c.a};
}

// Wood with grain running along x; `u`, `v` in texels.
Color32 Wood(float u, float v, Color32 light, Color32 dark, int seed, float scale) {
  const float warp = Fbm(u / (90 * scale), v / (14 * scale), seed) * 6.0f;
  const float rings = 0.5f + 0.5f * std::sin((v / (5.5f * scale) + warp) * kPi);
  const float fine = Fbm(u / (6 * scale), v / (1.2f * scale), seed + 17);
  return Mix(light, dark, 0.55f * std::pow(rings, 3.0f) + 0.35f * fine);
}

Image Board(bool reversed) {
  constexpr int kCell = 64, kSize = kCell * 8;
  Image image(kSize, kSize);
  const Color32 lightA{236, 210, 166, 255}, lightB{212, 178, 128, 255};
  const Color32 darkA{122, 74, 42, 255}, darkB{84, 46, 24, 255};
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const int cx = x / kCell, cy = y / kCell;
      const bool dark = ((cx + cy) % 2 == 0) != reversed;
      const int seed = cx * 13 + cy * 7;
      // Alternate the grain direction per square, as inlaid squares are laid.
      const bool across = (cx + cy) % 2 == 0;
      const float u = static_cast<float>(across ? x : y) + static_cast<float>(seed * 37);
      const float v = static_cast<float>(across ? y : x);
      Color32 c =
          dark ? Wood(u, v, darkA, darkB, seed, 1.0f) : Wood(u, v, lightA, lightB, seed, 1.0f);
      // A fine seam between squares keeps the grid crisp from far away.
      const int ex = std::min(x % kCell, kCell - 1 - x % kCell),
                ey = std::min(y % kCell, kCell - 1 - y % kCell);
      const int edge = std::min(ex, ey);
      if (edge == 0)
        c = Shade(c, 0.72f);
      else if (edge == 1)
        c = Shade(c, 0.9f);
      image.Set(x, y, c);
    }
  }
  return image;
}

Image Frame() {
  constexpr int kSize = 256;
  Image image(kSize, kSize);
  const Color32 a{104, 58, 30, 255}, b{62, 32, 16, 255};
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Periodic along x so the texture repeats down the length of each side.
      const float warp =
          Fbm(static_cast<float>(x) / 64.0f, static_cast<float>(y) / 24.0f, 5, 4) * 5.0f;
      const float rings = 0.5f + 0.5f * std::sin((static_cast<float>(y) / 9.0f + warp) * kPi);
      const float fine = Fbm(static_cast<float>(x) / 8.0f, static_cast<float>(y) / 1.5f, 9, 32);
      image.Set(x, y, Mix(a, b, 0.5f * std::pow(rings, 2.5f) + 0.4f * fine));
    }
  }
  return image;
}

float Smooth(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// Signed distance (in pixels of a 256 image, negative inside) to the crown's silhouette:
// a band with three points topped by balls.
float CrownDistance(float x, float y) {
  auto box = [](float px, float py, float cx, float cy, float hx, float hy) {
    const float dx = std::abs(px - cx) - hx, dy = std::abs(py - cy) - hy;
    return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f);
  };
  auto circle = [](float px, float py, float cx, float cy, float r) {
    return std::hypot(px - cx, py - cy) - r;
  };
  float d = box(x, y, 128, 178, 84, 18);  // band
  // The body: between the band and a zigzag of three points.
  const float top = 74.0f;
  const float t = std::abs(std::fmod(std::abs(x - 44.0f), 84.0f / 2.0f * 2.0f) - 42.0f) /
                  42.0f;  // 1 at the points
  const float spikeTop = 160.0f - (160.0f - top) * t;
  if (x > 44 && x < 212) {
    const float inside = std::max(y - 164.0f, spikeTop - y);
    d = std::min(d, std::max(inside, std::max(44.0f - x, x - 212.0f)));
  }
  d = std::min(d, circle(x, y, 44, 68, 14));
  d = std::min(d, circle(x, y, 128, 62, 16));
  d = std::min(d, circle(x, y, 212, 68, 14));
  return d;
}

Image Crown(Color32 body, Color32 outline, Color32 jewel) {
  constexpr int kSize = 256;
  Image image(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      const float d = CrownDistance(px, py);
      const float alpha = 1.0f - Smooth(7.0f, 9.0f, d);  // outline 8 px wide outside the body
      if (alpha <= 0) {
        image.Set(x, y, {outline.r, outline.g, outline.b, 0});
        continue;
      }
      Color32 c = Mix(body, outline, Smooth(-1.0f, 1.0f, d));
      // Light from the top-left: a sheen on the upper half of the body.
      if (d < 0) c = Shade(c, 1.12f - 0.25f * (py - 60.0f) / 140.0f);
      if (std::hypot(px - 128, py - 178) < 11) c = jewel;
      if (std::hypot(px - 76, py - 178) < 8 || std::hypot(px - 180, py - 178) < 8) c = jewel;
      c.a = static_cast<std::uint8_t>(std::lround(alpha * 255));
      image.Set(x, y, c);
    }
  }
  return image;
}

Image HighlightRing() {
  constexpr int kSize = 256;
  Image image(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float r =
          std::hypot(static_cast<float>(x) + 0.5f - 128.0f, static_cast<float>(y) + 0.5f - 128.0f) /
          128.0f;
      // A bright band just outside a piece (radius 0.42 of a 1-unit sprite is 0.84 here) with
      // a soft glow either side.
      const float band = std::exp(-std::pow((r - 0.86f) / 0.06f, 2.0f));
      const float glow = 0.45f * std::exp(-std::pow((r - 0.86f) / 0.16f, 2.0f));
      const float a = std::clamp(band + glow, 0.0f, 1.0f) * (1.0f - Smooth(0.97f, 1.0f, r));
      image.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255))});
    }
  }
  return image;
}

Image Marker() {
  constexpr int kSize = 256;
  Image image(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float r =
          std::hypot(static_cast<float>(x) + 0.5f - 128.0f, static_cast<float>(y) + 0.5f - 128.0f) /
          128.0f;
      // A solid ring with a translucent centre: visible on both square colours and under a
      // piece's shadow alike.
      const float ring = Smooth(0.60f, 0.64f, r) * (1.0f - Smooth(0.76f, 0.80f, r));
      const float fill = 0.55f * (1.0f - Smooth(0.60f, 0.64f, r));
      const float a = std::max(ring, fill);
      image.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255))});
    }
  }
  return image;
}

Image PieceShadow() {
  constexpr int kSize = 128;
  Image image(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float r =
          std::hypot(static_cast<float>(x) + 0.5f - 64.0f, static_cast<float>(y) + 0.5f - 64.0f) /
          64.0f;
      // Dense under the piece (radius 0.42 of a 1-unit sprite is 0.84 here), fading just past it.
      const float a = 0.6f * (1.0f - Smooth(0.62f, 0.98f, r));
      image.Set(x, y, {0, 0, 0, static_cast<std::uint8_t>(std::lround(a * 255))});
    }
  }
  return image;
}

Image LastMoveFrame() {
  constexpr int kSize = 128;
  Image image(kSize, kSize);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Distance inside a rounded square filling the image, in pixels from its edge.
      const float dx = std::abs(static_cast<float>(x) + 0.5f - 64.0f);
      const float dy = std::abs(static_cast<float>(y) + 0.5f - 64.0f);
      constexpr float kHalf = 62.0f, kCorner = 10.0f;
      const float qx = std::max(dx - (kHalf - kCorner), 0.0f);
      const float qy = std::max(dy - (kHalf - kCorner), 0.0f);
      const float inside =
          kCorner - std::hypot(qx, qy) - std::min(std::max(dx, dy) - (kHalf - kCorner), 0.0f);
      // A frame 9 px wide with a soft inner edge, over a faint fill that tints the square.
      const float outer = Smooth(0.0f, 1.5f, inside);
      const float frame = outer * (1.0f - Smooth(8.0f, 12.0f, inside));
      const float a = std::max(frame, 0.28f * outer);
      image.Set(x, y, {255, 255, 255, static_cast<std::uint8_t>(std::lround(a * 255))});
    }
  }
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-textures OUTPUT_DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  bool ok = true;
  ok &= Board(false).WritePng(dir + "/board.png");
  ok &= Board(true).WritePng(dir + "/board_reversed.png");
  ok &= Frame().WritePng(dir + "/board_frame.png");
  ok &= Crown({70, 38, 16, 255}, {250, 214, 96, 255}, {200, 30, 40, 255})
            .WritePng(dir + "/crown_black.png");
  ok &= Crown({246, 196, 52, 255}, {255, 250, 225, 255}, {200, 30, 40, 255})
            .WritePng(dir + "/crown_white.png");
  ok &= HighlightRing().WritePng(dir + "/highlight_ring.png");
  ok &= Marker().WritePng(dir + "/marker.png");
  ok &= PieceShadow().WritePng(dir + "/piece_shadow.png");
  ok &= LastMoveFrame().WritePng(dir + "/last_move.png");
  return ok ? 0 : 1;
}
