#include <gtest/gtest.h>

#include "tests/unit/rules_fakes.h"

using namespace rules_test;

namespace {

using D = PosDirection;
using LR = ContinueBeatAfterLastRowAchieve;

CheckersRulePtr Rule(SimpleCheckersBackBeating back, LR lastRow = LR::CanNotBeat,
                     DiagonalMoves diagonal = DiagonalMoves::NoDiagonalMoves) {
  return MakeRule(diagonal, Beating::RequiredBeatAnything, back, lastRow);
}

struct CaptureCase {
  const char* name;
  const char* position;
  CheckersRulePtr rule;
  const char* piece;
  bool uncrown;  // set-up crowns men on their last row; some cases need the man itself
  D dir;
  CheckerColor colorForCheck;
  const char* captured;  // square of the piece taken, or "" for no capture
};

}  // namespace

TEST(RulesCaptureDetection, ACaptureNeedsAnEnemyPieceWithAnEmptySquareBehindIt) {
  const auto noBack = SimpleCheckersBackBeating::CanNotBeatBack;
  const auto back = SimpleCheckersBackBeating::CanBeatBack;
  const CaptureCase cases[] = {
      {"forward over an adjacent enemy", "W:Wc3:Bd4", Rule(noBack), "c3", false, D::UpRight,
       CheckerColor::White, "d4"},
      {"the square behind is off the board", "W:Wg6:Bh7", Rule(noBack), "g6", false, D::UpRight,
       CheckerColor::White, ""},
      {"the square behind is taken", "W:Wc3,e5:Bd4", Rule(noBack), "c3", false, D::UpRight,
       CheckerColor::White, ""},
      {"backward without back-capturing", "W:Wd4:Bc3", Rule(noBack), "d4", false, D::BottomLeft,
       CheckerColor::White, ""},
      {"backward with back-capturing", "W:Wd4:Bc3", Rule(back), "d4", false, D::BottomLeft,
       CheckerColor::White, "c3"},
      {"an uncrowned man on its last row captures backward as a man", "W:Wd8:Bc7",
       Rule(noBack, LR::CanBeatLikeSimpleChecker), "d8", true, D::BottomLeft, CheckerColor::White,
       "c7"},
      {"not when it is crowned at once", "W:Wd8:Bc7", Rule(noBack, LR::CanBeatLikeCrownedChecker),
       "d8", true, D::BottomLeft, CheckerColor::White, ""},
      {"nor when the move ends there", "W:Wd8:Bc7", Rule(noBack, LR::CanNotBeat), "d8", true,
       D::BottomLeft, CheckerColor::White, ""},
      {"a long king from a distance", "W:WKa1:Be5",
       Rule(noBack, LR::CanNotBeat, DiagonalMoves::DiagonalMoves), "a1", false, D::UpRight,
       CheckerColor::White, "e5"},
      {"a long king behind an own piece", "W:WKa1,c3:Be5",
       Rule(noBack, LR::CanNotBeat, DiagonalMoves::DiagonalMoves), "a1", false, D::UpRight,
       CheckerColor::White, ""},
      {"two enemy pieces side by side", "W:WKa1:Bd4,e5",
       Rule(noBack, LR::CanNotBeat, DiagonalMoves::DiagonalMoves), "a1", false, D::UpRight,
       CheckerColor::White, ""},
      {"a piece asked about for the other colour", "B:Wc3:Bd4", Rule(noBack), "d4", false,
       D::BottomLeft, CheckerColor::White, ""},
      {"a black man captures downward", "B:Wc3:Bd4", Rule(noBack), "d4", false, D::BottomLeft,
       CheckerColor::Black, "c3"},
  };
  for (const CaptureCase& c : cases) {
    auto core = CoreOn(c.position, c.rule);
    if (c.uncrown) core->GetChecker(Piece(c.piece))->IsSuperChecker = false;
    CheckerPtr piece = core->GetChecker(Piece(c.piece));
    bool longReach = piece->IsSuperChecker && c.rule->Options.IsLongMoveAllow();
    CheckerBooleanResult r =
        core->CheckBeatCheckerInDirection(piece->Id, longReach, c.dir, c.colorForCheck);
    std::string captured = c.captured;
    EXPECT_EQ(r.Value, !captured.empty()) << c.name;
    if (captured.empty()) {
      EXPECT_EQ(r.CapturedChecker, nullptr) << c.name;
    } else {
      ASSERT_NE(r.CapturedChecker, nullptr) << c.name;
      EXPECT_EQ(r.CapturedChecker->Id, Piece(captured)) << c.name;
    }
  }
}

TEST(RulesCaptureDetection, TheCapturingPiecesOfASideAreListedInTableOrder) {
  // White is laid out in the order written, so the table order is not the square order.
  auto core = CoreOn("W:Wf2,e1,a3,c3:Bb4,d4,g3", American());
  EXPECT_EQ(core->FindBeatCheckersIds(CheckerColor::White),
            (std::vector<int>{Piece("f2"), Piece("a3"), Piece("c3")}));
  EXPECT_TRUE(core->IsCanCheckerBeatOtherCheckers(Piece("c3")));
  EXPECT_FALSE(core->IsCanCheckerBeatOtherCheckers(Piece("e1")));
}

TEST(RulesCaptureDetection, ThreatsAreListedPerDirectionAndOnlyForTheChosenPieceWhenThereIsOne) {
  auto core = CoreOn("W:Wa1,Kd4:Bc5,e5,b2,h8", American());
  std::vector<CheckerPtr> all = core->GetCapturedCheckerInAllDirections(CheckerColor::White);
  std::vector<int> ids;
  for (const CheckerPtr& c : all) ids.push_back(c->Id);
  EXPECT_EQ(ids,
            (std::vector<int>{Piece("b2"), Piece("e5"), Piece("c5")}));  // a1 first in the table
  core->SetCurrentChecker(Piece("a1"));
  ASSERT_EQ(core->GetCapturedCheckerInAllDirections(CheckerColor::White).size(), 1u);
  EXPECT_TRUE(core->GetCapturedCheckerInAllDirections(CheckerColor::Black).empty());
}

TEST(RulesCaptureDetection,
     TryingAPieceOnASquareAnswersWhetherWhiteCouldTakeItThereAndRestoresTheBoard) {
  auto core = CoreOn("B:Wc3,g1:Bf6,h8", American());
  CheckerPtr piece = core->GetChecker(Piece("f6"));
  std::vector<CheckerPtr> before;
  for (const auto& [id, square] : core->SquaresData()) before.push_back(square->Checker);

  EXPECT_TRUE(core->CheckCheckerForBeatInSquare(piece, Sq("d4")));   // c3 takes it, e5 is empty
  EXPECT_FALSE(core->CheckCheckerForBeatInSquare(piece, Sq("e5")));  // nothing touches e5
  EXPECT_TRUE(core->CheckCheckerForBeatInSquare(piece, Sq("h2")) ==
              false);  // g1 jumps off the board

  std::size_t i = 0;
  for (const auto& [id, square] : core->SquaresData())
    EXPECT_EQ(square->Checker, before[i++]) << id;
  EXPECT_EQ(piece->Square, core->GetSquare(Sq("f6")));
}
