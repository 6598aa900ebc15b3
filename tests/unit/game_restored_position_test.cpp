// A position written as a saved game, continued and then undone or paused in the middle of a
// capture chain: what is offered afterwards, and what a tap can still do, come from the
// position as it stands.
#include <gtest/gtest.h>

#include "game_test_support.h"

namespace {

using namespace game_test;

Json PieceIn(const Json& dump, int id) {
  for (const Json& p : dump["pieces"]) {
    if (p["id"] == id) return p;
  }
  return Json();
}

class RestoredPositionTest : public ::testing::Test {
 protected:
  AssetRoot _assets;
  ResourceRoot _root{_assets};
  std::shared_ptr<engine::SettingsStore> _store = MemoryStore();
};

TEST_F(RestoredPositionTest, AfterUndoingTheFirstCaptureOfAChainItsNextSquareCannotBeTapped) {
  // American: White c3 (19) and a1 (1), Black d4 (28), f6 (46), h8 (64), b8 (58).
  _store->Set(
      "LastGameKey",
      SavedGame(
          AmericanRule(),
          {{19, 2, 2, 0}, {1, 0, 0, 0}, {28, 3, 3, 1}, {46, 5, 5, 1}, {64, 7, 7, 1}, {58, 1, 7, 1}})
          .dump());
  Game game(_store);
  ASSERT_TRUE(game.Run("continue\nwait 1\ntap-piece 19\ntap-square 36\n"));
  ASSERT_EQ(game.Dump()["offered"], Json::array({54}));
  ASSERT_TRUE(game.Run("undo\nwait 0.5\n"));
  EXPECT_EQ(game.Dump()["offered"], Json::array());
  ASSERT_TRUE(game.Run("tap-square 54\nwait 0.5\n"));
  const Json after = game.Dump();
  EXPECT_EQ(PieceIn(after, 19)["square"], 18);
  EXPECT_EQ(after["captured"], Json::array());
  EXPECT_EQ(after["toMove"], "White");
}

TEST_F(RestoredPositionTest,
       ABrazilianManOnItsLastRowInTheMiddleOfAChainStaysAManThroughPauseAndUndo) {
  // White b6 (42) takes c7 (51) to d8 and goes on backward over e7 (53) as a man.
  _store->Set("LastGameKey",
              SavedGame(BrazilianRule(),
                        {{42, 1, 5, 0}, {10, 1, 1, 0}, {51, 2, 6, 1}, {53, 4, 6, 1}, {17, 0, 2, 1}})
                  .dump());
  Game game(_store);
  ASSERT_TRUE(game.Run("continue\nwait 1\ntap-piece 42\ntap-square 59\nwait 1\n"));
  ASSERT_EQ(PieceIn(game.Dump(), 42)["crowned"], false);
  ASSERT_EQ(game.Dump()["offered"], Json::array({45}));
  game.Runner.DeliverGoingAway();
  game.Runner.DeliverComingBack();
  ASSERT_TRUE(game.Run("wait 1\n"));
  EXPECT_EQ(PieceIn(game.Dump(), 42)["crowned"], false);
  EXPECT_EQ(game.Dump()["offered"], Json::array({45}));
  ASSERT_TRUE(game.Run("tap-square 45\nwait 3\n"));
  ASSERT_EQ(game.Dump()["toMove"], "White");
  ASSERT_TRUE(game.Run("undo\nwait 1\n"));
  EXPECT_EQ(PieceIn(game.Dump(), 42)["square"], 59);
  EXPECT_EQ(PieceIn(game.Dump(), 42)["crowned"], false);
}

}  // namespace
