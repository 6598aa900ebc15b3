// The screen flow around the main menu, driven through its own operations: the menu over a
// running game, over a finished one and before any game; a chooser's Back and the mode it
// gives back.
#include <gtest/gtest.h>

#include "game_test_support.h"
#include "src/scene/ui_scene.h"
#include "src/ui/choose_color_popup.h"
#include "src/ui/menu_popup.h"
#include "src/ui/screen_flow.h"

namespace {

using namespace game_test;

class ScreenFlowTest : public ::testing::Test {
 protected:
  Checkers::ScreenFlow& Flow(Game& game) { return *game.Root.Ui()->Flow(); }
  Checkers::MenuPopup& Menu(Game& game) { return *game.Root.Ui()->Menu(); }
  // The game's own screens, without the ad service's interstitial.
  static Json Screens(const Game& game) {
    Json screens = Json::array();
    const Json dump = game.Dump();
    for (const Json& name : dump["screens"]) {
      if (name != "interstitial") screens.push_back(name);
    }
    return screens;
  }

  AssetRoot _assets;
  ResourceRoot _root{_assets};
  std::shared_ptr<engine::SettingsStore> _store = MemoryStore();
};

TEST_F(ScreenFlowTest, OverARunningGameTheMenuPausesItOnceAndIsLeftBackIntoIt) {
  Game game(_store);
  ASSERT_TRUE(game.Run("mode ai\ncolor white\nwait 2\ntap-piece 19\n"));
  ASSERT_EQ(game.Dump()["chosen"], 19);
  int opened = 0;
  Flow(game).MenuOpened.AddListener([&opened] { ++opened; });

  Flow(game).OpenMenu();
  EXPECT_TRUE(Menu(game).IsOpenedFromMainGame());
  EXPECT_EQ(game.Dump()["offered"], Json::array()) << "the chosen piece's squares are cleared";
  // A second open (the HUD's menu button under the menu) does not pause the game twice.
  Flow(game).OpenMenu();
  EXPECT_TRUE(Menu(game).IsOpenedFromMainGame());
  EXPECT_EQ(opened, 2);

  Flow(game).LeaveMenu();
  EXPECT_FALSE(Menu(game).IsOpenedFromMainGame());
  EXPECT_EQ(Screens(game), Json::array());
  EXPECT_FALSE(game.Dump()["movable"].empty());
}

TEST_F(ScreenFlowTest, TheModeCommandLeavesTheMenuForTheNextScreenAsTheModesButtonDoes) {
  const std::pair<const char*, const char*> cases[] = {
      {"ai", "color"}, {"pvp", "color"}, {"puzzle", "puzzles"}};
  for (const auto& [mode, next] : cases) {
    Game game(_store);
    ASSERT_EQ(Screens(game), Json::array({"menu"}));
    ASSERT_TRUE(game.Run(std::string("mode ") + mode + "\nwait 0.5\n"));
    EXPECT_EQ(Screens(game), Json::array({next})) << mode;
  }
  // A puzzle chosen after it puts the puzzle menu away too.
  Game game(_store);
  ASSERT_TRUE(game.Run("mode puzzle\npuzzle 1\nwait 0.5\n"));
  EXPECT_EQ(Screens(game), Json::array());
}

TEST_F(ScreenFlowTest, AnAlertRaisedByAScriptShowsUntilItsButtonDismissesIt) {
  Game game(_store);
  ASSERT_TRUE(game.Run("mode ai\ncolor white\nwait 1\nalert The computer declines the draw.\n"));
  EXPECT_EQ(Screens(game), Json::array({"alert"}));
  ASSERT_TRUE(game.Run("wait 0.5\nclick AlertOkButton\nwait 0.5\n"));
  EXPECT_EQ(Screens(game), Json::array());
}

TEST_F(ScreenFlowTest, OverAFinishedGameTheMenuTakesTheResultsPlaceAndGivesItBack) {
  Game game(_store);
  ASSERT_TRUE(game.Run("mode puzzle\npuzzle 1\nwait 2\ntap-piece 46\ntap-square 63\nwait 1\n"));
  ASSERT_EQ(game.Dump()["result"], "Won");
  Flow(game).CloseMenu();  // the menu of the launch, which the script's puzzle left open
  ASSERT_EQ(Screens(game), Json::array({"win"}));

  Flow(game).OpenMenu();
  EXPECT_EQ(Screens(game), Json::array({"menu"}));
  EXPECT_FALSE(Menu(game).IsOpenedFromMainGame()) << "nothing is left to pause";
  Flow(game).LeaveMenu();
  EXPECT_EQ(Screens(game), Json::array({"win"}));
}

TEST_F(ScreenFlowTest, BeforeAnyGameTheMenuOpensPlainlyAndLeavingItShowsNothing) {
  Game game(_store);
  game.Wait(0.1);
  Flow(game).CloseMenu();
  EXPECT_EQ(Screens(game), Json::array());
  Flow(game).OpenMenu();
  EXPECT_EQ(Screens(game), Json::array({"menu"}));
  EXPECT_FALSE(Menu(game).IsOpenedFromMainGame());
  Flow(game).LeaveMenu();
  EXPECT_EQ(Screens(game), Json::array());
}

TEST_F(ScreenFlowTest, BackOutOfAChooserGivesTheRunningGameItsModeAndReopensTheMenu) {
  Game game(_store);
  ASSERT_TRUE(game.Run("mode puzzle\npuzzle 2\nwait 2\n"));
  Flow(game).OpenMenu();
  // Puzzles, then two players: each mode button chooses at once, the last remembers puzzles.
  Flow(game).ChooseMode(Checkers::GameMode::PlayerVsPlayer);
  EXPECT_EQ(game.Controller().Mode, Checkers::GameMode::PlayerVsPlayer);
  EXPECT_FALSE(game.Puzzles().IsPuzzleGameActive);
  Flow(game).CloseMenu();
  Checkers::GamePopup& colours = *game.Root.Ui()->ColorPopup();
  colours.Open();

  Flow(game).BackToMenu(colours);
  EXPECT_EQ(game.Controller().Mode, Checkers::GameMode::Puzzle);
  EXPECT_TRUE(game.Puzzles().IsPuzzleGameActive);
  EXPECT_EQ(Screens(game), Json::array({"menu"}));
  EXPECT_TRUE(Menu(game).IsOpenedFromMainGame());
}

}  // namespace
