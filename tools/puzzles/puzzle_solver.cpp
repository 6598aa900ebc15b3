#include "tools/puzzles/puzzle_solver.h"

#include <vector>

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

namespace {

std::vector<int> DistinctOffered(const Core& core) {
  std::vector<int> ids;
  for (const SquarePtr& s : core.AllAvailableSquares()) {
    bool seen = false;
    for (int id : ids) seen = seen || id == s->Id;
    if (!seen) ids.push_back(s->Id);
  }
  return ids;
}

std::vector<int> Movers(const Core& core, CheckerColor side) {
  std::vector<int> ids;
  for (const auto& [id, checker] : core.CheckersData()) {
    if (checker->Color == side && !checker->IsBeat) ids.push_back(id);
  }
  return ids;
}

}  // namespace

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

std::optional<int> PuzzleSolver::ForcedWin(const Puzzle& puzzle, int maxSteps) {
  for (int steps = 1; steps <= maxSteps; ++steps) {
    auto core = SetUp(puzzle);
    if (core->GameEnd) return std::nullopt;
    if (WhiteWins(*core, steps)) return steps;
  }
  return std::nullopt;
}

int PuzzleSolver::FirstSteps(const Puzzle& puzzle) {
  auto core = SetUp(puzzle);
  int count = 0;
  for (int id : Movers(*core, CheckerColor::White)) {
    core->FindAvailableSquares(id, false);
    count += static_cast<int>(DistinctOffered(*core).size());
  }
  return count;
}

int PuzzleSolver::WinningFirstSteps(const Puzzle& puzzle, int steps) {
  auto core = SetUp(puzzle);
  int count = 0;
  for (int id : Movers(*core, CheckerColor::White)) {
    core->FindAvailableSquares(id, false);
    for (int square : DistinctOffered(*core)) {
      core->FindAvailableSquares(id, false);
      if (WhiteStepWins(*core, id, square, steps)) ++count;
    }
  }
  return count;
}

bool PuzzleSolver::WhiteWins(Core& core, int stepsLeft) {
  if (stepsLeft <= 0) return false;
  for (int id : Movers(core, CheckerColor::White)) {
    core.FindAvailableSquares(id, false);
    for (int square : DistinctOffered(core)) {
      core.FindAvailableSquares(id, false);
      if (WhiteStepWins(core, id, square, stepsLeft)) return true;
    }
  }
  return false;
}

bool PuzzleSolver::WhiteStepWins(Core& core, int pieceId, int squareId, int stepsLeft) {
  Core::PositionState saved;
  core.SaveState(saved);
  const GameResult before = _result->Result;
  core.SetCurrentChecker(pieceId);
  core.TryToMoveChecker(squareId, pieceId);
  bool wins;
  if (core.GameEnd) {
    wins = _result->Result == GameResult::Won;
  } else if (core.IsBeatProcessActive && core.CurrentMoveColor() == CheckerColor::White) {
    // The chain goes on with the same piece; every landing square is a further step.
    wins = false;
    if (stepsLeft > 1) {
      for (int landing : DistinctOffered(core)) {
        if (WhiteStepWins(core, pieceId, landing, stepsLeft - 1)) {
          wins = true;
          break;
        }
      }
    }
  } else {
    wins = stepsLeft > 1 && BlackCannotEscape(core, stepsLeft - 1);
  }
  core.RestoreState(saved);
  _result->Result = before;
  return wins;
}

bool PuzzleSolver::BlackCannotEscape(Core& core, int stepsLeft) {
  bool anyMove = false;
  for (int id : Movers(core, CheckerColor::Black)) {
    core.FindAvailableSquares(id, false);
    for (int square : DistinctOffered(core)) {
      anyMove = true;
      core.FindAvailableSquares(id, false);
      if (!BlackStepLoses(core, id, square, stepsLeft)) return false;
    }
  }
  // Without a move Black has already lost; the rules engine ends such games itself.
  return anyMove || core.GameEnd;
}

bool PuzzleSolver::BlackStepLoses(Core& core, int pieceId, int squareId, int stepsLeft) {
  Core::PositionState saved;
  core.SaveState(saved);
  const GameResult before = _result->Result;
  core.SetCurrentChecker(pieceId);
  core.TryToMoveChecker(squareId, pieceId);
  bool loses;
  if (core.GameEnd) {
    loses = _result->Result == GameResult::Won;
  } else if (core.IsBeatProcessActive && core.CurrentMoveColor() == CheckerColor::Black) {
    loses = true;
    for (int landing : DistinctOffered(core)) {
      if (!BlackStepLoses(core, pieceId, landing, stepsLeft)) {
        loses = false;
        break;
      }
    }
  } else {
    loses = WhiteWins(core, stepsLeft);
  }
  core.RestoreState(saved);
  _result->Result = before;
  return loses;
}

}  // namespace Checkers
