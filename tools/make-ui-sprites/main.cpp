// Paints the sprites of the game's screens and writes them as PNGs:
//   ui_piece.png                  a white piece seen from above (tinted per colour)
//   ui_puzzle_open.png            a puzzle button's tile
//   ui_puzzle_passed.png          the tile with a silver star: solved
//   ui_puzzle_passed_well.png     a golden tile with a gold star: solved in the fewest moves
//   rule_<name>.png               a rule set's preview: its board colouring, a king and how far
//                                 it reaches, and a man with the directions it captures in
//   ui_plate.png                  a white rounded rectangle, drawn nine-sliced under every
//                                 button and card (its corners are the outer 32 texels)
//   icon_<name>.png               the buttons' icons, white on clear, tinted by the theme:
//                                 menu, undo, replay, camera, recentre, sound, sound_off, hint,
//                                 level (the computer's strength), stats (the frame-rate overlay)
//   star_full.png, star_empty.png a puzzle grade's stars, filled and outlined
//   ui_glow.png                   white light fading from the middle: a lamp's pool on the table
//   ui_vignette.png               black growing towards the corners: the edges in shadow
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

// A picture made of shapes: each pixel is covered by the share of its 4x4 samples that fall
// inside `inside`, which takes coordinates from -1 (left, bottom) to 1 (right, top).
template <typename Inside>
Image Shape(int size, Inside inside, Color32 colour = {255, 255, 255, 255}) {
  // Clear texels keep the colour, so filtering at the edges brings in no dark fringe.
  Image image(size, size, {colour.r, colour.g, colour.b, 0});
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      int hits = 0;
      for (int s = 0; s < 16; ++s) {
        const float u = (x + (s % 4 + 0.5f) / 4.0f) / size * 2.0f - 1.0f;
        const float v = 1.0f - (y + (s / 4 + 0.5f) / 4.0f) / size * 2.0f;
        if (inside(u, v)) ++hits;
      }
      Blend(image, x, y, colour, hits / 16.0f);
    }
  }
  return image;
}

struct P {
  float x, y;
};

bool InDisc(float x, float y, P c, float r) { return std::hypot(x - c.x, y - c.y) <= r; }

// A stroke of half-width w from a to b with round ends.
bool OnSegment(float x, float y, P a, P b, float w) {
  const float dx = b.x - a.x, dy = b.y - a.y;
  const float t = std::clamp(((x - a.x) * dx + (y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
  return std::hypot(x - a.x - t * dx, y - a.y - t * dy) <= w;
}

// A stroke along the circle of radius r about c, from angle `from` counter-clockwise to `to`
// (degrees, `to` may pass 360), with round ends.
bool OnArc(float x, float y, P c, float r, float from, float to, float w) {
  const float degrees = 180.0f / kPi;
  float angle = std::atan2(y - c.y, x - c.x) * degrees;
  while (angle < from) angle += 360.0f;
  if (std::abs(std::hypot(x - c.x, y - c.y) - r) <= w && angle <= to) return true;
  for (float end : {from, to}) {
    const P tip{c.x + r * std::cos(end / degrees), c.y + r * std::sin(end / degrees)};
    if (InDisc(x, y, tip, w)) return true;
  }
  return false;
}

// Inside a convex polygon whose corners run counter-clockwise.
template <std::size_t N>
bool InPolygon(float x, float y, const P (&corners)[N]) {
  for (std::size_t i = 0; i < N; ++i) {
    const P a = corners[i], b = corners[(i + 1) % N];
    if ((b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x) < 0.0f) return false;
  }
  return true;
}

bool InBox(float x, float y, P min, P max) {
  return x >= min.x && x <= max.x && y >= min.y && y <= max.y;
}

// An arrowhead whose tip is at `tip`, pointing along the unit direction d.
bool InArrowhead(float x, float y, P tip, P d, float length, float halfWidth) {
  const P base{tip.x - d.x * length, tip.y - d.y * length};
  const P side{-d.y * halfWidth, d.x * halfWidth};
  const P corners[3] = {
      tip, {base.x + side.x, base.y + side.y}, {base.x - side.x, base.y - side.y}};
  // Either winding: the arrow may point any way.
  const P reversed[3] = {corners[0], corners[2], corners[1]};
  return InPolygon(x, y, corners) || InPolygon(x, y, reversed);
}

constexpr float kStroke = 0.1f;

bool MenuIcon(float x, float y) {
  for (float row : {0.45f, 0.0f, -0.45f}) {
    if (OnSegment(x, y, {-0.6f, row}, {0.6f, row}, kStroke)) return true;
  }
  return false;
}

// A U-turn arrow: back along the top, round the right, and along the bottom.
bool UndoIcon(float x, float y) {
  const P centre{0.15f, -0.05f};
  const float r = 0.45f;
  if (OnArc(x, y, centre, r, -90.0f, 90.0f, kStroke)) return true;
  if (OnSegment(x, y, {centre.x, centre.y + r}, {-0.35f, centre.y + r}, kStroke)) return true;
  if (OnSegment(x, y, {centre.x, centre.y - r}, {-0.55f, centre.y - r}, kStroke)) return true;
  return InArrowhead(x, y, {-0.78f, centre.y + r}, {-1.0f, 0.0f}, 0.48f, 0.32f);
}

// A circle nearly closed, its arrowhead running on round it.
bool ReplayIcon(float x, float y) {
  const P centre{0.0f, 0.0f};
  const float r = 0.55f, end = 400.0f;  // a gap from 40 to 100 degrees
  if (OnArc(x, y, centre, r, 100.0f, end - 12.0f, kStroke)) return true;
  const float a = end * kPi / 180.0f;
  const P along{-std::sin(a), std::cos(a)};  // counter-clockwise
  const P at{centre.x + r * std::cos(a), centre.y + r * std::sin(a)};
  return InArrowhead(x, y, {at.x + along.x * 0.22f, at.y + along.y * 0.22f}, along, 0.5f, 0.32f);
}

bool CameraIcon(float x, float y) {
  const bool body = RoundedBox(x, y + 0.12f, 0.8f, 0.5f, 0.16f) <= 0.0f;
  const bool top =
      InPolygon(x, y, {P{-0.38f, 0.3f}, P{0.12f, 0.3f}, P{0.02f, 0.6f}, P{-0.28f, 0.6f}});
  const P lens{0.0f, -0.12f};
  const bool hole = InDisc(x, y, lens, 0.34f) && !InDisc(x, y, lens, 0.2f);
  return (body || top) && !hole;
}

bool RecentreIcon(float x, float y) {
  if (OnArc(x, y, {0.0f, 0.0f}, 0.5f, 0.0f, 360.0f, kStroke * 0.9f)) return true;
  if (InDisc(x, y, {0.0f, 0.0f}, 0.16f)) return true;
  for (P d : {P{1, 0}, P{-1, 0}, P{0, 1}, P{0, -1}}) {
    if (OnSegment(x, y, {d.x * 0.62f, d.y * 0.62f}, {d.x * 0.9f, d.y * 0.9f}, kStroke * 0.9f))
      return true;
  }
  return false;
}

bool SpeakerIcon(float x, float y) {
  return InBox(x, y, {-0.8f, -0.24f}, {-0.42f, 0.24f}) ||
         InPolygon(x, y,
                   {P{-0.46f, -0.24f}, P{-0.06f, -0.62f}, P{-0.06f, 0.62f}, P{-0.46f, 0.24f}});
}

bool SoundIcon(float x, float y) {
  if (SpeakerIcon(x, y)) return true;
  for (float r : {0.36f, 0.64f}) {
    if (OnArc(x, y, {-0.06f, 0.0f}, r, -42.0f, 42.0f, kStroke * 0.85f)) return true;
  }
  return false;
}

bool SoundOffIcon(float x, float y) {
  if (SpeakerIcon(x, y)) return true;
  const P c{0.46f, 0.0f};
  const float h = 0.24f;
  return OnSegment(x, y, {c.x - h, c.y - h}, {c.x + h, c.y + h}, kStroke * 0.85f) ||
         OnSegment(x, y, {c.x - h, c.y + h}, {c.x + h, c.y - h}, kStroke * 0.85f);
}

// A light bulb: the glass, its neck and two bands of the screw.
bool HintIcon(float x, float y) {
  const P glass{0.0f, 0.22f};
  if (InDisc(x, y, glass, 0.5f)) return true;
  if (InPolygon(x, y, {P{-0.26f, -0.26f}, P{0.26f, -0.26f}, P{0.42f, -0.05f}, P{-0.42f, -0.05f}}))
    return true;
  if (InBox(x, y, {-0.26f, -0.44f}, {0.26f, -0.33f})) return true;
  return OnSegment(x, y, {-0.14f, -0.58f}, {0.14f, -0.58f}, 0.07f);
}

// Three bars rising to the right: the computer's strength.
bool LevelIcon(float x, float y) {
  for (int i = 0; i < 3; ++i) {
    const float left = -0.7f + i * 0.5f, top = -0.2f + i * 0.4f;
    if (RoundedBox(x - (left + 0.17f), y - (top - 0.7f) * 0.5f - 0.0f, 0.17f, (top + 0.7f) * 0.5f,
                   0.06f) <= 0.0f)
      return true;
  }
  return false;
}

// A trace of measurements over a base line: the statistics overlay.
bool StatsIcon(float x, float y) {
  const P points[] = {{-0.75f, -0.1f}, {-0.35f, -0.1f}, {-0.15f, 0.5f},
                      {0.15f, -0.55f}, {0.35f, 0.15f},  {0.75f, 0.15f}};
  for (std::size_t i = 0; i + 1 < std::size(points); ++i) {
    if (OnSegment(x, y, points[i], points[i + 1], kStroke * 0.9f)) return true;
  }
  return OnSegment(x, y, {-0.75f, -0.78f}, {0.75f, -0.78f}, kStroke * 0.7f);
}

// A five-pointed star, point up, of outer radius r, as a test on the -1..1 square.
bool InStar(float x, float y, float r) {
  const float sector = 2.0f * kPi / 5.0f;
  const float angle = std::atan2(x, y);
  const float a = std::abs(std::fmod(std::fmod(angle, sector) + sector, sector) - sector / 2.0f);
  // The edge from an outer point (a = sector / 2) to an inner corner (a = 0) as a line.
  const float inner = r * 0.42f;
  const P outerPoint{std::sin(sector / 2.0f) * r, std::cos(sector / 2.0f) * r};
  const P innerPoint{0.0f, inner};
  const P p{std::sin(a) * std::hypot(x, y), std::cos(a) * std::hypot(x, y)};
  // Inside when on the centre's side of the edge line.
  const float side = (outerPoint.x - innerPoint.x) * (p.y - innerPoint.y) -
                     (outerPoint.y - innerPoint.y) * (p.x - innerPoint.x);
  return side <= 0.0f;
}

Image Plate() {
  Image image(72, 72, {255, 255, 255, 0});
  for (int y = 0; y < 72; ++y) {
    for (int x = 0; x < 72; ++x) {
      const float d = RoundedBox(x + 0.5f - 36, y + 0.5f - 36, 36, 36, 30);
      Blend(image, x, y, {255, 255, 255, 255}, std::clamp(0.5f - d, 0.0f, 1.0f));
    }
  }
  return image;
}

// A radial fade: alpha from `inner` at the middle to `outer` at the corners, smoothly.
Image Radial(Color32 colour, float inner, float outer) {
  constexpr int size = 128;
  Image image(size, size, {colour.r, colour.g, colour.b, 0});
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float u = (x + 0.5f) / size * 2.0f - 1.0f, v = (y + 0.5f) / size * 2.0f - 1.0f;
      const float t = std::clamp(std::hypot(u, v) / std::sqrt(2.0f), 0.0f, 1.0f);
      const float eased = t * t * (3.0f - 2.0f * t);
      const float alpha = inner + (outer - inner) * eased;
      image.Set(
          x, y,
          {colour.r, colour.g, colour.b, static_cast<std::uint8_t>(std::lround(alpha * 255))});
    }
  }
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
  ok &= Plate().WritePng(dir + "/ui_plate.png");
  const std::pair<const char*, bool (*)(float, float)> icons[] = {
      {"menu", MenuIcon},          {"undo", UndoIcon},         {"replay", ReplayIcon},
      {"camera", CameraIcon},      {"recentre", RecentreIcon}, {"sound", SoundIcon},
      {"sound_off", SoundOffIcon}, {"hint", HintIcon},         {"level", LevelIcon},
      {"stats", StatsIcon}};
  for (const auto& [name, icon] : icons) {
    ok &= Shape(96, icon).WritePng(dir + "/icon_" + name + ".png");
  }
  ok &= Shape(96, [](float x, float y) {
          return InStar(x, y + 0.06f, 0.95f);
        }).WritePng(dir + "/star_full.png");
  ok &= Shape(96, [](float x, float y) {
          return InStar(x, y + 0.06f, 0.95f) && !InStar(x, y + 0.06f, 0.72f);
        }).WritePng(dir + "/star_empty.png");
  ok &= Radial({255, 255, 255, 255}, 1.0f, 0.0f).WritePng(dir + "/ui_glow.png");
  ok &= Radial({0, 0, 0, 255}, 0.0f, 1.0f).WritePng(dir + "/ui_vignette.png");
  return ok ? 0 : 1;
}
