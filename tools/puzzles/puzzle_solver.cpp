#include "tools/puzzles/puzzle_solver.h"

#include "src/rules/complete_moves.h"

namespace Checkers {

// Records how the game ended; the solver's rules engine plays both sides by hand.
class PuzzleSolver::ResultSink : public IGameControl {
 public:
  GameResult Result = GameResult::None;
  GameMode CurrentGameMode() const override { return GameMode::PlayerVsPlayer; }
  bool IsContinue() const override { return false; }
  void IsContinue(bool) override {}
  void ChangeGameResult(GameResult result) override { Result = result; }
};

std::shared_ptr<Core> PuzzleSolver::SetUp(const Puzzle& puzzle) {
  _result = std::make_shared<ResultSink>();
  CoreCollaborators collaborators;
  collaborators.Game = _result.get();
  auto core = std::make_shared<Core>(collaborators);
  core->GameRule = _rule;
  core->FirstTurnPlayer(CheckerColor::White);
  core->PrepareBoard(UserColor::White, true, std::make_shared<Puzzle>(puzzle));
  core->FindAvailableSquaresForColor();
  return core;
}

bool PuzzleSolver::IsWon() const { return _result && _result->Result == GameResult::Won; }

std::optional<int> PuzzleSolver::ForcedWin(const Puzzle& puzzle, int maxSteps) {
  for (int steps = 1; steps <= maxSteps; ++steps) {
    auto core = SetUp(puzzle);
    if (core->GameEnd) return std::nullopt;
    if (WhiteWins(*core, steps)) return steps;
  }
  return std::nullopt;
}

int PuzzleSolver::FirstMoves(const Puzzle& puzzle) {
  auto core = SetUp(puzzle);
  int count = 0;
  ForEachCompleteMove(*core, [&](const CompleteMove&) { return ++count, true; });
  return count;
}

int PuzzleSolver::WinningFirstMoves(const Puzzle& puzzle, int steps) {
  auto core = SetUp(puzzle);
  int count = 0;
  ForEachCompleteMove(*core, [&](const CompleteMove& move) {
    count += WonAfterWhiteMove(*core, steps, static_cast<int>(move.Landings.size()));
    return true;
  });
  return count;
}

bool PuzzleSolver::WhiteWins(Core& core, int stepsLeft) {
  if (stepsLeft <= 0) return false;
  ++_positions;
  // Stops at the first winning move.
  return !ForEachCompleteMove(core, [&](const CompleteMove& move) {
    return !WonAfterWhiteMove(core, stepsLeft, static_cast<int>(move.Landings.size()));
  });
}

bool PuzzleSolver::WonAfterWhiteMove(Core& core, int stepsLeft, int used) {
  if (used > stepsLeft) return false;
  const GameResult before = _result->Result;
  bool won;
  if (core.GameEnd) {
    won = _result->Result == GameResult::Won;
  } else {
    won = stepsLeft > used && BlackCannotEscape(core, stepsLeft - used);
  }
  _result->Result = before;
  return won;
}

bool PuzzleSolver::BlackCannotEscape(Core& core, int stepsLeft) {
  // Stops at the first move that escapes.
  return ForEachCompleteMove(core, [&](const CompleteMove&) {
    const GameResult before = _result->Result;
    const bool loses =
        core.GameEnd ? _result->Result == GameResult::Won : WhiteWins(core, stepsLeft);
    _result->Result = before;
    return loses;
  });
}

}  // namespace Checkers
