// Core: the longest capture rule. Under RequiredBeatMaximum a chain must take as many pieces
// as the side to move can take at most; these operations count, on the live board, how many
// pieces the chains starting with a given landing take, playing each step as TryToMoveChecker
// would (the captured piece leaves the board at once, crowning and the chain's end follow the
// rule options) and putting everything back before they return. Nothing outside the rules is
// told.
#include "src/rules/core.h"

namespace Checkers {

namespace {

// One simulated capture step: the jumped piece leaves the board, the piece lands. Undone when
// the step is left.
class TrialCapture {
 public:
  TrialCapture(const CheckerPtr& piece, const SquarePtr& landing, const SquarePtr& jumped)
      : _piece(piece),
        _from(piece->Square),
        _landing(landing),
        _jumped(jumped),
        _jumpedPiece(jumped->Checker),
        _wasCrowned(piece->IsSuperChecker) {
    _jumpedPiece->IsBeat = true;
    _jumped->Checker = nullptr;
    _from->Checker = nullptr;
    _piece->Square = _landing;
    _landing->Checker = _piece;
  }
  ~TrialCapture() {
    _landing->Checker = nullptr;
    _piece->Square = _from;
    _from->Checker = _piece;
    _piece->IsSuperChecker = _wasCrowned;
    _jumped->Checker = _jumpedPiece;
    _jumpedPiece->IsBeat = false;
  }
  TrialCapture(const TrialCapture&) = delete;
  TrialCapture& operator=(const TrialCapture&) = delete;

 private:
  CheckerPtr _piece;
  SquarePtr _from;
  SquarePtr _landing;
  SquarePtr _jumped;
  CheckerPtr _jumpedPiece;
  bool _wasCrowned;
};

}  // namespace

bool Core::StandsOnLastRow(const Checker& piece) const {
  if (!piece.Square) return false;
  const int y = piece.Square->Position.Y;
  return piece.Color == CheckerColor::White ? y == _boardSize - 1 : y == 0;
}

int Core::CapturesAfterLanding(const CheckerPtr& piece, const SquarePtr& landing) {
  const CheckersRuleOptions& options = Options();
  SquarePtr jumped = (piece->IsSuperChecker && options.IsLongMoveAllow())
                         ? HasIntermediateSquareWithCheckerForCrownChecker(piece->Square, landing)
                         : HasIntermediateSquareWithChecker(piece->Square, landing);
  if (!jumped || !jumped->HasChecker()) return 0;
  TrialCapture step(piece, landing, jumped);

  // The same crowning and chain-end decisions as TryToMoveChecker.
  const ContinueBeatAfterLastRowAchieve lastRowRule = options.ContinueBeatingLastRowRule;
  const bool lastRow = !piece->IsSuperChecker && StandsOnLastRow(*piece);
  if (lastRow && lastRowRule == ContinueBeatAfterLastRowAchieve::CanBeatLikeCrownedChecker)
    piece->IsSuperChecker = true;
  const bool canBeat = IsCanCheckerBeatOtherCheckers(piece->Id);
  if (lastRow && lastRowRule != ContinueBeatAfterLastRowAchieve::CanBeatLikeSimpleChecker)
    piece->IsSuperChecker = true;
  const bool chainGoesOn = canBeat && !(lastRow && !options.IsCanBeatAfterLastRowAchieve()) &&
                           !(piece->IsSuperChecker && options.IsShouldStopAfterDiagonalMove());
  if (!chainGoesOn) return 1;
  return 1 + MostCapturesFrom(piece);
}

int Core::MostCapturesFrom(const CheckerPtr& piece) {
  std::vector<SquarePtr> landings;
  AppendAvailableSquaresInAllDirections(piece, _currentMoveCollor, landings);
  int most = 0;
  for (const SquarePtr& landing : landings)
    most = std::max(most, CapturesAfterLanding(piece, landing));
  return most;
}

int Core::MostCapturesForSide() {
  int most = 0;
  for (const CheckerPtr& checker : FindBeatCheckers(_currentMoveCollor))
    most = std::max(most, MostCapturesFrom(checker));
  return most;
}

void Core::KeepLongestCaptures(const CheckerPtr& piece, std::vector<SquarePtr>& squares) {
  // Within a chain the piece is the only one that may go on, and its own best continuation is
  // what is left of the side's longest capture.
  const int most = IsBeatProcessActive ? MostCapturesFrom(piece) : MostCapturesForSide();
  std::erase_if(squares, [&](const SquarePtr& landing) {
    return CapturesAfterLanding(piece, landing) != most;
  });
}

}  // namespace Checkers
