#pragma once
// Lines of coloured text laid out with a font at one pixel size: kerning, '\n' breaks, breaks at
// spaces to fit a width, lines aligned left, centred or right. Pens and baselines are snapped
// to whole pixels and every glyph is rasterised at the size it is drawn, so nothing is scaled
// and text stays sharp. Without an atlas only the geometry is computed (measuring, tests); with
// one, the glyphs' UVs are those of its texture as it is when the layout returns.
//
// Positions are pixels with y down, the block's top-left corner at (0, 0).
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/font_face.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/rich_text.h"

namespace engine {

enum class LineAlign { Left, Center, Right };

// U+00A0: takes a space's room, and no line breaks there.
constexpr char32_t NoBreakSpace = U'\u00A0';

struct TextStyle {
  int PixelSize = 16;     // em size; clamped to 1..512
  float MaxWidth = 0.0f;  // break lines to fit; 0 or less: no limit
  float LineSpacing = 1.0f;
  LineAlign Align = LineAlign::Left;
};

struct LaidGlyph {
  glm::vec2 Min{0.0f}, Max{0.0f};
  glm::vec2 UvMin{0.0f}, UvMax{0.0f};
  std::size_t Run = 0;  // index of the run it came from
  bool Stored = false;  // has its pixels in the atlas
};

struct LaidText {
  std::vector<LaidGlyph> Glyphs;  // inked glyphs only; spaces take room but no quad
  glm::vec2 Size{0.0f};           // widest line (trailing spaces left out) x all lines
  int Lines = 0;
};

LaidText LayOutText(const std::shared_ptr<const FontFace>& face, const std::vector<TextRun>& runs,
                    const TextStyle& style, GlyphAtlas* atlas = nullptr);
// The text with every space between a number and a word made a no-break space, so that a
// number wraps with the word it counts ("3 won", "won 3") and never stands alone on a line.
std::string KeepNumbersWithWords(std::string_view text);
// The size of plain text (no tags) at a pixel size, optionally wrapped to a width.
glm::vec2 MeasureText(const std::shared_ptr<const FontFace>& face, std::string_view text,
                      int pixelSize, float maxWidth = 0.0f);

}  // namespace engine
