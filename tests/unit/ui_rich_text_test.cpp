#include <gtest/gtest.h>

#include "engine/ui/rich_text.h"
#include "engine/ui/ui_text.h"

using namespace engine;

namespace {

const Color kRed{1, 0, 0, 1};
const Color kYellow{1, 1, 0, 1};
const Color kWhite{1, 1, 1, 1};

std::string Describe(const std::vector<TextRun>& runs) {
  std::string out;
  for (const TextRun& run : runs) {
    out += "[";
    if (run.Tint) {
      const Color c = *run.Tint;
      out += std::to_string(static_cast<int>(c.r * 255 + 0.5f)) + "," +
             std::to_string(static_cast<int>(c.g * 255 + 0.5f)) + "," +
             std::to_string(static_cast<int>(c.b * 255 + 0.5f)) + "," +
             std::to_string(static_cast<int>(c.a * 255 + 0.5f)) + ":";
    }
    out += run.Text + "]";
  }
  return out;
}

}  // namespace

TEST(UiRichTextTest, ColourTagsSplitTextIntoRunsAndBrokenTagsStayVisible) {
  struct Case {
    const char* Text;
    const char* Runs;
  };
  const Case cases[] = {
      {"plain", "[plain]"},
      {"", ""},
      {"<color=\"red\">29</color> FPS", "[255,0,0,255:29][ FPS]"},
      {"Momental: <color=\"yellow\">35</color> FPS", "[Momental: ][255,255,0,255:35][ FPS]"},
      {"<color=white>60</color>", "[255,255,255,255:60]"},
      {"<COLOR=Red>a</Color>", "[255,0,0,255:a]"},
      {"<color=#00ff80>a</color>", "[0,255,128,255:a]"},
      {"<color=#00FF8040>a</color>", "[0,255,128,64:a]"},
      // Nested: the inner colour wins, the outer one resumes after it.
      {"<color=red>a<color=blue>b</color>c</color>",
       "[255,0,0,255:a][0,0,255,255:b][255,0,0,255:c]"},
      // Malformed or unpaired tags are text.
      {"<color=red>never closed", "[<color=red>never closed]"},
      {"stray</color>", "[stray</color>]"},
      {"<color=\"nocolour\">x</color>", "[<color=\"nocolour\">x</color>]"},
      {"<color=#12345>x</color>", "[<color=#12345>x</color>]"},
      {"<color=\"red>x</color>", "[<color=\"red>x</color>]"},
      {"<color=red", "[<color=red]"},
      {"a < b <b>bold</b>", "[a < b <b>bold</b>]"},
      {"<color=red>a</color></color>", "[255,0,0,255:a][</color>]"},
      {"<color=red><color=blue>b</color>", "[<color=red>][0,0,255,255:b]"},
      {"<color=red></color>", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Describe(ParseRichText(c.Text)), c.Runs) << c.Text;
  }
  EXPECT_EQ(StripRichText("Min <color=\"red\">5</color> FPS Max <color=\"white\">61</color> FPS"),
            "Min 5 FPS Max 61 FPS");
}

TEST(UiRichTextTest, TextWidgetCachesRunsAndCanShowTagsLiterally) {
  UiText text;
  text.Value = "<color=\"red\">1</color>";
  ASSERT_EQ(text.Runs().size(), 1u);
  EXPECT_EQ(text.Runs()[0].Tint, kRed);
  text.Value = "<color=\"yellow\">2</color><color=\"white\">3</color>";
  ASSERT_EQ(text.Runs().size(), 2u);
  EXPECT_EQ(text.Runs()[0].Tint, kYellow);
  EXPECT_EQ(text.Runs()[1].Tint, kWhite);
  EXPECT_EQ(text.PlainText(), "23");
  text.RichText = false;
  ASSERT_EQ(text.Runs().size(), 1u);
  EXPECT_EQ(text.Runs()[0].Text, text.Value);
  EXPECT_FALSE(text.Runs()[0].Tint);
  EXPECT_FALSE(text.RaycastTarget);
}
