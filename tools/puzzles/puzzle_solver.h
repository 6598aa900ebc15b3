#pragma once
// Proves puzzles: whether White, moving first, wins against every defence within a number of
// its own steps (each step of a capture chain counts one, as the game counts a puzzle's
// moves). Plays through the rules engine itself, trying steps and taking them back with its
// state snapshots.
#include <memory>
#include <optional>

#include "src/rules/core.h"

namespace Checkers {

class PuzzleSolver {
 public:
  PuzzleSolver(CheckersRulePtr rule) : _rule(std::move(rule)) {}

  // The fewest White steps that force a win, if it is at most `maxSteps`.
  std::optional<int> ForcedWin(const Puzzle& puzzle, int maxSteps);
  // How many different first steps of White lead to a forced win within `steps`.
  int WinningFirstSteps(const Puzzle& puzzle, int steps);
  int FirstSteps(const Puzzle& puzzle);

 private:
  class ResultSink;
  std::shared_ptr<Core> SetUp(const Puzzle& puzzle);
  bool WhiteWins(Core& core, int stepsLeft);
  bool WhiteStepWins(Core& core, int pieceId, int squareId, int stepsLeft);
  bool BlackCannotEscape(Core& core, int stepsLeft);
  bool BlackStepLoses(Core& core, int pieceId, int squareId, int stepsLeft);

  CheckersRulePtr _rule;
  std::shared_ptr<ResultSink> _result;
};

}  // namespace Checkers
