#pragma once
// One texture holding the glyphs UI text has drawn, each rasterised at the pixel size it is
// shown at. Glyphs are packed in shelves as they are first needed; the texture is white with
// the glyphs' coverage in alpha, so a quad's tint colours the text. When the atlas fills up,
// the glyphs that do not fit are left out for the rest of that frame, and the next frame starts
// the atlas over (BeginFrame), so a long run with many sizes never runs out of room for good.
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
  explicit GlyphAtlas(int size = 1024);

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
  std::size_t GlyphCount() const { return _glyphs.size(); }
  // Changes whenever the atlas starts over, so layouts made before know they are stale.
  int Generation() const { return _generation; }

 private:
  void Clear();

  int _size;
  std::shared_ptr<engine::Texture> _texture;
  std::map<std::tuple<const FontFace*, int, int>, Glyph> _glyphs;
  std::vector<std::shared_ptr<const FontFace>> _faces;  // keeps keys' faces alive
  int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
  bool _changed = false;
  bool _overflowed = false;
  int _generation = 0;
};

}  // namespace engine
