// The soak's second reading of the rules must agree with published move counts and with the
// rule options' corner cases before it can judge the rules engine.
#include "tools/soak/reference_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>

namespace soak {
namespace {

using Checkers::Beating;
using Checkers::CheckersRuleOptions;
using Checkers::ContinueBeatAfterLastRowAchieve;
using Checkers::DiagonalMoves;
using Checkers::SimpleCheckersBackBeating;

CheckersRuleOptions Options(DiagonalMoves d, Beating b, SimpleCheckersBackBeating bb,
                            ContinueBeatAfterLastRowAchieve c) {
  CheckersRuleOptions o;
  o.DiagonalMoveRule = d;
  o.BeatingRule = b;
  o.BackBeatingRule = bb;
  o.ContinueBeatingLastRowRule = c;
  return o;
}

Position Start() {
  Position p;
  for (int square = 0; square < 64; ++square) {
    const int y = square / 8;
    if ((square % 8 + y) % 2 != 0 || (y > 2 && y < 5)) continue;
    p.Squares[static_cast<std::size_t>(square)] = {
        square + 1, y <= 2 ? CheckerColor::White : CheckerColor::Black, false};
  }
  return p;
}

// Squares by name: "c3" is X 2, Y 2.
int At(const char* name) { return (name[0] - 'a') + 8 * (name[1] - '1'); }

Position Place(CheckerColor toMove, std::initializer_list<const char*> white,
               std::initializer_list<const char*> black,
               std::initializer_list<const char*> kings = {}) {
  Position p;
  p.ToMove = toMove;
  int id = 1;
  for (const char* s : white)
    p.Squares[static_cast<std::size_t>(At(s))] = {id++, CheckerColor::White, false};
  for (const char* s : black)
    p.Squares[static_cast<std::size_t>(At(s))] = {id++, CheckerColor::Black, false};
  for (const char* s : kings) p.Squares[static_cast<std::size_t>(At(s))].King = true;
  return p;
}

std::uint64_t Perft(const Position& position, const RuleOptions& rules, int depth) {
  if (depth == 0) return 1;
  if (GameOutcome(position, rules) != Outcome::None) return 0;
  std::uint64_t nodes = 0;
  ForEachCompleteMove(position, rules, [&](const std::vector<Step>&, const Position& after) {
    nodes += Perft(after, rules, depth - 1);
  });
  return nodes;
}

TEST(SoakReferenceRules, CountsThePublishedAmericanMovesAndTheRussianOnes) {
  const RuleOptions american =
      RuleOptions::From(Options(DiagonalMoves::NoDiagonalMoves, Beating::RequiredBeatAnything,
                                SimpleCheckersBackBeating::CanNotBeatBack,
                                ContinueBeatAfterLastRowAchieve::CanNotBeat),
                        true);
  const std::uint64_t published[] = {7, 49, 302, 1469, 7361, 36768};
  for (int depth = 1; depth <= 6; ++depth)
    EXPECT_EQ(Perft(Start(), american, depth), published[depth - 1]) << depth;
  const RuleOptions russian =
      RuleOptions::From(Options(DiagonalMoves::DiagonalMoves, Beating::RequiredBeatAnything,
                                SimpleCheckersBackBeating::CanBeatBack,
                                ContinueBeatAfterLastRowAchieve::CanBeatLikeCrownedChecker),
                        true);
  EXPECT_EQ(Perft(Start(), russian, 5), 7482u);
}

TEST(SoakReferenceRules, AManPassingItsLastRowInAChainGoesOnUncrownedOnlyWhereTheRuleSaysSo) {
  // c6xe8 reaches the last row; from there e8xg6 would take f7.
  const Position q = Place(CheckerColor::White, {"c6"}, {"d7", "f7", "a1"});
  const Step take{At("c6"), At("e8"), At("d7")};
  const auto after = [&](ContinueBeatAfterLastRowAchieve c) {
    return After(
        q,
        RuleOptions::From(Options(DiagonalMoves::DiagonalMoves, Beating::RequiredBeatAnything,
                                  SimpleCheckersBackBeating::CanBeatBack, c),
                          true),
        take);
  };
  const Position simple = after(ContinueBeatAfterLastRowAchieve::CanBeatLikeSimpleChecker);
  EXPECT_EQ(simple.ChainSquare, At("e8"));
  EXPECT_FALSE(simple.Squares[static_cast<std::size_t>(At("e8"))].King);
  const Position crowned = after(ContinueBeatAfterLastRowAchieve::CanBeatLikeCrownedChecker);
  EXPECT_EQ(crowned.ChainSquare, At("e8"));
  EXPECT_TRUE(crowned.Squares[static_cast<std::size_t>(At("e8"))].King);
  const Position stops = after(ContinueBeatAfterLastRowAchieve::CanNotBeat);
  EXPECT_EQ(stops.ChainSquare, -1);
  EXPECT_EQ(stops.ToMove, CheckerColor::Black);
  EXPECT_TRUE(stops.Squares[static_cast<std::size_t>(At("e8"))].King);
}

TEST(SoakReferenceRules, TheLongestCaptureRuleOffersOnlyTheChainsThatTakeTheMost) {
  // a1xb2 takes one piece; g1xf2xf4 takes two and is the only legal capture.
  const Position p = Place(CheckerColor::White, {"a1", "g1"}, {"b2", "f2", "f4", "h8"});
  const auto options =
      Options(DiagonalMoves::DiagonalMoves, Beating::RequiredBeatMaximum,
              SimpleCheckersBackBeating::CanBeatBack, ContinueBeatAfterLastRowAchieve::CanNotBeat);
  EXPECT_EQ(LegalTargets(p, RuleOptions::From(options, true), At("a1")), std::vector<int>{});
  EXPECT_EQ(LegalTargets(p, RuleOptions::From(options, true), At("g1")),
            std::vector<int>{At("e3")});
  EXPECT_EQ(LegalTargets(p, RuleOptions::From(options, false), At("a1")),
            std::vector<int>{At("c3")});
}

TEST(SoakReferenceRules, OnlyTheSideToMoveLosesForWantOfAMove) {
  const RuleOptions american =
      RuleOptions::From(Options(DiagonalMoves::NoDiagonalMoves, Beating::RequiredBeatAnything,
                                SimpleCheckersBackBeating::CanNotBeatBack,
                                ContinueBeatAfterLastRowAchieve::CanNotBeat),
                        true);
  // White g1 to move; Black h2 is blocked by it but is not to move.
  const Position p = Place(CheckerColor::White, {"g1"}, {"h2"});
  EXPECT_EQ(GameOutcome(p, american), Outcome::None);
  EXPECT_TRUE(IsWaitingSideBlocked(p, american));
  Position blocked = p;
  blocked.ToMove = CheckerColor::Black;
  EXPECT_EQ(GameOutcome(blocked, american), Outcome::WhiteWins);
}

}  // namespace
}  // namespace soak
