#include "engine/ui/font_face.h"

#include <mutex>

#include "engine/core/log.h"
#include "engine/render/font.h"
#include "engine/storage/mapped_file.h"

// The font rasteriser is compiled once, with the renderer's font.
#include <stb/stb_truetype.h>

namespace engine {

struct FontFace::Info {
  stbtt_fontinfo Font;
};

FontFace::~FontFace() = default;

std::shared_ptr<FontFace> FontFace::Load(const std::string& path) {
  std::shared_ptr<const MappedFile> file = MappedFile::Open(path);
  if (!file) {
    Log::Error("Font file not found: " + path);
    return nullptr;
  }
  return FromFile(std::move(file), path);
}

std::shared_ptr<FontFace> FontFace::FromMemory(std::vector<unsigned char> data,
                                               const std::string& name) {
  return FromFile(MappedFile::FromBytes(std::move(data)), name);
}

std::shared_ptr<FontFace> FontFace::FromFile(std::shared_ptr<const MappedFile> file,
                                             const std::string& name) {
  auto face = std::shared_ptr<FontFace>(new FontFace());
  face->_file = std::move(file);
  face->_info = std::make_unique<Info>();
  face->_name = name;
  const unsigned char* data = face->_file->Data();
  // The table directory alone is 12 bytes; anything shorter is not a font.
  const int offset = face->_file->Size() >= 12 ? stbtt_GetFontOffsetForIndex(data, 0) : -1;
  if (offset < 0 || !stbtt_InitFont(&face->_info->Font, data, offset)) {
    Log::Error("Font cannot be read: " + name);
    return nullptr;
  }
  return face;
}

std::shared_ptr<FontFace> FontFace::Default() {
  static std::once_flag once;
  static std::shared_ptr<FontFace> face;
  std::call_once(once, [] {
    const Font::FontFile& file = Font::DefaultFile();
    if (!file.File) {
      Log::Error("No font found (DejaVuSans.ttf from fonts-dejavu-core); UI text is not shown");
      return;
    }
    face = FromFile(file.File, file.Path);
  });
  return face;
}

FontFace::LineMetrics FontFace::Metrics(float pixelSize) const {
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&_info->Font, &ascent, &descent, &lineGap);
  const float scale = stbtt_ScaleForMappingEmToPixels(&_info->Font, pixelSize);
  return {ascent * scale, -descent * scale, lineGap * scale};
}

int FontFace::GlyphIndex(char32_t codePoint) const {
  return stbtt_FindGlyphIndex(&_info->Font, static_cast<int>(codePoint));
}

float FontFace::Advance(int glyph, float pixelSize) const {
  int advance = 0, bearing = 0;
  stbtt_GetGlyphHMetrics(&_info->Font, glyph, &advance, &bearing);
  return advance * stbtt_ScaleForMappingEmToPixels(&_info->Font, pixelSize);
}

float FontFace::Kerning(int left, int right, float pixelSize) const {
  return stbtt_GetGlyphKernAdvance(&_info->Font, left, right) *
         stbtt_ScaleForMappingEmToPixels(&_info->Font, pixelSize);
}

FontFace::GlyphBox FontFace::Box(int glyph, float pixelSize) const {
  const float scale = stbtt_ScaleForMappingEmToPixels(&_info->Font, pixelSize);
  GlyphBox box;
  stbtt_GetGlyphBitmapBox(&_info->Font, glyph, scale, scale, &box.X0, &box.Y0, &box.X1, &box.Y1);
  return box;
}

std::vector<std::uint8_t> FontFace::Rasterise(int glyph, float pixelSize) const {
  const GlyphBox box = Box(glyph, pixelSize);
  std::vector<std::uint8_t> coverage;
  if (box.Width() <= 0 || box.Height() <= 0) return coverage;
  coverage.resize(static_cast<std::size_t>(box.Width()) * box.Height());
  const float scale = stbtt_ScaleForMappingEmToPixels(&_info->Font, pixelSize);
  stbtt_MakeGlyphBitmap(&_info->Font, coverage.data(), box.Width(), box.Height(), box.Width(),
                        scale, scale, glyph);
  return coverage;
}

}  // namespace engine
