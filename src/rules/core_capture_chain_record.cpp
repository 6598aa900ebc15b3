// Core: the capture-chain record written under RequiredBeatMaximum. It follows the chains the
// chosen piece could make and logs them; nothing in play reads the result.
#include <algorithm>

#include "engine/core/log.h"
#include "src/rules/core.h"

namespace Checkers {

namespace {

// Puts the piece on a simulated square for one step of the search and takes the piece it
// jumps off the board, so deeper steps neither see it again nor capture it twice. Everything
// is put back when the step is left, before the search returns.
class SimulatedStep {
 public:
  SimulatedStep(const CheckerPtr& piece, const SquarePtr& landing, const SquarePtr& jumped)
      : _piece(piece), _from(piece->Square), _landing(landing), _landingOccupant(landing->Checker) {
    if (jumped && jumped->HasChecker() && jumped->Checker->Color != piece->Color) {
      _jumped = jumped;
      _jumpedPiece = jumped->Checker;
      jumped->Checker = nullptr;
    }
    _pieceWasOnFrom = _from && _from->Checker == piece;
    if (_pieceWasOnFrom) _from->Checker = nullptr;
    _landing->Checker = piece;
    piece->Square = landing;
  }
  ~SimulatedStep() {
    _landing->Checker = _landingOccupant;
    _piece->Square = _from;
    if (_pieceWasOnFrom) _from->Checker = _piece;
    if (_jumped) _jumped->Checker = _jumpedPiece;
  }
  SimulatedStep(const SimulatedStep&) = delete;
  SimulatedStep& operator=(const SimulatedStep&) = delete;

 private:
  CheckerPtr _piece;
  SquarePtr _from;
  SquarePtr _landing;
  CheckerPtr _landingOccupant;
  SquarePtr _jumped;
  CheckerPtr _jumpedPiece;
  bool _pieceWasOnFrom = false;
};

}  // namespace

engine::Routine Core::SimulateCheckerMaximumBeatProcess(int checkerId,
                                                        std::vector<SquarePtr> availableSquares) {
  CheckerPtr piece = GetChecker(checkerId);
  if (!piece || !piece->Square) co_return;
  BeatPoses poses;
  int simulationId = 0;
  int stepCounter = 0;
  poses.AddSimulations(
      GetSimulationPoses(poses, simulationId, stepCounter, piece, availableSquares));
  co_await engine::WaitForSeconds(1.0);
  std::reverse(poses.SimulatedPoses.begin(), poses.SimulatedPoses.end());
  std::stable_sort(poses.SimulatedPoses.begin(), poses.SimulatedPoses.end(),
                   [](const BeatSimulation& a, const BeatSimulation& b) { return a.Id < b.Id; });
}

std::vector<BeatSimulation> Core::GetSimulationPoses(
    BeatPoses& poses, int& simulationId, int& numberOfMoveInSequence, const CheckerPtr& checker,
    const std::vector<SquarePtr>& availableSquares) {
  std::vector<BeatSimulation> result;
  if (!checker->Square) return result;
  const Position start = checker->Square->Position;
  const bool longReach = checker->IsSuperChecker && Options().IsLongMoveAllow();
  const std::vector<SquarePtr> landings = availableSquares;
  for (std::size_t i = 0; i < landings.size(); ++i) {
    const SquarePtr& landing = landings[i];
    numberOfMoveInSequence = 0;
    SquarePtr prev = GetSquareByPos(start);
    engine::Log::Error("squareSimulation ID: " + std::to_string(landing->Id) + " ");
    if (i > 0) simulationId += 1;
    SquarePtr mid = longReach ? HasIntermediateSquareWithCheckerForCrownChecker(prev, landing)
                              : HasIntermediateSquareWithChecker(prev, landing);
    const int capturedId = (mid && mid->HasChecker()) ? mid->Checker->Id : 0;

    SimulatedStep step(checker, landing, mid);
    const bool canBeat = IsCanCheckerBeatOtherCheckers(checker->Id);
    std::vector<SquarePtr> next = GetAvailableSquaresInAllDirections(checker, _currentMoveCollor);
    engine::Log::Warning(std::to_string(capturedId));
    numberOfMoveInSequence += 1;
    engine::Log::Error(
        "Prev: " + std::to_string(prev->Id) + " Square ID: " + std::to_string(landing->Id) +
        " condition " + (canBeat ? "True" : "False") + " checker square " +
        std::to_string(checker->Square->Id) + " intermediate square " + std::to_string(capturedId));
    result.emplace_back(simulationId, numberOfMoveInSequence, landing->Position, capturedId);
    if (!canBeat) {
      poses.AddSimulations(result);
    } else {
      poses.AddSimulations(
          GetSimulationPoses(poses, simulationId, numberOfMoveInSequence, checker, next));
    }
  }
  for (const BeatSimulation& record : result) engine::Log::Warning(record.ToString());
  return result;
}

}  // namespace Checkers
