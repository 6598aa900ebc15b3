#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "engine/storage/resources.h"
#include "src/rules/checkers_rule_asset.h"
#include "src/rules/checkers_rule_options.h"

using namespace Checkers;

namespace {

struct FlagCase {
  DiagonalMoves d;
  Beating b;
  SimpleCheckersBackBeating bb;
  ContinueBeatAfterLastRowAchieve c;
  // IsLongMoveAllow, IsCheckersCanBeatBack, IsNotRequiredBeating, IsRequiredBeatMaximum,
  // IsShouldStopAfterDiagonalMove, IsCanBeatAfterLastRowAchieve,
  // IsStillSimpleCheckerWhenBeatAfterLastRowAchieved
  std::array<bool, 7> flags;
};

std::array<bool, 7> Flags(const CheckersRuleOptions& o) {
  return {o.IsLongMoveAllow(),
          o.IsCheckersCanBeatBack(),
          o.IsNotRequiredBeating(),
          o.IsRequiredBeatMaximum(),
          o.IsShouldStopAfterDiagonalMove(),
          o.IsCanBeatAfterLastRowAchieve(),
          o.IsStillSimpleCheckerWhenBeatAfterLastRowAchieved()};
}

}  // namespace

TEST(RulesOptions, DerivedFlagsFollowTheFourOptionsAndUnknownMakesEveryFlagFalse) {
  using DM = DiagonalMoves;
  using B = Beating;
  using BB = SimpleCheckersBackBeating;
  using C = ContinueBeatAfterLastRowAchieve;
  const FlagCase cases[] = {
      {DM::DiagonalMovesStopAfterBeating,
       B::NotRequired,
       BB::CanBeatBack,
       C::CanBeatLikeSimpleChecker,
       {true, true, true, false, true, true, true}},
      {DM::DiagonalMoves,
       B::RequiredBeatMaximum,
       BB::CanNotBeatBack,
       C::CanBeatLikeCrownedChecker,
       {true, false, false, true, false, true, false}},
      {DM::NoDiagonalMoves,
       B::RequiredBeatAnything,
       BB::CanNotBeatBack,
       C::CanNotBeat,
       {false, false, false, false, false, false, false}},
      {DM::Unknown,
       B::Unknown,
       BB::Unknown,
       C::Unknown,
       {false, false, false, false, false, false, false}},
  };
  for (const FlagCase& c : cases) {
    CheckersRuleOptions o;
    o.DiagonalMoveRule = c.d;
    o.BeatingRule = c.b;
    o.BackBeatingRule = c.bb;
    o.ContinueBeatingLastRowRule = c.c;
    EXPECT_EQ(Flags(o), c.flags) << static_cast<int>(c.d) << static_cast<int>(c.b);
  }
}

TEST(RulesAssets, TheShippedRuleSetsCarryTheVariantsOptions) {
  engine::LogCapture log;
  std::vector<CheckersRulePtr> rules = CheckersRuleAsset::LoadAll();
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  ASSERT_EQ(rules.size(), 5u);
  struct Want {
    CheckersRuleType type;
    DiagonalMoves d;
    Beating b;
    SimpleCheckersBackBeating bb;
    ContinueBeatAfterLastRowAchieve c;
    bool reverse;
  };
  using T = CheckersRuleType;
  const Want want[] = {
      {T::Custom, DiagonalMoves::NoDiagonalMoves, Beating::RequiredBeatAnything,
       SimpleCheckersBackBeating::CanNotBeatBack, ContinueBeatAfterLastRowAchieve::CanNotBeat,
       false},
      {T::American, DiagonalMoves::NoDiagonalMoves, Beating::RequiredBeatAnything,
       SimpleCheckersBackBeating::CanNotBeatBack, ContinueBeatAfterLastRowAchieve::CanNotBeat,
       false},
      {T::Russian, DiagonalMoves::DiagonalMoves, Beating::RequiredBeatAnything,
       SimpleCheckersBackBeating::CanBeatBack,
       ContinueBeatAfterLastRowAchieve::CanBeatLikeCrownedChecker, false},
      {T::Brazilian, DiagonalMoves::DiagonalMoves, Beating::RequiredBeatMaximum,
       SimpleCheckersBackBeating::CanBeatBack,
       ContinueBeatAfterLastRowAchieve::CanBeatLikeSimpleChecker, false},
      {T::Portuguese, DiagonalMoves::DiagonalMoves, Beating::RequiredBeatMaximum,
       SimpleCheckersBackBeating::CanNotBeatBack, ContinueBeatAfterLastRowAchieve::CanNotBeat,
       true},
  };
  for (std::size_t i = 0; i < rules.size(); ++i) {
    const CheckersRule& r = *rules[i];
    EXPECT_EQ(r.Type, want[i].type);
    EXPECT_EQ(r.Options.DiagonalMoveRule, want[i].d) << r.Label;
    EXPECT_EQ(r.Options.BeatingRule, want[i].b) << r.Label;
    EXPECT_EQ(r.Options.BackBeatingRule, want[i].bb) << r.Label;
    EXPECT_EQ(r.Options.ContinueBeatingLastRowRule, want[i].c) << r.Label;
    EXPECT_EQ(r.Options.IsReverseBoard, want[i].reverse) << r.Label;
    EXPECT_FALSE(r.Label.empty());
    EXPECT_FALSE(r.Info.empty());
    EXPECT_FALSE(r.Preview.empty());
  }
}

TEST(RulesAssets, AMissingOrBadRuleFileIsLoggedAndSkipped) {
  namespace fs = std::filesystem;
  fs::path root = fs::temp_directory_path() / ("rules_assets_" + std::to_string(::getpid()));
  fs::create_directories(root / "rules");
  auto write = [&](const char* name, const char* text) {
    std::ofstream(root / "rules" / name) << text;
  };
  write("good.json",
        R"({"Type":2,"Label":"R","Info":"i","Preview":"p","Options":{"IsReverseBoard":false,
      "DiagonalMoveRule":1,"BeatingRule":2,"BackBeatingRule":0,"ContinueBeatingLastRowRule":2}})");
  write("broken.json", R"({"Type":2,"Label":)");
  write("unknown_value.json", R"({"Type":1,"Options":{"DiagonalMoveRule":7,"BeatingRule":2,
      "BackBeatingRule":0,"ContinueBeatingLastRowRule":0}})");
  write("unset_option.json", R"({"Type":1,"Options":{"DiagonalMoveRule":0}})");
  engine::Resources::SetRoot(root.string());
  engine::LogCapture log;
  std::vector<CheckersRulePtr> rules = CheckersRuleAsset::LoadAll();
  CheckersRulePtr missing = CheckersRuleAsset::Load("rules/absent.json");
  engine::Resources::SetRoot("");
  fs::remove_all(root);

  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules[0]->Type, CheckersRuleType::Russian);
  EXPECT_EQ(missing, nullptr);
  for (const char* name :
       {"broken.json", "unknown_value.json", "unset_option.json", "absent.json"}) {
    EXPECT_TRUE(std::any_of(log.Entries().begin(), log.Entries().end(),
                            [&](const engine::LogEntry& e) {
                              return e.Level == engine::LogLevel::Error &&
                                     e.Message.find(name) != std::string::npos &&
                                     e.Message.find("skipped") != std::string::npos;
                            }))
        << name;
  }
}
