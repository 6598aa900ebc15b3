// Rule-set selection against the shipped list (American, Russian, Brazilian, Portuguese; the
// custom set starts with American's options): stepping, announcements, the back-capture toggle
// and the custom set, restoring the saved game's rule set.
#include <gtest/gtest.h>

#include "game_test_support.h"

namespace {

using namespace game_test;
using Checkers::CheckersRuleType;
using Checkers::SimpleCheckersBackBeating;

class RuleSelectionTest : public ::testing::Test {
 protected:
  AssetRoot _assets;
  ResourceRoot _root{_assets};
  std::shared_ptr<engine::SettingsStore> _store = MemoryStore();
};

// Records the controller's announcements in order.
struct Announcements {
  explicit Announcements(Checkers::GameRulesController& rules) {
    rules.SetRuleEvent.AddListener([this](const Checkers::CheckersRulePtr& rule) {
      Heard += "set:" + (rule ? rule->Label : std::string("none")) + " ";
    });
    rules.ChangeRuleEvent.AddListener([this] { Heard += "change "; });
  }
  std::string Heard;
};

TEST_F(RuleSelectionTest, SteppingWrapsAroundAndAnnouncesTheRuleThenTheChange) {
  Game game(_store);
  Checkers::GameRulesController& rules = game.Rules();
  ASSERT_EQ(rules.CurrentRule->Label, "American");
  Announcements heard(rules);
  rules.SetPrevRule();
  EXPECT_EQ(rules.CurrentRule->Label, "Portuguese");
  rules.SetNextRule();
  EXPECT_EQ(rules.CurrentRule->Label, "American");
  EXPECT_EQ(heard.Heard, "set:Portuguese change set:American change ");
  heard.Heard.clear();
  rules.SetDefaultRule();
  EXPECT_EQ(heard.Heard, "set:American ");
}

TEST_F(RuleSelectionTest, GetRuleReturnsTheEarliestOfTwoRuleSetsWithTheSameOptions) {
  Game game(_store);
  Checkers::GameRulesController& rules = game.Rules();
  auto twin = std::make_shared<Checkers::CheckersRule>(*rules.RulesContainer->Rules[2]);
  twin->Label = "Brazilian twin";
  rules.RulesContainer->Rules.insert(rules.RulesContainer->Rules.begin() + 1, twin);
  rules.SetRule(rules.RulesContainer->Rules[3]);  // the original Brazilian
  EXPECT_EQ(rules.GetRule(), twin);
  EXPECT_EQ(rules.CurrentRule->Label, "Brazilian");
}

TEST_F(RuleSelectionTest, TogglingBackCaptureTwiceSelectsTheCustomSetThenFindsTheListedOneAgain) {
  Game game(_store);
  Checkers::GameRulesController& rules = game.Rules();
  const Checkers::CheckersRulePtr american = rules.CurrentRule;
  Announcements heard(rules);
  rules.ChangeBackBeatAvailability();
  EXPECT_EQ(rules.CurrentRule, rules.RulesContainer->CustomRule);
  EXPECT_EQ(rules.CurrentRule->Options.BackBeatingRule, SimpleCheckersBackBeating::CanBeatBack);
  EXPECT_EQ(rules.CurrentRule->Options.BeatingRule, american->Options.BeatingRule);
  rules.ChangeBackBeatAvailability();
  EXPECT_EQ(rules.GetRule(), american);
  EXPECT_EQ(rules.CurrentRule, rules.RulesContainer->CustomRule);
  EXPECT_EQ(heard.Heard, "set:Custom ");

  // With the option unset nothing changes, but the match still runs: no listed set has it.
  rules.BackBeatingRule = SimpleCheckersBackBeating::Unknown;
  heard.Heard.clear();
  rules.ChangeBackBeatAvailability();
  EXPECT_EQ(rules.BackBeatingRule, SimpleCheckersBackBeating::Unknown);
  EXPECT_EQ(heard.Heard, "set:Custom ");
}

TEST_F(RuleSelectionTest, ASavedCustomGameRestoresTheCustomSetWithItsOptions) {
  {
    Game game(_store);
    // Russian with back capture off is no listed set: the custom set takes the combination.
    ASSERT_TRUE(
        game.Run("rules russian\nbackbeat\nmode ai\ncolor white\nwait 2\ntap-piece 19\ntap-square "
                 "27\nwait 2\n"));
    ASSERT_EQ(game.Dump()["rule"], "Custom");
  }
  Game game(_store);
  Checkers::GameRulesController& rules = game.Rules();
  ASSERT_EQ(rules.CurrentRule, rules.RulesContainer->CustomRule);
  const Checkers::CheckersRuleOptions& o = rules.CurrentRule->Options;
  EXPECT_EQ(o.DiagonalMoveRule, Checkers::DiagonalMoves::DiagonalMoves);
  EXPECT_EQ(o.BeatingRule, Checkers::Beating::RequiredBeatAnything);
  EXPECT_EQ(o.BackBeatingRule, SimpleCheckersBackBeating::CanNotBeatBack);
  EXPECT_EQ(o.ContinueBeatingLastRowRule,
            Checkers::ContinueBeatAfterLastRowAchieve::CanBeatLikeCrownedChecker);
  EXPECT_FALSE(o.IsReverseBoard);  // the asset's, not recorded
  ASSERT_TRUE(game.Run("continue\nwait 1\n"));
  EXPECT_EQ(game.Core().GameRule->Options.ContinueBeatingLastRowRule,
            Checkers::ContinueBeatAfterLastRowAchieve::CanBeatLikeCrownedChecker);
}

TEST_F(RuleSelectionTest, ARunningGameKeepsItsRuleSetWhenTheCustomSetIsRewritten) {
  Game game(_store);
  // A custom game: American with back capture.
  ASSERT_TRUE(game.Run("backbeat\nmode ai\ncolor white\nwait 2\n"));
  ASSERT_EQ(game.Core().GameRule->Type, CheckersRuleType::Custom);
  const Checkers::CheckersRuleOptions before = game.Core().GameRule->Options;
  // In the rules menu: Russian, then back capture off, which rewrites the custom set.
  ASSERT_TRUE(game.Run("rules russian\nbackbeat\n"));
  ASSERT_EQ(game.Rules().CurrentRule, game.Rules().RulesContainer->CustomRule);
  const Checkers::CheckersRuleOptions& now = game.Core().GameRule->Options;
  EXPECT_EQ(now.DiagonalMoveRule, before.DiagonalMoveRule);
  EXPECT_EQ(now.BeatingRule, before.BeatingRule);
  EXPECT_EQ(now.BackBeatingRule, before.BackBeatingRule);
  EXPECT_EQ(now.ContinueBeatingLastRowRule, before.ContinueBeatingLastRowRule);
}

}  // namespace
