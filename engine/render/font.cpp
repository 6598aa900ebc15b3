#include "engine/render/font.h"

#include <filesystem>
#include <mutex>

#include "engine/core/log.h"
#include "engine/storage/mapped_file.h"
#include "engine/storage/resources.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
// The one copy of the font rasteriser; the UI's font faces use it too.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace engine {

std::u32string DecodeUtf8(const std::string& text) {
  std::u32string out;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    const int extra = c < 0x80           ? 0
                      : (c >> 5) == 0x6  ? 1
                      : (c >> 4) == 0xE  ? 2
                      : (c >> 3) == 0x1E ? 3
                                         : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    char32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (next & 0x3F);
    }
    if (!ok) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

std::shared_ptr<Font> Font::Load(const std::string& path, float bakePixelHeight) {
  std::shared_ptr<const MappedFile> file = MappedFile::Open(path);
  if (!file) {
    Log::Error("Font file not found: " + path);
    return nullptr;
  }
  return Bake(file->Data(), file->Size(), path, bakePixelHeight);
}

std::shared_ptr<Font> Font::FromMemory(std::vector<unsigned char> data, const std::string& name,
                                       float bakePixelHeight) {
  return Bake(data.data(), data.size(), name, bakePixelHeight);
}

std::shared_ptr<Font> Font::Bake(const unsigned char* data, std::size_t size,
                                 const std::string& name, float bakePixelHeight) {
  stbtt_fontinfo info;
  const int offset = size >= 12 ? stbtt_GetFontOffsetForIndex(data, 0) : -1;
  if (offset < 0 || !stbtt_InitFont(&info, data, offset)) {
    Log::Error("Font cannot be read: " + name);
    return nullptr;
  }
  auto font = std::shared_ptr<Font>(new Font());
  font->_bakeHeight = bakePixelHeight;
  std::vector<unsigned char> coverage(static_cast<std::size_t>(kAtlasWidth) * kAtlasHeight);
  std::vector<stbtt_bakedchar> baked(kCount);
  const int fit = stbtt_BakeFontBitmap(data, offset, bakePixelHeight, coverage.data(), kAtlasWidth,
                                       kAtlasHeight, kFirst, kCount, baked.data());
  if (fit <= 0) Log::Warning("Font atlas too small for every glyph: " + name);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
  const float scale = stbtt_ScaleForPixelHeight(&info, bakePixelHeight);
  font->_ascent = static_cast<float>(ascent) * scale;
  font->_lineHeight = static_cast<float>(ascent - descent + lineGap) * scale;
  font->_glyphs.reserve(kCount);
  for (const stbtt_bakedchar& b : baked) {
    font->_glyphs.push_back({b.x0, b.y0, b.x1, b.y1, b.xoff, b.yoff, b.xadvance});
  }
  font->_atlas =
      Texture::FromCoverage(std::move(coverage), kAtlasWidth, kAtlasHeight, name + " atlas");
  return font;
}

std::string Font::FindFont(const std::string& fileName) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // A game that ships its font (the browser build does) finds it among its assets.
  const fs::path shipped = fs::path(Resources::Root()) / "fonts" / fileName;
  if (fs::is_regular_file(shipped, ec)) return shipped.string();
  for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
    if (!fs::is_directory(root, ec)) continue;
    for (fs::recursive_directory_iterator
             it(root, fs::directory_options::skip_permission_denied, ec),
         end;
         it != end; it.increment(ec)) {
      if (ec) break;
      if (it->path().filename() == fileName) return it->path().string();
    }
  }
  return "";
}

const Font::FontFile& Font::DefaultFile() {
  static std::once_flag once;
  static FontFile found;
  std::call_once(once, [] {
    found.Path = FindFont("DejaVuSans.ttf");
    if (!found.Path.empty()) found.File = MappedFile::Open(found.Path);
  });
  return found;
}

std::shared_ptr<Font> Font::Default() {
  static std::once_flag once;
  static std::shared_ptr<Font> font;
  std::call_once(once, [] {
    const FontFile& file = DefaultFile();
    if (!file.File) {
      Log::Error("No font found (DejaVuSans.ttf from fonts-dejavu-core); text is not shown");
      return;
    }
    font = Bake(file.File->Data(), file.File->Size(), file.Path, 48.0f);
  });
  return font;
}

TextLayout Font::Layout(const std::string& utf8, TextAlignment alignment) const {
  TextLayout layout;
  struct Line {
    std::size_t First;
    float Width;
  };
  std::vector<Line> lines{{0, 0.0f}};
  float x = 0.0f;
  int row = 0;
  const float inverseW = 1.0f / kAtlasWidth, inverseH = 1.0f / kAtlasHeight;
  for (char32_t cp : DecodeUtf8(utf8)) {
    if (cp == U'\n') {
      lines.back().Width = x;
      lines.push_back({layout.Quads.size(), 0.0f});
      x = 0.0f;
      ++row;
      continue;
    }
    if (cp < static_cast<char32_t>(kFirst) || cp >= static_cast<char32_t>(kFirst + kCount))
      cp = U'?';
    const Baked& g = _glyphs[cp - kFirst];
    const float baseline = _ascent + static_cast<float>(row) * _lineHeight;
    if (g.X1 > g.X0 && g.Y1 > g.Y0) {
      GlyphQuad q;
      q.Min = {x + g.XOffset, baseline + g.YOffset};
      q.Max = q.Min + glm::vec2(g.X1 - g.X0, g.Y1 - g.Y0);
      q.UvMin = {g.X0 * inverseW, g.Y0 * inverseH};
      q.UvMax = {g.X1 * inverseW, g.Y1 * inverseH};
      layout.Quads.push_back(q);
    }
    x += g.XAdvance;
  }
  lines.back().Width = x;
  for (const Line& line : lines) layout.Size.x = std::max(layout.Size.x, line.Width);
  layout.Size.y = static_cast<float>(lines.size()) * _lineHeight;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const float shift = alignment == TextAlignment::Left ? 0.0f
                        : alignment == TextAlignment::Center
                            ? (layout.Size.x - lines[i].Width) * 0.5f
                            : layout.Size.x - lines[i].Width;
    const std::size_t end = i + 1 < lines.size() ? lines[i + 1].First : layout.Quads.size();
    for (std::size_t k = lines[i].First; k < end; ++k) {
      layout.Quads[k].Min.x += shift;
      layout.Quads[k].Max.x += shift;
    }
  }
  return layout;
}

}  // namespace engine
