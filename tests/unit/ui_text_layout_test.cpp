#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/font_face.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/text_layout.h"
#include "tests/unit/ui_test_support.h"

using namespace engine;

namespace {

class UiTextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    face = FontFace::Default();
    if (!face) GTEST_SKIP() << "DejaVuSans.ttf (fonts-dejavu-core) is not installed";
  }
  static std::vector<TextRun> Plain(const std::string& text) { return {{text, std::nullopt}}; }
  std::shared_ptr<FontFace> face;
};

}  // namespace

TEST_F(UiTextLayoutTest, MeasuredSizeFollowsThePixelSizeAndTheLines) {
  const glm::vec2 small = MeasureText(face, "60 FPS", 20);
  const glm::vec2 large = MeasureText(face, "60 FPS", 40);
  EXPECT_GT(small.x, 20.0f);
  EXPECT_NEAR(large.x, small.x * 2.0f, 3.0f);
  EXPECT_NEAR(large.y, small.y * 2.0f, 2.0f);
  EXPECT_GT(MeasureText(face, "WWW", 20).x, MeasureText(face, "iii", 20).x);
  const glm::vec2 two = MeasureText(face, "60 FPS\n61 FPS", 20);
  EXPECT_EQ(two.y, small.y + std::round(face->Metrics(20).LineHeight()));
  EXPECT_EQ(MeasureText(face, "ab  ", 20).x, MeasureText(face, "ab", 20).x)
      << "trailing spaces take no width";
  EXPECT_EQ(MeasureText(face, "", 20).x, 0.0f);
  EXPECT_EQ(MeasureText(face, "a\tb\r", 20).x, MeasureText(face, "a b", 20).x)
      << "a tab is a space, a carriage return nothing";
}

TEST_F(UiTextLayoutTest, GlyphsAreDrawnAtTheirRasterisedSizeOnWholePixels) {
  GlyphAtlas atlas;
  TextStyle style;
  style.PixelSize = 37;
  const LaidText laid = LayOutText(face, Plain("Win! AVAV"), style, &atlas);
  ASSERT_EQ(laid.Glyphs.size(), 8u);  // the space has no quad
  for (const LaidGlyph& g : laid.Glyphs) {
    EXPECT_TRUE(g.Stored);
    EXPECT_EQ(g.Min.x, std::round(g.Min.x));
    EXPECT_EQ(g.Min.y, std::round(g.Min.y));
    // One texel per pixel: the quad is exactly as large as its bitmap in the atlas.
    EXPECT_NEAR((g.UvMax.x - g.UvMin.x) * atlas.Size(), g.Max.x - g.Min.x, 1e-3f);
    EXPECT_NEAR((g.UvMax.y - g.UvMin.y) * atlas.Height(), g.Max.y - g.Min.y, 1e-3f);
  }
  // The atlas has the glyph's ink; laying the text out again adds nothing.
  const std::size_t stored = atlas.GlyphCount();
  const LaidGlyph& w = laid.Glyphs[0];
  const Image& pixels = atlas.AtlasTexture()->Pixels();
  int inked = 0;
  for (int y = static_cast<int>(w.UvMin.y * atlas.Height());
       y < static_cast<int>(w.UvMax.y * atlas.Height()); ++y) {
    for (int x = static_cast<int>(w.UvMin.x * atlas.Size());
         x < static_cast<int>(w.UvMax.x * atlas.Size()); ++x) {
      if (pixels.At(x, y).a > 128) ++inked;
    }
  }
  EXPECT_GT(inked, 20);
  LayOutText(face, Plain("Win! AVAV"), style, &atlas);
  EXPECT_EQ(atlas.GlyphCount(), stored);
  // Kerning pulls "AV" together.
  EXPECT_LT(MeasureText(face, "AVAV", 37).x,
            2 * MeasureText(face, "A", 37).x + 2 * MeasureText(face, "V", 37).x);
}

TEST_F(UiTextLayoutTest, KerningMovesTheSecondLetterOfItsPair) {
  // "To" and "AV" are kerned in DejaVu Sans; the pull belongs to the second letter, not to the
  // letter after it ("To p view").
  constexpr int px = 48;
  for (const std::string pair : {"To", "AV", "Ty"}) {
    SCOPED_TRACE(pair);
    const int left = face->GlyphIndex(static_cast<char32_t>(pair[0]));
    const int right = face->GlyphIndex(static_cast<char32_t>(pair[1]));
    const float kern = face->Kerning(left, right, px);
    ASSERT_LT(kern, -1.0f) << "the pair is kerned";
    TextStyle style;
    style.PixelSize = px;
    const LaidText laid = LayOutText(face, Plain(pair + "p"), style);
    ASSERT_EQ(laid.Glyphs.size(), 3u);
    const float second = std::round(face->Advance(left, px) + kern) + face->Box(right, px).X0;
    EXPECT_EQ(laid.Glyphs[1].Min.x, second);
    const float third = std::round(face->Advance(left, px) + kern + face->Advance(right, px) +
                                   face->Kerning(right, face->GlyphIndex(U'p'), px)) +
                        face->Box(face->GlyphIndex(U'p'), px).X0;
    EXPECT_EQ(laid.Glyphs[2].Min.x, third);
  }
}

TEST_F(UiTextLayoutTest, LinesBreakAtSpacesToFitAndAlignAcross) {
  TextStyle style;
  style.PixelSize = 20;
  const float word = MeasureText(face, "alpha", 20).x;
  style.MaxWidth = word * 2.5f;
  const LaidText wrapped = LayOutText(face, Plain("alpha alpha alpha alpha"), style);
  EXPECT_EQ(wrapped.Lines, 2);
  EXPECT_LE(wrapped.Size.x, style.MaxWidth);
  // A word longer than the width stays whole on its own line.
  style.MaxWidth = word * 0.5f;
  EXPECT_EQ(LayOutText(face, Plain("alpha alpha"), style).Lines, 2);
  EXPECT_EQ(LayOutText(face, Plain("alpha"), style).Lines, 1);

  style.MaxWidth = 0.0f;
  style.Align = LineAlign::Right;
  const LaidText right = LayOutText(face, Plain("alpha alpha\nalpha"), style);
  ASSERT_EQ(right.Lines, 2);
  EXPECT_NEAR(right.Glyphs.back().Max.x, right.Glyphs[9].Max.x, 1.0f) << "line ends line up";
  style.Align = LineAlign::Center;
  const LaidText centred = LayOutText(face, Plain("alpha alpha\nalpha"), style);
  const float firstLeft = centred.Glyphs[10].Min.x - centred.Glyphs[0].Min.x;
  EXPECT_NEAR(firstLeft, (centred.Size.x - word) * 0.5f, 1.5f);
}

TEST_F(UiTextLayoutTest, ANoBreakSpaceTakesASpacesRoomButNoBreak) {
  const std::string noBreak = "won\u00A03";
  EXPECT_EQ(MeasureText(face, noBreak, 20), MeasureText(face, "won 3", 20));
  TextStyle style;
  style.PixelSize = 20;
  style.MaxWidth = MeasureText(face, "won", 20).x + 1.0f;
  EXPECT_EQ(LayOutText(face, Plain("won 3"), style).Lines, 2);
  EXPECT_EQ(LayOutText(face, Plain(noBreak), style).Lines, 1);
}

// A tally wrapped at any width keeps every number on a line with a word.
TEST_F(UiTextLayoutTest, NumbersKeptWithTheirWordsNeverStandAloneOnALine) {
  EXPECT_EQ(KeepNumbersWithWords("drawn 0, 12 won"), "drawn\u00A00, 12\u00A0won");
  EXPECT_EQ(KeepNumbersWithWords("no numbers here"), "no numbers here");
  const char* tallies[] = {"Player 1 won 1, Player 2 won 0, drawn 0",
                           "Against Master: 3 won, 1 lost, 2 drawn"};
  TextStyle style;
  style.PixelSize = 20;
  const float lineHeight = std::round(face->Metrics(20).LineHeight());
  for (const std::string tally : tallies) {
    const std::string kept = KeepNumbersWithWords(tally);
    // The inked characters in order, as the glyphs come.
    std::string inked;
    for (char c : tally)
      if (c != ' ') inked += c;
    const float full = MeasureText(face, tally, 20).x;
    for (float width = full * 0.3f; width <= full; width += 4.0f) {
      style.MaxWidth = width;
      const LaidText laid = LayOutText(face, Plain(kept), style);
      ASSERT_EQ(laid.Glyphs.size(), inked.size());
      std::vector<std::string> lines(static_cast<std::size_t>(laid.Lines));
      for (std::size_t i = 0; i < inked.size(); ++i) {
        const float middle = (laid.Glyphs[i].Min.y + laid.Glyphs[i].Max.y) * 0.5f;
        lines.at(static_cast<std::size_t>(middle / lineHeight)) += inked[i];
      }
      for (const std::string& line : lines) {
        EXPECT_TRUE(std::any_of(line.begin(), line.end(), [](char c) { return std::isalpha(c); }))
            << "'" << tally << "' at " << width << " px has a line of '" << line << "'";
      }
    }
  }
}

TEST_F(UiTextLayoutTest, ColouredRunsKeepTheirIndexAcrossTheLayout) {
  TextStyle style;
  style.PixelSize = 24;
  const LaidText laid = LayOutText(face, ParseRichText("Min <color=\"red\">5</color> FPS"), style);
  ASSERT_EQ(laid.Glyphs.size(), 7u);
  EXPECT_EQ(laid.Glyphs[2].Run, 0u);
  EXPECT_EQ(laid.Glyphs[3].Run, 1u);
  EXPECT_EQ(laid.Glyphs[4].Run, 2u);
}

TEST_F(UiTextLayoutTest, GrowingTheAtlasKeepsItsGlyphsAndTheTextureHandedOutBefore) {
  GlyphAtlas atlas(256, 32);
  TextStyle small;
  small.PixelSize = 24;
  const LaidText first = LayOutText(face, Plain("Win"), small, &atlas);
  ASSERT_EQ(first.Glyphs.size(), 3u);
  const std::shared_ptr<Texture> before = atlas.AtlasTexture();
  const std::vector<std::uint8_t> shownBefore = before->Coverage();
  std::vector<std::vector<std::uint8_t>> pixels;
  for (const LaidGlyph& g : first.Glyphs)
    pixels.push_back(CoverageUnder(*before, g.UvMin, g.UvMax));
  const int generation = atlas.Generation();
  ASSERT_EQ(atlas.Height(), 32);

  TextStyle large;
  large.PixelSize = 60;  // taller than the atlas is
  EXPECT_TRUE(LayOutText(face, Plain("M"), large, &atlas).Glyphs[0].Stored);
  EXPECT_GT(atlas.Height(), 32);
  EXPECT_EQ(atlas.Size(), 256) << "the width stays";
  EXPECT_NE(atlas.Generation(), generation) << "layouts made before are stale";
  const std::shared_ptr<Texture>& grown = atlas.AtlasTexture();
  EXPECT_EQ(grown->Height(), atlas.Height());
  EXPECT_EQ(before->Coverage(), shownBefore) << "quads made before still sample their glyphs";

  const std::size_t stored = atlas.GlyphCount();
  const LaidText again = LayOutText(face, Plain("Win"), small, &atlas);
  EXPECT_EQ(atlas.GlyphCount(), stored) << "the stored glyphs are kept, not rasterised again";
  ASSERT_EQ(again.Glyphs.size(), 3u);
  for (std::size_t i = 0; i < again.Glyphs.size(); ++i) {
    EXPECT_EQ(CoverageUnder(*grown, again.Glyphs[i].UvMin, again.Glyphs[i].UvMax), pixels[i])
        << "glyph " << i;
  }
}

TEST_F(UiTextLayoutTest, ATextLaidOutWhileTheAtlasGrowsHasEveryGlyphWhereItsUvsSay) {
  GlyphAtlas atlas(256, 32);
  TextStyle style;
  style.PixelSize = 24;
  // Several shelves of glyphs: the first ones are stored before the atlas has to grow.
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  const LaidText laid = LayOutText(face, Plain(letters), style, &atlas);
  EXPECT_GT(atlas.Height(), 64);
  ASSERT_EQ(laid.Glyphs.size(), letters.size());
  for (std::size_t i = 0; i < letters.size(); ++i) {
    const LaidGlyph& g = laid.Glyphs[i];
    EXPECT_TRUE(g.Stored);
    EXPECT_EQ(CoverageUnder(*atlas.AtlasTexture(), g.UvMin, g.UvMax),
              face->Rasterise(face->GlyphIndex(static_cast<char32_t>(letters[i])), 24.0f))
        << letters[i];
  }
}

TEST(UiFontTest, AFullAtlasLeavesGlyphsOutAndStartsOverNextFrame) {
  std::shared_ptr<FontFace> face = FontFace::Default();
  if (!face) GTEST_SKIP() << "DejaVuSans.ttf (fonts-dejavu-core) is not installed";
  LogCapture log;
  GlyphAtlas atlas(64, 16);
  TextStyle style;
  style.PixelSize = 40;
  const LaidText laid = LayOutText(face, {{"ABCDEFGH", std::nullopt}}, style, &atlas);
  EXPECT_TRUE(laid.Glyphs.front().Stored);
  EXPECT_FALSE(laid.Glyphs.back().Stored);
  EXPECT_EQ(atlas.Height(), 64) << "grown as far as it goes before it fills up";
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  const std::size_t before = atlas.GlyphCount();
  atlas.BeginFrame();
  EXPECT_EQ(atlas.GlyphCount(), 0u);
  LayOutText(face, {{"H", std::nullopt}}, style, &atlas);
  EXPECT_EQ(atlas.GlyphCount(), 1u);
  EXPECT_GT(before, 0u);
}

TEST(UiFontTest, UnreadableFontsAreLoggedAndAbsent) {
  LogCapture log;
  EXPECT_EQ(
      FontFace::FromMemory({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't', '!', '!'}, "junk"),
      nullptr);
  EXPECT_EQ(FontFace::FromMemory({}, "empty"), nullptr);
  EXPECT_EQ(FontFace::Load("/nonexistent/font.ttf"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Font cannot be read: junk"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Font file not found: /nonexistent/font.ttf"));
  EXPECT_EQ(MeasureText(nullptr, "x", 20), glm::vec2(0.0f));
}
