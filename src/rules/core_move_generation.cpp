// Core: the squares a chosen piece is offered, and the moves of every piece after each step.
#include <algorithm>
#include <array>

#include "src/rules/core.h"

namespace Checkers {

namespace {

constexpr std::array<PosDirection, 4> kDirectionOrder = {
    PosDirection::UpRight, PosDirection::UpLeft, PosDirection::BottomRight,
    PosDirection::BottomLeft};

void Append(std::vector<SquarePtr>& to, const std::vector<SquarePtr>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

std::vector<SquarePtr> Core::GetAvailableSquaresInDirectionByDiagonal(
    const CheckerPtr& checker, PosDirection dir, bool isDiagonalMove, bool isSuperChecker,
    bool isHasBeatCheckers, bool onlySquaresAfterBeating, bool /*isCanBeatBackLikeSimpleChecker*/,
    bool isNotRequiredBeating) {
  std::vector<SquarePtr> result;
  WalkDirection(checker, dir, isDiagonalMove && isSuperChecker, isHasBeatCheckers,
                onlySquaresAfterBeating, isNotRequiredBeating, result);
  return result;
}

void Core::WalkDirection(const CheckerPtr& checker, PosDirection dir, bool longReach,
                         bool isHasBeatCheckers, bool onlySquaresAfterBeating,
                         bool isNotRequiredBeating, std::vector<SquarePtr>& out) {
  const CheckerColor own = _currentMoveCollor;
  const bool backward = ((dir == PosDirection::BottomLeft || dir == PosDirection::BottomRight) &&
                         checker->Color == CheckerColor::White) ||
                        ((dir == PosDirection::UpLeft || dir == PosDirection::UpRight) &&
                         checker->Color == CheckerColor::Black);
  const bool compulsory = !isNotRequiredBeating || IsBeatProcessActive;
  bool stop = false;
  bool enemySeen = false;
  for (Position p : checker->Square->NeighboursInDirection(longReach, dir)) {
    if (!IsOnBoard(p)) continue;
    if (backward && !checker->IsSuperChecker && !isHasBeatCheckers) continue;
    const SquarePtr& s = SquareAt(p.X, p.Y);
    if (stop) break;
    const bool occupied = s->HasChecker();
    stop = occupied && s->Checker->Color == own;
    const bool e = enemySeen || (occupied && s->Checker->Color != own);
    if (compulsory) {
      enemySeen = false;
      if (onlySquaresAfterBeating) {
        if (!e) continue;
        const SquarePtr& beyond = SquareBeyond(*s, dir);
        if (!beyond || beyond->HasChecker()) break;
        out.push_back(beyond);
        enemySeen = true;
        continue;
      }
      enemySeen = e;
      if (isHasBeatCheckers || e || occupied) continue;
      out.push_back(s);
      enemySeen = false;
    } else {
      if (onlySquaresAfterBeating && e) {
        const SquarePtr& beyond = SquareBeyond(*s, dir);
        if (!beyond || beyond->HasChecker()) break;
        out.push_back(beyond);
      }
      enemySeen = e;
      if (!e && !occupied) {
        out.push_back(s);
        enemySeen = false;
      }
    }
  }
}

std::vector<SquarePtr> Core::GetAvailableSquaresInAllDirections(const CheckerPtr& checker,
                                                                CheckerColor colorForCheck) {
  std::vector<SquarePtr> result;
  AppendAvailableSquaresInAllDirections(checker, colorForCheck, result);
  return result;
}

void Core::AppendAvailableSquaresInAllDirections(const CheckerPtr& checker,
                                                 CheckerColor colorForCheck,
                                                 std::vector<SquarePtr>& out) {
  const CheckersRuleOptions& options = Options();
  const bool longReach = checker->IsSuperChecker && options.IsLongMoveAllow();
  // The capture test is a pure function of the position, so each direction is asked once and
  // "any" is their union, the same answer CheckBeatCheckerInAllDirections gives.
  std::array<bool, 4> here{};
  bool any = false;
  for (std::size_t i = 0; i < kDirectionOrder.size(); ++i) {
    here[i] = CheckBeatCheckerInDirection(checker->Id, longReach, kDirectionOrder[i], colorForCheck)
                  .Value;
    any = any || here[i];
  }
  for (std::size_t i = 0; i < kDirectionOrder.size(); ++i) {
    WalkDirection(checker, kDirectionOrder[i], longReach, here[i], any,
                  options.IsNotRequiredBeating(), out);
  }
}

void Core::CoreWhenHaveNoBeatCheckers(const CheckerPtr& choosenChecker) {
  GatherSquares(Gathering::NoBeat, choosenChecker, _allAvailableSquares);
}

void Core::CoreWhenCheckersIsNotRequiredForBeating(const CheckerPtr& choosenChecker) {
  GatherSquares(Gathering::NotRequired, choosenChecker, _allAvailableSquares);
}

void Core::CoreWhenCheckerHaveOtherCheckersForBeating(const CheckerPtr& choosenChecker) {
  GatherSquares(Gathering::Beat, choosenChecker, _allAvailableSquares);
}

void Core::CoreWhenCheckersIsRequiredBeatMaximum(const CheckerPtr& choosenChecker) {
  GatherSquares(Gathering::BeatMaximum, choosenChecker, _allAvailableSquares);
  if (Collaborators.Routines) {
    Collaborators.Routines->StartIenumerator(
        SimulateCheckerMaximumBeatProcess(choosenChecker->Id, _allAvailableSquares));
  }
}

Core::Gathering Core::GatheringFor(const CheckerPtr& chosen) {
  if (GameEnd || !chosen || chosen->IsBeat || !chosen->Square) return Gathering::Refused;
  const bool chainPieceOnly = IsBeatProcessActive && _currentChecker && chosen != _currentChecker;
  if (chosen->Color != _currentMoveCollor || chainPieceOnly) return Gathering::Refused;
  std::vector<CheckerPtr> beat = FindBeatCheckers(_currentMoveCollor);
  const bool inBeat = std::find(beat.begin(), beat.end(), chosen) != beat.end();
  const Beating rule = Options().BeatingRule;
  if (rule == Beating::RequiredBeatMaximum && inBeat) return Gathering::BeatMaximum;
  if (rule == Beating::NotRequired) return Gathering::NotRequired;
  if (beat.empty()) return Gathering::NoBeat;
  if (inBeat) return Gathering::Beat;
  return Gathering::Refused;
}

void Core::GatherSquares(Gathering gathering, const CheckerPtr& chosen,
                         std::vector<SquarePtr>& out) {
  switch (gathering) {
    case Gathering::Refused: return;
    case Gathering::NoBeat: {
      const bool longMoves = Options().IsLongMoveAllow();
      if (chosen->IsSuperChecker && longMoves) {
        AppendAvailableSquaresInAllDirections(chosen, _currentMoveCollor, out);
        return;
      }
      for (Position p : chosen->Square->Neighbours(false, longMoves, false)) {
        if (!IsOnBoard(p)) continue;
        const SquarePtr& s = SquareAt(p.X, p.Y);
        if (!s->HasChecker()) out.push_back(s);
      }
      return;
    }
    case Gathering::NotRequired:
    case Gathering::Beat:
      AppendAvailableSquaresInAllDirections(chosen, _currentMoveCollor, out);
      return;
    case Gathering::BeatMaximum: {
      std::vector<SquarePtr> landings;
      AppendAvailableSquaresInAllDirections(chosen, _currentMoveCollor, landings);
      KeepLongestCaptures(chosen, landings);
      out.insert(out.end(), landings.begin(), landings.end());
      return;
    }
  }
}

bool Core::IsLegalStep(const CheckerPtr& piece, const SquarePtr& target) {
  std::vector<SquarePtr> legal;
  GatherSquares(GatheringFor(piece), piece, legal);
  return std::any_of(legal.begin(), legal.end(),
                     [&](const SquarePtr& s) { return s->Id == target->Id; });
}

void Core::FindAvailableSquares(int checkerId, bool isNotFirstFind) {
  if (GameEnd) return;
  const GameMode mode = CurrentMode();
  const bool computerPlaysBlack = mode == GameMode::PlayerVsAI || mode == GameMode::Puzzle;
  if (IsAiMove && computerPlaysBlack) {
    ClearAvailableSquares();
  } else if (!IsBeatProcessActive && !isNotFirstFind) {
    _currentChecker = nullptr;
    ClearAvailableSquares();
  }

  CheckerPtr chosen = GetChecker(checkerId);
  if (!chosen) return;
  switch (GatheringFor(chosen)) {
    case Gathering::BeatMaximum: CoreWhenCheckersIsRequiredBeatMaximum(chosen); break;
    case Gathering::NotRequired: CoreWhenCheckersIsNotRequiredForBeating(chosen); break;
    case Gathering::NoBeat: CoreWhenHaveNoBeatCheckers(chosen); break;
    case Gathering::Beat: CoreWhenCheckerHaveOtherCheckersForBeating(chosen); break;
    case Gathering::Refused:
      if (!IsCheckerBeatOtherCheckers && Collaborators.BoardView) {
        Collaborators.BoardView->ResetCheckersChoosing();
        Collaborators.BoardView->ShowAvailableForMoveCheckers();
      }
      break;
  }

  const bool shown = (computerPlaysBlack && chosen->Color == CheckerColor::White) ||
                     mode == GameMode::PlayerVsPlayer;
  if (!shown) return;
  if (!_allAvailableSquares.empty()) {
    if (!IsBeatProcessActive) {
      _currentChecker = chosen;
      if (Collaborators.BoardView) Collaborators.BoardView->ChooseChecker(chosen->Id);
    }
    if (Collaborators.BoardView) Collaborators.BoardView->MarkSquares(_allAvailableSquares);
  } else if (!IsUserMove && Collaborators.BoardView) {
    Collaborators.BoardView->ShakeChecker(chosen);
    Collaborators.BoardView->ResetCheckersChoosing();
    Collaborators.BoardView->ShowAvailableForMoveCheckers();
  }
}

void Core::ClearAvailableSquares() {
  if (Collaborators.BoardView) Collaborators.BoardView->UnmarkSquares(_allAvailableSquares);
  _allAvailableSquares.clear();
}

void Core::FindAvailableSquaresForColor() {
  if (GameEnd) return;
  AvailableSquaresForBlack.clear();
  AvailableSquaresForWhite.clear();
  CheckersWhichCanMove.clear();
  std::vector<SquarePtr> list;
  for (const auto& [id, checker] : _checkersData) {
    if (checker->IsBeat) continue;
    list.clear();
    AppendAvailableSquaresInAllDirections(checker, checker->Color, list);
    if (list.empty()) continue;
    CheckersWhichCanMove.push_back(id);
    Append(
        checker->Color == CheckerColor::White ? AvailableSquaresForWhite : AvailableSquaresForBlack,
        list);
  }
  // Only the side to move can be stuck: a blocked side that is not to move may be freed by
  // the move to come. Its own list is walked against itself, so it holds its captures too.
  const bool whiteToMove = _currentMoveCollor == CheckerColor::White;
  if (!(whiteToMove ? AvailableSquaresForWhite : AvailableSquaresForBlack).empty()) return;
  if (whiteToMove) {
    OccurGameEndActions(GameResult::Lose);
  } else {
    OccurGameEndActions(GameResult::Won);
    ReportPuzzleWon();
  }
}

SquarePtr Core::HasIntermediateSquareWithChecker(const SquarePtr& currSquare,
                                                 const SquarePtr& nextSquare) const {
  if ((currSquare->Position - nextSquare->Position).Abs() == Position(1, 1)) return nullptr;
  return GetSquareByPos((currSquare->Position + nextSquare->Position) / 2);
}

SquarePtr Core::HasIntermediateSquareWithCheckerForCrownChecker(const SquarePtr& currSquare,
                                                                const SquarePtr& nextSquare) const {
  const Position from = currSquare->Position;
  const Position to = nextSquare->Position;
  const int sx = to.X < from.X ? -1 : 1;
  const int sy = to.Y < from.Y ? -1 : 1;
  for (int k = 1;; ++k) {
    const int x = from.X + k * sx;
    const int y = from.Y + k * sy;
    if ((sx > 0 ? x > to.X : x < to.X) || (sy > 0 ? y > to.Y : y < to.Y)) return nullptr;
    SquarePtr s = GetSquareByPos(Position(x, y));
    if (!s) return nullptr;
    if (s->HasChecker()) return s;
  }
}

}  // namespace Checkers
