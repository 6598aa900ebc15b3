// The one expansion of complete moves, and the position state it tries and takes back with.
#include <gtest/gtest.h>

#include "src/rules/complete_moves.h"
#include "tests/unit/rules_fakes.h"

using namespace rules_test;

namespace {

std::vector<std::string> Moves(Core& core) {
  std::vector<std::string> names;
  ForEachCompleteMove(core, [&](const CompleteMove& move) {
    names.push_back(move.Name());
    return true;
  });
  return names;
}

std::string Board(const Core& core) {
  std::string s;
  for (const auto& [id, checker] : core.CheckersData()) {
    s += std::to_string(id) +
         (checker->IsBeat           ? "x"
          : checker->IsSuperChecker ? "K"
                                    : "") +
         "@" + std::to_string(checker->Square->Id) + " ";
  }
  return s;
}

}  // namespace

TEST(RulesCompleteMoves, EachWholeChainIsOneMoveAndThePositionIsBackAfterwards) {
  struct Case {
    const char* position;
    CheckersRulePtr rule;
    std::vector<std::string> moves;
  };
  const Case cases[] = {
      {"W:Wc3:Bh8", American(), {"c3-b4", "c3-d4"}},
      {"W:Wa1:Bb2,d4,f6,h8", American(), {"a1xc3xe5xg7"}},
      // Both ways round the square are different moves.
      {"W:Wc1:Bb2,b4,d4,d2,h8", Russian(), {"c1xe3xc5xa3xc1", "c1xa3xc5xe3xc1"}},
      {"W:WKa1:Bc3,h8", Russian(), {"a1xd4", "a1xe5", "a1xf6", "a1xg7"}},
  };
  for (const Case& c : cases) {
    auto core = CoreOn(c.position, c.rule);
    const std::string before = Board(*core);
    EXPECT_EQ(Moves(*core), c.moves) << c.position;
    EXPECT_EQ(Board(*core), before) << c.position;
    EXPECT_EQ(core->CurrentMoveColor(), CheckerColor::White) << c.position;
  }
}

TEST(RulesCompleteMoves, TheVisitorSeesThePositionAfterTheMoveAndMayStopEarly) {
  auto core = CoreOn("W:Wa1:Bb2,d4,f6,h8", American());
  std::string after;
  ForEachCompleteMove(*core, [&](const CompleteMove& move) {
    EXPECT_EQ(move.CheckerId, Piece("a1"));
    EXPECT_EQ(move.FromSquareId, Sq("a1"));
    EXPECT_TRUE(move.IsCapture);
    EXPECT_EQ(core->CurrentMoveColor(), CheckerColor::Black);
    after = Board(*core);
    return true;
  });
  EXPECT_NE(after.find(std::to_string(Piece("a1")) + "@" + std::to_string(Sq("g7"))),
            std::string::npos);
  int seen = 0;
  auto opening = CoreOn("W:Wa3,c3,e3,g3:Bh8", American());
  EXPECT_FALSE(ForEachCompleteMove(*opening, [&](const CompleteMove&) { return ++seen < 2; }));
  EXPECT_EQ(seen, 2);
  EXPECT_EQ(Board(*opening), Board(*CoreOn("W:Wa3,c3,e3,g3:Bh8", American())));
}

TEST(RulesCompleteMoves, AGameThatHasEndedHasNoMoves) {
  auto core = CoreOn("W:Wa1:Bb2,c3", American());
  core->FindAvailableSquaresForColor();
  ASSERT_TRUE(core->GameEnd);
  EXPECT_TRUE(Moves(*core).empty());
}

TEST(RulesPositionState, RestoringBringsBackEveryTurnFlag) {
  auto core = CoreOn("W:Wc3:Bh8", American());
  core->IsAiMove = true;
  core->IsUserMove = true;
  core->IsBeatProcessActive = true;
  core->IsCheckerBeatOtherCheckers = true;
  core->GameEnd = true;
  core->IsUserMadeFirstMove = true;
  core->IsNeedRepeatMoveByAI = true;
  core->PassedMoves = 4;
  Core::PositionState saved;
  core->SaveState(saved);
  static_cast<TurnFlags&>(*core) = TurnFlags{};
  core->PassedMoves = 0;
  core->RestoreState(saved);
  EXPECT_TRUE(core->IsAiMove);
  EXPECT_TRUE(core->IsUserMove);
  EXPECT_TRUE(core->IsBeatProcessActive);
  EXPECT_TRUE(core->IsCheckerBeatOtherCheckers);
  EXPECT_TRUE(core->GameEnd);
  EXPECT_TRUE(core->IsUserMadeFirstMove);
  EXPECT_TRUE(core->IsNeedRepeatMoveByAI);
  EXPECT_EQ(core->PassedMoves, 4);
}
