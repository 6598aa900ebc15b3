// The hint: the search's move shown on the board without playing it, leaving the game and its
// saved game as they were; in a puzzle, the winning move.
#include <gtest/gtest.h>

#include "game_test_support.h"
#include "src/game/hint_controller.h"

namespace {

using namespace game_test;

class HintTest : public ::testing::Test {
 protected:
  HintTest() {
    _assets.Write(
        "config/search_levels.json",
        R"({"Expert": {"Seconds": 0.02, "MaxDepth": 12}, "Master": {"Seconds": 0.05, "MaxDepth": 40},)"
        R"( "Hint": {"Seconds": 0.02, "MaxDepth": 20}})");
  }
  AssetRoot _assets;
  ResourceRoot _root{_assets};
  std::shared_ptr<engine::SettingsStore> _store = MemoryStore();
  engine::LogCapture _log;
};

// The game itself, without what the board view shows (the hint lights a piece and a square).
Json Seen(const Json& dump) {
  Json game;
  for (const char* key : {"pieces", "captured", "toMove", "offered", "result", "gameEnd",
                          "undoStates", "savedGame", "passedMoves"})
    game[key] = dump[key];
  return game;
}

TEST_F(HintTest, TheHintShowsALegalMoveAndChangesNothingInTheGame) {
  Game game(_store);
  ASSERT_TRUE(
      game.Run("mode ai\ncolor white\nwait-ready 10\ntap-piece 19\ntap-square 27\nwait "
               "2.5\nwait-ready 10\n"))
      << game.Err.str();
  const Json before = Seen(game.Dump());
  const std::optional<std::string> saved = game.Store().Get("LastGameKey");
  ASSERT_TRUE(game.Run("click HintButton\nwait 1\n")) << game.Err.str();
  const auto shown = Checkers::HintController::Instance()->Shown();
  ASSERT_TRUE(shown);
  Checkers::CheckerPtr piece = game.Core().GetChecker(shown->first);
  ASSERT_TRUE(piece);
  EXPECT_EQ(piece->Color, Checkers::CheckerColor::White);
  EXPECT_EQ(Seen(game.Dump()), before);
  EXPECT_EQ(game.Store().Get("LastGameKey"), saved);
  // Choosing a piece puts the hint away; the hinted move is one the game takes.
  ASSERT_TRUE(game.Run("tap-piece " + std::to_string(shown->first) + "\nwait 0.1\n"));
  EXPECT_FALSE(Checkers::HintController::Instance()->Shown());
  ASSERT_TRUE(game.Run("tap-square " + std::to_string(shown->second) + "\nwait 0.6\n"));
  EXPECT_EQ(piece->Square->Id, shown->second);
}

TEST_F(HintTest, InAPuzzleTheHintIsTheWinningMove) {
  Game game(_store);
  ASSERT_TRUE(game.Run("mode puzzle\npuzzle 1\nwait 2\nclick HintButton\nwait 1\n"))
      << game.Err.str();
  const auto shown = Checkers::HintController::Instance()->Shown();
  ASSERT_TRUE(shown);
  ASSERT_TRUE(game.Run("tap-piece " + std::to_string(shown->first) + "\ntap-square " +
                       std::to_string(shown->second) + "\nwait 1\n"));
  EXPECT_TRUE(game.Core().GameEnd);
  EXPECT_EQ(game.Controller().Result(), Checkers::GameResult::Won);
}

}  // namespace
