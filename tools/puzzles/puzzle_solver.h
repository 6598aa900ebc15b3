#pragma once
// Proves puzzles: whether White, moving first, wins against every defence within a number of
// its own steps (each step of a capture chain counts one, as the game counts a puzzle's
// moves). Plays through the rules engine itself, move by complete move.
#include <memory>
#include <optional>

#include "src/rules/complete_moves.h"
#include "src/rules/core.h"

namespace Checkers {

class PuzzleSolver {
 public:
  PuzzleSolver(CheckersRulePtr rule) : _rule(std::move(rule)) {}

  // The fewest White steps that force a win, if it is at most `maxSteps`.
  std::optional<int> ForcedWin(const Puzzle& puzzle, int maxSteps);
  // How many of White's first moves lead to a forced win within `steps`.
  int WinningFirstMoves(const Puzzle& puzzle, int steps);
  int FirstMoves(const Puzzle& puzzle);
  // The puzzle's start, White to move, for expanding its moves by hand.
  std::shared_ptr<Core> Position(const Puzzle& puzzle) { return SetUp(puzzle); }
  // Called with `core` standing after White's `move` (inside ForEachCompleteMove): the win is
  // forced within `stepsLeft` steps counted from before the move.
  bool WinsAfter(Core& core, int stepsLeft, const CompleteMove& move) {
    return WonAfterWhiteMove(core, stepsLeft, static_cast<int>(move.Landings.size()));
  }
  // Whether the game on the last set-up Core ended in White's win.
  bool IsWon() const;
  // White positions whose moves were expanded, over the solver's life.
  long long PositionsSearched() const { return _positions; }

 private:
  class ResultSink;
  std::shared_ptr<Core> SetUp(const Puzzle& puzzle);
  // White, to move with `stepsLeft` steps, forces a win.
  bool WhiteWins(Core& core, int stepsLeft);
  // The position after a White move that took `used` of `stepsLeft` steps is won.
  bool WonAfterWhiteMove(Core& core, int stepsLeft, int used);
  // Black, to move, cannot avoid losing within White's `stepsLeft` steps.
  bool BlackCannotEscape(Core& core, int stepsLeft);

  CheckersRulePtr _rule;
  std::shared_ptr<ResultSink> _result;
  long long _positions = 0;
};

}  // namespace Checkers
