#pragma once
// One texture holding the glyphs UI text has drawn, each rasterised at the pixel size it is
// shown at. Glyphs are packed in shelves as they are first needed; the texture is white with
// the glyphs' coverage in alpha, so a quad's tint colours the text. The texture starts a few
// rows tall and doubles its height whenever a glyph does not fit, up to as tall as it is wide,
// so a screen with little text keeps little memory. When the full-size atlas fills up, the
// glyphs that do not fit are left out for the rest of that frame, and the next frame starts
// the atlas over (BeginFrame), so a long run with many sizes never runs out of room for good.
//
// Growing hands out a new, taller texture with the stored glyphs on the same rows; the one
// handed out before stays as it was, so quads made with it still sample what they meant to.
#include <glm/glm.hpp>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/font_face.h"

namespace engine {

class GlyphAtlas {
 public:
  // `size` is the width and the most height; `startHeight` is the height before any growth.
  // 128 rows hold the board and its controls at phone and tablet sizes (40 to 80 are used); the
  // title's large letters take it to 512, and a run through every screen to 1024.
  explicit GlyphAtlas(int size = 1024, int startHeight = 128);

  struct Glyph {
    FontFace::GlyphBox Box;  // ink relative to the pen on the baseline, pixels, y down
    glm::vec2 UvMin{0.0f}, UvMax{0.0f};
    bool Stored = false;  // false: blank (a space) or no room left this frame
  };
  Glyph Get(const std::shared_ptr<const FontFace>& face, int glyph, int pixelSize);

  // The texture with every glyph stored so far; marked changed after new glyphs arrive.
  const std::shared_ptr<engine::Texture>& AtlasTexture();
  void BeginFrame();
  int Size() const { return _size; }
  int Height() const { return _height; }
  std::size_t GlyphCount() const { return _glyphs.size(); }
  // Changes whenever the atlas grows or starts over (the stored glyphs' UVs are no longer what
  // they were), so layouts made before know they are stale.
  int Generation() const { return _generation; }

 private:
  void Clear();
  // Moves to a new shelf if the glyph does not fit on this one, and grows the texture until
  // the shelf has room; false when even the full-size atlas has none.
  bool MakeRoom(int width, int height);
  void Grow();

  int _size;
  int _height;
  std::shared_ptr<engine::Texture> _texture;
  std::map<std::tuple<const FontFace*, int, int>, Glyph> _glyphs;
  std::vector<std::shared_ptr<const FontFace>> _faces;  // keeps keys' faces alive
  int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
  bool _changed = false;
  bool _overflowed = false;
  int _generation = 0;
};

}  // namespace engine
