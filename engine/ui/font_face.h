#pragma once
// A TrueType font for UI text, rasterised glyph by glyph at the exact pixel size a text is
// drawn at, so text is crisp at every size and on every pixel density (the renderer's Font,
// baked once at a fixed height, serves 3D text, which is scaled anyway). Sizes are em sizes in
// pixels; the font is found as Font::FindFont finds it.
//
// Glyph metrics are in pixels with y down from the baseline (negative above it).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/mapped_file.h"

namespace engine {

class FontFace {
 public:
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // Null, with an error logged, when the file is missing or not a usable font.
  static std::shared_ptr<FontFace> Load(const std::string& path);
  static std::shared_ptr<FontFace> FromMemory(std::vector<unsigned char> data,
                                              const std::string& name);
  static std::shared_ptr<FontFace> FromFile(std::shared_ptr<const MappedFile> file,
                                            const std::string& name);
  // DejaVu Sans (Font::DefaultFile), loaded once; null (logged once) when absent.
  static std::shared_ptr<FontFace> Default();

  const std::string& Name() const { return _name; }

  struct LineMetrics {
    float Ascent = 0;   // above the baseline, positive
    float Descent = 0;  // below the baseline, positive
    float LineGap = 0;
    float LineHeight() const { return Ascent + Descent + LineGap; }
  };
  LineMetrics Metrics(float pixelSize) const;

  // The font's glyph for a code point; 0 (the font's "missing" box) when it has none.
  int GlyphIndex(char32_t codePoint) const;
  float Advance(int glyph, float pixelSize) const;
  float Kerning(int left, int right, float pixelSize) const;

  struct GlyphBox {
    int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;  // the inked pixels relative to the pen on the baseline
    int Width() const { return X1 - X0; }
    int Height() const { return Y1 - Y0; }
  };
  GlyphBox Box(int glyph, float pixelSize) const;
  // Coverage (0-255), Box's width x height, rows top to bottom.
  std::vector<std::uint8_t> Rasterise(int glyph, float pixelSize) const;

 private:
  struct Info;
  FontFace() = default;

  std::shared_ptr<const MappedFile> _file;  // read glyph by glyph for as long as the face lives
  std::unique_ptr<Info> _info;
  std::string _name;
};

}  // namespace engine
