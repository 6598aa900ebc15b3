// A continued game is the game that was left: its own rule set whatever the rules menu chose
// since, and the colour the user played; the menu's choice waits for the next game and is
// remembered across launches without a saved game.
#include <gtest/gtest.h>

#include "game_test_support.h"
#include "src/board_view/board_visual.h"
#include "src/board_view/checker_visual.h"
#include "src/ui/ui_view_controller.h"

namespace {

using namespace game_test;
using Checkers::CheckersRuleType;

class ContinueTest : public ::testing::Test {
 protected:
  AssetRoot _assets;
  ResourceRoot _root{_assets};
  std::shared_ptr<engine::SettingsStore> _store = MemoryStore();
  engine::LogCapture _log;
};

constexpr const char* OpeningMove = "tap-piece 19\ntap-square 27\n";

std::string HudRule() { return Checkers::UiViewController::Instance()->RuleLabel->Value; }

// Plays the first offered step of the first piece that may move, as a user's two taps would.
void PlayAnyStep(Game& game) {
  const Json movable = game.Dump()["movable"];
  ASSERT_FALSE(movable.empty());
  ASSERT_TRUE(game.Run("tap-piece " + std::to_string(movable[0].get<int>()) + "\n"));
  const Json offered = game.Dump()["offered"];
  ASSERT_FALSE(offered.empty());
  ASSERT_TRUE(game.Run("tap-square " + std::to_string(offered[0].get<int>()) + "\n"));
}

// The closing of the program: the game in progress is saved where it stands.
void Quit(Game& game) { game.Runner.DeliverGoingAway(); }

struct MenuChange {
  const char* Name;
  const char* Script;
  const char* NextGameRule;  // what the rules menu now names for the next game
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const MenuChange& c, std::ostream* out) { *out << c.Name; }

const MenuChange MenuChanges[] = {
    {"SteppedToRussian", "rules russian\n", "Russian"},
    {"BackCaptureOnAndOff", "backbeat\nbackbeat\n", "American"},
};

class RuleChangeDuringAGameTest : public ContinueTest,
                                  public ::testing::WithParamInterface<MenuChange> {};

TEST_P(RuleChangeDuringAGameTest, LeavesTheRunningGameItsRuleSetItsHistoryAndItsSavedGame) {
  Json atQuit;
  {
    Game game(_store);
    ASSERT_TRUE(game.Run(std::string("mode ai\ncolor white\nwait 2\n") + OpeningMove + "wait 2\n"));
    ASSERT_EQ(game.Core().GameRule->Type, CheckersRuleType::American);
    ASSERT_TRUE(game.Run(GetParam().Script));
    EXPECT_EQ(HudRule(), "Rule: American");
    // The history of the running game is its own: still there, and the undo control says so.
    const Json changed = game.Dump();
    EXPECT_EQ(changed["undoStates"], 1);
    EXPECT_TRUE(changed["undoEnabled"].get<bool>());
    EXPECT_TRUE(changed["savedGame"].get<bool>());

    PlayAnyStep(game);
    ASSERT_TRUE(game.Run("wait 2\n"));
    EXPECT_EQ(game.Core().GameRule->Type, CheckersRuleType::American);
    EXPECT_EQ(HudRule(), "Rule: American");
    atQuit = game.Dump();
    ASSERT_EQ(atQuit["toMove"], "White");
    Quit(game);
  }
  Game game(_store);
  EXPECT_EQ(game.Rules().GetRule()->Label, GetParam().NextGameRule);
  ASSERT_TRUE(game.Run("continue\nwait 1\n"));
  EXPECT_EQ(game.Core().GameRule->Type, CheckersRuleType::American);
  const Checkers::CheckersRuleOptions& o = game.Core().GameRule->Options;
  const Checkers::CheckersRuleOptions& american = game.Rules().RulesContainer->Rules[0]->Options;
  EXPECT_EQ(o.BackBeatingRule, american.BackBeatingRule);
  EXPECT_EQ(o.DiagonalMoveRule, american.DiagonalMoveRule);
  EXPECT_EQ(HudRule(), "Rule: American");
  EXPECT_EQ(Pieces(game.Dump()), Pieces(atQuit));

  // The next game is played by the rules menu's choice.
  ASSERT_TRUE(game.Run("restart\nwait 2\n"));
  EXPECT_EQ(game.Core().GameRule->Label, GetParam().NextGameRule);
  EXPECT_EQ(HudRule(), std::string("Rule: ") + GetParam().NextGameRule);
  EXPECT_EQ(_log.Count(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RuleChangeDuringAGameTest, ::testing::ValuesIn(MenuChanges),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(ContinueTest, TheBoardKeepsTheColouringOfTheGameOnItWhateverTheRulesMenuChoseSince) {
  Checkers::BoardVisual* board = nullptr;
  auto reversed = [&board] { return board->IsShowingReversedColouring(); };
  // On the Portuguese board White's men stand on the other squares: 20 steps from 19 to 28.
  const std::string move = "tap-piece 20\ntap-square 28\n";
  {
    Game game(_store);
    board = game.Board().Visual;
    ASSERT_TRUE(game.Run(std::string("rules portuguese\nmode ai\ncolor white\nwait 2\n") + move +
                         "wait 2\n"));
    ASSERT_EQ(game.Dump()["undoStates"], 1);
    ASSERT_TRUE(reversed());
    // The undo rebuilds the board of the running Portuguese game.
    ASSERT_TRUE(game.Run("rules american\nundo\nwait 0.5\n"));
    ASSERT_EQ(game.Dump()["undoStates"], 0);
    EXPECT_TRUE(reversed());
    ASSERT_TRUE(game.Run(move + "wait 2\n"));
    Quit(game);
  }
  Game game(_store);
  board = game.Board().Visual;
  ASSERT_TRUE(game.Run("continue\nwait 1\n"));
  EXPECT_TRUE(reversed());
  ASSERT_TRUE(game.Run("restart\nwait 2\n"));
  EXPECT_FALSE(reversed()) << "the next game is American";
}

TEST_F(ContinueTest, BeforeAnyGameTheHudNamesTheRuleSetTheRulesMenuChose) {
  Game game(_store);
  EXPECT_EQ(HudRule(), "Rule: American");
  ASSERT_TRUE(game.Run("rules brazilian\n"));
  EXPECT_EQ(HudRule(), "Rule: Brazilian");
  ASSERT_TRUE(game.Run("backbeat\n"));
  EXPECT_EQ(HudRule(), "Rule: Custom");
}

TEST_F(ContinueTest, TheRulesMenuChoiceOutlivesTheRunWithoutASavedGame) {
  {
    Game game(_store);
    ASSERT_TRUE(game.Run("rules brazilian\n"));
  }
  {
    Game game(_store);
    EXPECT_EQ(game.Rules().CurrentRule->Label, "Brazilian");
    EXPECT_EQ(HudRule(), "Rule: Brazilian");
    // Russian without backward capture is no listed rule set: the custom one keeps it.
    ASSERT_TRUE(game.Run("rules russian\nbackbeat\n"));
  }
  EXPECT_FALSE(_store->Has("LastGameKey"));
  Game game(_store);
  Checkers::GameRulesController& rules = game.Rules();
  ASSERT_EQ(rules.CurrentRule, rules.RulesContainer->CustomRule);
  EXPECT_EQ(rules.CurrentRule->Options.DiagonalMoveRule, Checkers::DiagonalMoves::DiagonalMoves);
  EXPECT_EQ(rules.CurrentRule->Options.BackBeatingRule,
            Checkers::SimpleCheckersBackBeating::CanNotBeatBack);
  ASSERT_TRUE(game.Run("mode ai\ncolor white\nwait 2\n"));
  EXPECT_EQ(game.Core().GameRule->Type, CheckersRuleType::Custom);
  EXPECT_EQ(game.Core().GameRule->Options.BackBeatingRule,
            Checkers::SimpleCheckersBackBeating::CanNotBeatBack);
  EXPECT_EQ(_log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ContinueTest, AnUnreadableRuleChoiceIsLoggedAndDroppedForTheSavedGameRuleOrTheDefault) {
  for (const char* text :
       {"{\"Type\": 2", R"({"RuleLabel": "Nine", "Type": 9})", R"({"RuleLabel": "", "Type": 2})"}) {
    SCOPED_TRACE(text);
    _store->Set(Checkers::GameRulesController::ChosenRuleKey, text);
    engine::LogCapture log;
    Game game(_store);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The chosen rule set cannot be restored"));
    EXPECT_EQ(game.Rules().CurrentRule->Label, "American");
    EXPECT_FALSE(_store->Has(Checkers::GameRulesController::ChosenRuleKey));
  }
}

// The colour each piece of the user's side is drawn in, by the material of its view.
engine::Color UserPieceColour(Game& game) {
  const Json dump = game.Dump();
  for (const Json& p : dump["pieces"]) {
    if (p["color"] != "White") continue;  // the rules engine's White is the user
    return game.Board().ViewOfChecker(p["id"].get<int>())->CheckerRenderer->Material->Color;
  }
  ADD_FAILURE() << "no piece of the user's side";
  return {};
}

TEST_F(ContinueTest, AGamePlayedAsBlackContinuesDrawnAsBlack) {
  Json atQuit;
  engine::Color drawn;
  {
    Game game(_store);
    ASSERT_TRUE(game.Run("mode ai\ncolor black\nwait 2.5\n"));
    PlayAnyStep(game);
    ASSERT_TRUE(game.Run("wait 2\n"));
    atQuit = game.Dump();
    drawn = UserPieceColour(game);
    Quit(game);
  }
  EXPECT_EQ(Json::parse(*_store->Get("LastGameKey"))["CurrentUserColor"], 1);
  Game game(_store);
  ASSERT_TRUE(game.Run("continue\nwait 1\n"));
  const Json continued = game.Dump();
  EXPECT_EQ(continued["userColor"], "Black");
  EXPECT_EQ(Pieces(continued), Pieces(atQuit));
  const engine::Color now = UserPieceColour(game);
  EXPECT_EQ(now.r, drawn.r);
  EXPECT_EQ(now.g, drawn.g);
  EXPECT_EQ(now.b, drawn.b);
}

TEST_F(ContinueTest, AGameContinuesAtTheLevelItWasStartedAtWhateverTheLevelControlChoseSince) {
  using Checkers::Difficulty;
  {
    Game game(_store);
    ASSERT_TRUE(game.Run(std::string("level easy\nmode ai\ncolor white\nwait 2\n") + OpeningMove +
                         "wait 2\nlevel master\n"));
    ASSERT_EQ(game.Core().CurrentDifficult, Difficulty::Easy);
    Quit(game);
  }
  Game game(_store);
  ASSERT_TRUE(game.Run("continue\nwait 1\n"));
  EXPECT_EQ(game.Core().CurrentDifficult, Difficulty::Easy);
  ASSERT_TRUE(game.Run("restart\nwait 2\n"));
  EXPECT_EQ(game.Core().CurrentDifficult, Difficulty::Master);
}

TEST_F(ContinueTest, ASavedGameWithoutItsLevelContinuesAtTheChosenLevel) {
  Game game(_store);
  ASSERT_TRUE(game.Run(std::string("level easy\nmode ai\ncolor white\nwait 2\n") + OpeningMove +
                       "wait 2\nlevel expert\n"));
  Quit(game);
  // Written before the saved game held the level.
  Json saved = Json::parse(*_store->Get("LastGameKey"));
  ASSERT_TRUE(saved.contains("Level"));
  saved.erase("Level");
  _store->Set("LastGameKey", saved.dump());
  ASSERT_TRUE(game.Run("continue\nwait 1\n"));
  EXPECT_EQ(game.Core().CurrentDifficult, Checkers::Difficulty::Expert);
  EXPECT_EQ(_log.Count(engine::LogLevel::Error), 0);
}

TEST_F(ContinueTest, ASavedGameWithoutTheUserColourContinuesAsWhite) {
  Game game(_store);
  ASSERT_TRUE(game.Run("mode ai\ncolor black\nwait 2.5\n"));
  PlayAnyStep(game);
  ASSERT_TRUE(game.Run("wait 2\n"));
  Quit(game);
  // Written before the saved game held the colour.
  Json saved = Json::parse(*_store->Get("LastGameKey"));
  saved.erase("CurrentUserColor");
  _store->Set("LastGameKey", saved.dump());
  ASSERT_TRUE(game.Run("continue\nwait 1\n"));
  EXPECT_EQ(game.Dump()["userColor"], "White");
  EXPECT_EQ(_log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
