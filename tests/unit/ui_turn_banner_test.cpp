// The turn banner over the board, driven as a player would.
#include <gtest/gtest.h>

#include "game_test_support.h"
#include "src/ui/turn_banner.h"

namespace {

using namespace game_test;
using Checkers::TurnBanner;

class TurnBannerTest : public ::testing::Test {
 protected:
  static std::string Banner(const Game& game) {
    const TurnBanner* banner = game.Scene.FindObjectOfType<TurnBanner>();
    return banner && banner->Text ? banner->Text->Value : "(no banner)";
  }

  AssetRoot _assets;
  ResourceRoot _root{_assets};
  std::shared_ptr<engine::SettingsStore> _store = MemoryStore();
  engine::LogCapture _log;
};

TEST_F(TurnBannerTest, AgainstTheComputerItSaysWhoseTurnItIs) {
  Game game(_store);
  EXPECT_EQ(Banner(game), "") << "no game runs at the main menu";
  ASSERT_TRUE(game.Run("mode ai\ncolor white\nwait 2\n"));
  EXPECT_EQ(Banner(game), "Your turn");
  ASSERT_TRUE(game.Run("tap-piece 19\ntap-square 27\nwait 0.1\n"));
  EXPECT_EQ(Banner(game), "Computer is thinking…");
  ASSERT_TRUE(game.Run("wait 2\n"));
  ASSERT_EQ(game.Dump()["toMove"], "White");
  EXPECT_EQ(Banner(game), "Your turn");
  EXPECT_EQ(_log.Count(engine::LogLevel::Error), 0);
}

// White opens c3-d4, Black answers f6-e5: White's d4 must take e5, and the man on a3 may not move.
constexpr const char* CaptureDue =
    "tap-piece 19\ntap-square 27\nwait 1\ntap-piece 46\ntap-square 36\nwait 1\n";

TEST_F(TurnBannerTest, TwoPlayersSeeTheColourToMoveAndARefusedTapSaysACaptureIsDue) {
  Game game(_store);
  ASSERT_TRUE(game.Run("mode pvp\ncolor white\nwait 2\n"));
  EXPECT_EQ(Banner(game), "White to move");
  ASSERT_TRUE(game.Run("tap-piece 19\ntap-square 27\nwait 1\n"));
  EXPECT_EQ(Banner(game), "Black to move");
  ASSERT_TRUE(game.Run("tap-piece 46\ntap-square 36\nwait 1\n"));
  ASSERT_EQ(game.Dump()["toMove"], "White");
  EXPECT_EQ(Banner(game), "White to move");

  ASSERT_TRUE(game.Run("tap-piece 17\n"));
  EXPECT_EQ(Banner(game), "You must capture");
  ASSERT_TRUE(game.Run("wait 0.5\n"));
  EXPECT_EQ(Banner(game), "You must capture") << "shown for a while";
  ASSERT_TRUE(game.Run("wait 1.5\n"));
  EXPECT_EQ(Banner(game), "White to move") << "then the turn again";

  // The capturing piece itself, or a piece of the side not to move, is no refusal.
  ASSERT_TRUE(game.Run("tap-piece 19\n"));
  EXPECT_EQ(Banner(game), "White to move");
  ASSERT_TRUE(game.Run("tap-piece 42\n"));
  EXPECT_EQ(Banner(game), "White to move");
  EXPECT_EQ(_log.Count(engine::LogLevel::Error), 0);
}

TEST_F(TurnBannerTest, ANewTurnDropsTheCaptureNotice) {
  Game game(_store);
  ASSERT_TRUE(
      game.Run(std::string("mode pvp\ncolor white\nwait 2\n") + CaptureDue + "tap-piece 17\n"));
  ASSERT_EQ(Banner(game), "You must capture");
  ASSERT_TRUE(game.Run("tap-piece 19\ntap-square 45\nwait 0.2\n"));
  EXPECT_EQ(Banner(game), "Black to move");
}

TEST_F(TurnBannerTest, UnderTheLongestCaptureRuleAPieceThatTakesFewerIsRefusedForTheCapture) {
  // Brazilian, against the computer: a1 takes b2 and then d4; e1 takes f2 only.
  _store->Set(
      "LastGameKey",
      SavedGame(
          BrazilianRule(),
          {{1, 0, 0, 0}, {5, 4, 0, 0}, {42, 1, 1, 1}, {44, 3, 3, 1}, {46, 5, 1, 1}, {64, 7, 7, 1}})
          .dump());
  Game game(_store);
  ASSERT_TRUE(game.Run("continue\nwait 1\n"));
  ASSERT_EQ(Banner(game), "Your turn");
  ASSERT_TRUE(game.Run("tap-piece 5\n"));
  EXPECT_EQ(Banner(game), "You must capture");
  ASSERT_TRUE(game.Run("wait 2\ntap-piece 1\n"));
  EXPECT_EQ(Banner(game), "Your turn") << "the piece that takes the most may go";
}

TEST_F(TurnBannerTest, NothingIsSaidOnceTheGameHasEnded) {
  Game game(_store);
  ASSERT_TRUE(game.Run("mode puzzle\npuzzle 1\nwait 2\n"));
  EXPECT_EQ(Banner(game), "Your turn");
  ASSERT_TRUE(game.Run("tap-piece 46\ntap-square 63\nwait 1\n"));
  ASSERT_EQ(game.Dump()["result"], "Won");
  EXPECT_EQ(Banner(game), "");
}

}  // namespace
