#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/font.h"

namespace engine {

namespace {

struct Item {
  char32_t CodePoint;
  int Glyph;
  std::size_t Run;
  float Advance;
  float Kern = 0.0f;  // with the character before it on the line, moving this one
};

struct Line {
  std::size_t Begin, End;  // items [Begin, End)
};

float Width(const std::vector<Item>& items, std::size_t begin, std::size_t end, bool trimSpaces) {
  if (trimSpaces) {
    while (end > begin && items[end - 1].CodePoint == U' ') --end;
  }
  float w = 0.0f;
  for (std::size_t i = begin; i < end; ++i) w += items[i].Kern + items[i].Advance;
  return w;
}

LaidText LayOutOnce(const std::shared_ptr<const FontFace>& face, const std::vector<TextRun>& runs,
                    const TextStyle& style, GlyphAtlas* atlas) {
  LaidText laid;
  if (!face) return laid;
  const int px = std::clamp(style.PixelSize, 1, 512);
  const float size = static_cast<float>(px);

  std::vector<Item> items;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    for (char32_t cp : DecodeUtf8(runs[r].Text)) {
      if (cp == U'\t') cp = U' ';
      if (cp < U' ' && cp != U'\n') continue;  // control characters have no picture
      // A no-break space looks like a space but is no place to break a line.
      const int glyph = cp == U'\n' ? 0 : face->GlyphIndex(cp == NoBreakSpace ? U' ' : cp);
      items.push_back({cp, glyph, r, cp == U'\n' ? 0.0f : face->Advance(glyph, size)});
    }
  }

  // Line breaks: '\n' always; the last space before a character that would cross MaxWidth.
  std::vector<Line> lines;
  std::size_t begin = 0;
  std::ptrdiff_t lastSpace = -1;
  float x = 0.0f;
  const bool wrap = style.MaxWidth > 0.0f;
  for (std::size_t i = 0; i < items.size();) {
    Item& item = items[i];
    if (item.CodePoint == U'\n') {
      lines.push_back({begin, i});
      begin = i + 1;
      lastSpace = -1;
      x = 0.0f;
      ++i;
      continue;
    }
    const float kern = i > begin ? face->Kerning(items[i - 1].Glyph, item.Glyph, size) : 0.0f;
    const float advance = item.Advance + kern;
    if (wrap && item.CodePoint != U' ' && x + advance > style.MaxWidth &&
        lastSpace >= static_cast<std::ptrdiff_t>(begin)) {
      lines.push_back({begin, static_cast<std::size_t>(lastSpace)});
      begin = static_cast<std::size_t>(lastSpace) + 1;
      lastSpace = -1;
      // The new line's first character has no kerning with the space before it.
      if (begin < items.size()) items[begin].Kern = 0.0f;
      x = Width(items, begin, i, false);
      continue;  // this character again, on the new line
    }
    item.Kern = kern;
    if (item.CodePoint == U' ') lastSpace = static_cast<std::ptrdiff_t>(i);
    x += advance;
    ++i;
  }
  lines.push_back({begin, items.size()});

  const FontFace::LineMetrics metrics = face->Metrics(size);
  const float lineHeight = std::round(metrics.LineHeight() * std::max(0.0f, style.LineSpacing));
  const float ascent = std::round(metrics.Ascent);
  std::vector<float> widths;
  for (const Line& line : lines) widths.push_back(Width(items, line.Begin, line.End, true));
  laid.Size.x = widths.empty() ? 0.0f : *std::max_element(widths.begin(), widths.end());
  laid.Lines = static_cast<int>(lines.size());
  laid.Size.y = lines.empty() ? 0.0f
                              : lineHeight * static_cast<float>(lines.size() - 1) +
                                    std::round(metrics.LineHeight());

  for (std::size_t l = 0; l < lines.size(); ++l) {
    float pen = 0.0f;
    if (style.Align == LineAlign::Center) pen = std::round((laid.Size.x - widths[l]) * 0.5f);
    if (style.Align == LineAlign::Right) pen = laid.Size.x - widths[l];
    const float baseline = ascent + lineHeight * static_cast<float>(l);
    for (std::size_t i = lines[l].Begin; i < lines[l].End; ++i) {
      const Item& item = items[i];
      pen += item.Kern;
      const float originX = std::round(pen);
      pen += item.Advance;
      LaidGlyph g;
      g.Run = item.Run;
      FontFace::GlyphBox box;
      if (atlas) {
        const GlyphAtlas::Glyph stored = atlas->Get(face, item.Glyph, px);
        box = stored.Box;
        g.UvMin = stored.UvMin;
        g.UvMax = stored.UvMax;
        g.Stored = stored.Stored;
      } else {
        box = face->Box(item.Glyph, size);
      }
      if (box.Width() <= 0 || box.Height() <= 0) continue;
      g.Min = {originX + static_cast<float>(box.X0), baseline + static_cast<float>(box.Y0)};
      g.Max = {originX + static_cast<float>(box.X1), baseline + static_cast<float>(box.Y1)};
      laid.Glyphs.push_back(g);
    }
  }
  return laid;
}

}  // namespace

LaidText LayOutText(const std::shared_ptr<const FontFace>& face, const std::vector<TextRun>& runs,
                    const TextStyle& style, GlyphAtlas* atlas) {
  if (!atlas) return LayOutOnce(face, runs, style, nullptr);
  // Glyphs fetched before the atlas grew carry the smaller texture's coordinates: such a text
  // is laid out again. The atlas only grows so far, so this ends.
  for (;;) {
    const int generation = atlas->Generation();
    LaidText laid = LayOutOnce(face, runs, style, atlas);
    if (atlas->Generation() == generation) return laid;
  }
}

std::string KeepNumbersWithWords(std::string_view text) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  std::string kept;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char before = i > 0 ? text[i - 1] : ' ';
    const char after = i + 1 < text.size() ? text[i + 1] : ' ';
    const bool glued =
        text[i] == ' ' && ((digit(before) && letter(after)) || (letter(before) && digit(after)));
    kept += glued ? std::string_view("\u00A0") : text.substr(i, 1);
  }
  return kept;
}

glm::vec2 MeasureText(const std::shared_ptr<const FontFace>& face, std::string_view text,
                      int pixelSize, float maxWidth) {
  TextStyle style;
  style.PixelSize = pixelSize;
  style.MaxWidth = maxWidth;
  return LayOutText(face, {TextRun{std::string(text), std::nullopt}}, style).Size;
}

}  // namespace engine
