// The puzzle's name over the board and on its menu button.
#include <gtest/gtest.h>

#include "game_test_support.h"
#include "src/ui/puzzle_caption.h"

namespace {

using namespace game_test;
using Checkers::PuzzleCaption;

class PuzzleCaptionTest : public ::testing::Test {
 protected:
  static std::string Caption(const Game& game) {
    const PuzzleCaption* caption = game.Scene.FindObjectOfType<PuzzleCaption>();
    if (!caption || !caption->Text) return "(no caption)";
    // The HUD is hidden at the menus; on screen, the backing shows only behind a caption.
    const bool plate = caption->Plate && caption->Plate->Enabled();
    if (caption->Object().ActiveInHierarchy() && plate == caption->Text->Value.empty())
      return "(backing does not follow the text)";
    return caption->Text->Value;
  }

  AssetRoot _assets;
  ResourceRoot _root{_assets};
  std::shared_ptr<engine::SettingsStore> _store = MemoryStore();
  engine::LogCapture _log;
};

TEST_F(PuzzleCaptionTest, APuzzleOnTheBoardIsNamedByItsNumberAndTitleAndNothingElseIs) {
  Game game(_store);
  EXPECT_EQ(Caption(game), "") << "no game runs at the main menu";
  ASSERT_TRUE(game.Run("mode puzzle\npuzzle 2\nwait 2\n"));
  EXPECT_EQ(Caption(game), "Puzzle 2: Chain to the end");
  ASSERT_TRUE(game.Run("puzzle 1\nwait 2\n"));
  EXPECT_EQ(Caption(game), "Puzzle 1") << "a puzzle without a title";
  ASSERT_TRUE(game.Run("tap-piece 46\ntap-square 63\nwait 1\n"));
  ASSERT_EQ(game.Dump()["result"], "Won");
  EXPECT_EQ(Caption(game), "Puzzle 1") << "the won puzzle stays on the board, named";
  ASSERT_TRUE(game.Run("mode ai\ncolor white\nwait 2\n"));
  EXPECT_EQ(Caption(game), "");
  ASSERT_TRUE(game.Run("mode pvp\ncolor white\nwait 2\n"));
  EXPECT_EQ(Caption(game), "");
  EXPECT_EQ(_log.Count(engine::LogLevel::Error), 0);
}

TEST_F(PuzzleCaptionTest, AContinuedPuzzleIsNamedAgain) {
  {
    Game game(_store);
    ASSERT_TRUE(
        game.Run("mode puzzle\npuzzle 2\nwait 2\ntap-piece 10\ntap-square 27\nwait 0.5\n"
                 "pause\n"));
    ASSERT_TRUE(game.Dump()["savedGame"].get<bool>());
  }
  Game later(_store);
  ASSERT_TRUE(later.Run("continue\nwait 2\n"));
  EXPECT_EQ(Caption(later), "Puzzle 2: Chain to the end");
}

TEST_F(PuzzleCaptionTest, EachMenuButtonShowsItsPuzzlesTitle) {
  Game game(_store);
  ASSERT_TRUE(game.Run("click PuzzlesButton\nwait 0.5\n")) << game.Err.str();
  auto title = [&](const std::string& item) {
    engine::GameObject* button = game.Scene.Find(item);
    engine::GameObject* text = button ? button->FindChild("PuzzleTitle") : nullptr;
    return text ? text->GetComponent<engine::UiText>()->Value : "(no title text)";
  };
  EXPECT_EQ(title("PuzzleItem: 1"), "");
  EXPECT_EQ(title("PuzzleItem: 2"), "Chain to the end");
}

}  // namespace
