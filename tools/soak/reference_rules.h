#pragma once
// The rules of the game written a second time, from the rule options alone and on a plain
// value position, so the soak can judge the rules engine by something that shares none of its
// code: which steps are legal, where each leads, when a capture chain goes on and when the game
// is over. Every complete move is expanded in one place (ForEachCompleteMove).
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "src/rules/checker_color.h"
#include "src/rules/checkers_rule_options.h"

namespace soak {

using Checkers::CheckerColor;

struct RuleOptions {
  bool LongKings = false;              // crowned pieces move and capture any distance
  bool KingStopsAfterCapture = false;  // a crowned piece's chain ends after one capture
  bool CaptureRequired = true;
  bool LongestCapture = false;  // only the chains that take the most pieces are legal
  bool MenCaptureBack = false;
  Checkers::ContinueBeatAfterLastRowAchieve LastRow =
      Checkers::ContinueBeatAfterLastRowAchieve::CanNotBeat;

  // `longestCapture` says whether RequiredBeatMaximum is held to the longest chain.
  static RuleOptions From(const Checkers::CheckersRuleOptions& options, bool longestCapture);
};

struct Piece {
  int Id = 0;  // 0: the square is empty
  CheckerColor Color = CheckerColor::White;
  bool King = false;
  bool operator==(const Piece&) const = default;
};

// Squares are numbered as the rules engine numbers them: X + 8 * Y, White moving up in Y.
struct Position {
  std::array<Piece, 64> Squares{};
  CheckerColor ToMove = CheckerColor::White;
  int ChainSquare = -1;  // where the piece stands whose capture chain goes on, or -1
  bool operator==(const Position&) const = default;
};

struct Step {
  int From = 0;
  int To = 0;
  int Captured = -1;  // the square of the piece taken, or -1 for a plain step
};

enum class Outcome { None, WhiteWins, BlackWins };

// The steps the side to move may take now: a chain's next captures, or the first steps of
// the complete moves the rules allow.
std::vector<Step> LegalSteps(const Position& position, const RuleOptions& rules);
// The squares a piece standing on `square` may be moved to now.
std::vector<int> LegalTargets(const Position& position, const RuleOptions& rules, int square);
// Carries a step out: the capture, the move, crowning, and whether the chain goes on or the
// turn passes. The step must be one the piece can make.
Position After(const Position& position, const RuleOptions& rules, const Step& step);
// A side loses when it has no piece left, or when it is to move and has no legal step.
Outcome GameOutcome(const Position& position, const RuleOptions& rules);
// The side not to move has no step of its own (the end an older rule declared at once).
bool IsWaitingSideBlocked(const Position& position, const RuleOptions& rules);

// Calls `visit` with every complete move from `position` (a whole capture chain, or a plain
// step), each as its steps and the position it leaves, taking compulsion into account but not
// the longest-capture rule (which is decided from what this expands).
void ForEachCompleteMove(
    const Position& position, const RuleOptions& rules,
    const std::function<void(const std::vector<Step>&, const Position&)>& visit);

std::string SquareName(int square);
// "W: c3 Kd4 / B: f6 (Black to move, chain at d4)" for reports.
std::string Describe(const Position& position);

}  // namespace soak
