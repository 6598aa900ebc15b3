#pragma once
// A TrueType font baked into a glyph atlas (Latin-1), for 3D text meshes and 2D overlays.
// The font is DejaVu Sans (fonts-dejavu-core): shipped in the assets' fonts/ folder where the
// game is packaged with its font, otherwise found among the system's fonts.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "engine/storage/mapped_file.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

struct GlyphQuad {
  glm::vec2 Min, Max;      // in baked pixels, y down, the block's top-left at (0, 0)
  glm::vec2 UvMin, UvMax;  // in the atlas, v down
};

struct TextLayout {
  std::vector<GlyphQuad> Quads;
  glm::vec2 Size{0.0f};  // width of the widest line, height of all lines
};

class Font {
 public:
  // Null, with an error logged, when the file is missing or not a usable font.
  static std::shared_ptr<Font> Load(const std::string& path, float bakePixelHeight = 48.0f);
  static std::shared_ptr<Font> FromMemory(std::vector<unsigned char> data, const std::string& name,
                                          float bakePixelHeight = 48.0f);
  // DejaVu Sans (see FindFont), loaded once; null (logged once) when absent.
  static std::shared_ptr<Font> Default();
  // The path of a font file with this name in the assets' fonts/ folder or else under the
  // system font folders, or "".
  static std::string FindFont(const std::string& fileName);
  // DejaVu Sans's file, looked up and mapped once for the 3D text and the UI's text alike
  // (the search walks the system's font folders); a null File when there is none.
  struct FontFile {
    std::string Path;
    std::shared_ptr<const MappedFile> File;
  };
  static const FontFile& DefaultFile();

  const std::shared_ptr<Texture>& Atlas() const { return _atlas; }
  float LineHeight() const { return _lineHeight; }  // baked pixels
  float BakeHeight() const { return _bakeHeight; }
  // Lays out UTF-8 text; characters outside Latin-1 show as '?'. Lines break at '\n'.
  TextLayout Layout(const std::string& utf8, TextAlignment alignment = TextAlignment::Left) const;

 private:
  struct Baked {
    unsigned short X0, Y0, X1, Y1;
    float XOffset, YOffset, XAdvance;
  };
  static constexpr int kFirst = 32;
  static constexpr int kCount = 224;  // 32..255
  static constexpr int kAtlasWidth = 1024;
  static constexpr int kAtlasHeight = 512;

  static std::shared_ptr<Font> Bake(const unsigned char* data, std::size_t size,
                                    const std::string& name, float bakePixelHeight);

  std::vector<Baked> _glyphs;
  std::shared_ptr<Texture> _atlas;
  float _bakeHeight = 48.0f;
  float _lineHeight = 48.0f;
  float _ascent = 38.0f;
};

// Decodes UTF-8 into code points; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(const std::string& text);

}  // namespace engine
