// Core: carrying a step out, crowning, capture chains, turn order, the end of the game and
// the two routines that play the Black side.
#include <algorithm>

#include "engine/core/log.h"
#include "src/rules/core.h"

namespace Checkers {

void Core::TryToMoveChecker(int squareId, std::optional<int> checkerId) {
  SquarePtr target = GetSquare(squareId);
  if (!target) return;
  // A tap names no piece. While the computer plays the side to move, the squares on offer
  // are its own (they stay offered between the steps of its capture chain), so a tap must
  // not carry them out.
  if (!checkerId && IsComputerToMove()) return;
  CheckerPtr piece = (checkerId && *checkerId != 0) ? GetChecker(*checkerId) : _currentChecker;
  if (GameEnd || !piece || piece->IsBeat) return;
  const bool offered = std::any_of(_allAvailableSquares.begin(), _allAvailableSquares.end(),
                                   [&](const SquarePtr& s) { return s->Id == target->Id; });
  // The offered squares are what the player was shown; the step must also be legal in the
  // position as it stands, whatever was offered before an undo or handed in by a caller.
  if (!offered || !IsLegalStep(piece, target)) return;

  IsUserMove = true;
  IUndoHistory* undo = Collaborators.Undo;
  IBoardView* view = Collaborators.BoardView;
  if (!IsUserMadeFirstMove) {
    IsUserMadeFirstMove = true;
    if (undo) {
      undo->ResetUndoStates();
      undo->DeleteLastGame();
    }
  }
  const bool whiteToMove = _currentMoveCollor == CheckerColor::White;
  if (whiteToMove) {
    WriteUndoStates();
    if (undo) {
      undo->SaveGame();
      undo->ActivateUndoButton();
    }
  }
  if (IsPuzzleGameActive() && whiteToMove) ++PassedMoves;

  const CheckersRuleOptions& options = Options();
  SquarePtr captureSquare =
      (piece->IsSuperChecker && options.IsLongMoveAllow())
          ? HasIntermediateSquareWithCheckerForCrownChecker(piece->Square, target)
          : HasIntermediateSquareWithChecker(piece->Square, target);
  if (captureSquare && captureSquare->HasChecker()) {
    CheckerPtr captured = captureSquare->Checker;
    captured->WasBeat();
    if (view) view->OnRemoveChecker(captured);
    // Off the board at once, so later steps of the chain may pass over or land on it.
    captureSquare->Checker = nullptr;
    IsBeatProcessActive = true;
    IsCheckerBeatOtherCheckers = true;
    CheckGameEnd();
  }

  piece->Square->Checker = nullptr;
  piece->MoveTo(target);
  target->Checker = piece;
  if (whiteToMove) RememberLastPlayerMove(std::make_shared<MoveData>(piece, target));
  if (view) view->OnMoveChecker(piece);

  const ContinueBeatAfterLastRowAchieve lastRowRule = options.ContinueBeatingLastRowRule;
  const bool lastRow = IsLastRowAchieved(piece->Id);
  if (lastRowRule == ContinueBeatAfterLastRowAchieve::CanBeatLikeCrownedChecker)
    CheckForCrownChecker(piece->Id);
  const bool canBeat = IsCanCheckerBeatOtherCheckers(piece->Id);
  if (canBeat && IsBeatProcessActive) {
    ClearAvailableSquares();
    FindAvailableSquares(piece->Id, IsCheckerBeatOtherCheckers);
  }
  if (!options.IsCanBeatAfterLastRowAchieve()) {
    CheckForCrownChecker(piece->Id);
  } else if (lastRow) {
    const bool goesOnAsMan =
        lastRowRule == ContinueBeatAfterLastRowAchieve::CanBeatLikeSimpleChecker &&
        IsBeatProcessActive && canBeat;
    if (!goesOnAsMan) CheckForCrownChecker(piece->Id);
  }

  const bool chainGoesOn = IsBeatProcessActive && canBeat &&
                           !(lastRow && !options.IsCanBeatAfterLastRowAchieve()) &&
                           !(piece->IsSuperChecker && options.IsShouldStopAfterDiagonalMove());
  if (!chainGoesOn) {
    _currentChecker = nullptr;
    if (view) view->ResetCheckersChoosing();
    ClearAvailableSquares();
    ChangeMoveColor();
    IsBeatProcessActive = false;
    IsCheckerBeatOtherCheckers = false;
    // The undo control follows the side to move at once, not from the next routine on.
    if (undo) undo->ActivateUndoButton();
  }
  FindAvailableSquaresForColor();
  if (view) view->ShowAvailableForMoveCheckers();
}

void Core::CheckForCrownChecker(int id) {
  CheckerPtr piece = GetChecker(id);
  if (!piece || !piece->Square) return;
  if (!piece->IsSuperChecker) {
    const int y = piece->Square->Position.Y;
    const bool onLastRow = (piece->Color == CheckerColor::Black && y == 0) ||
                           (piece->Color == CheckerColor::White && y == _boardSize - 1);
    if (!onLastRow) return;
    PlaySound(AudioType::SuperChecker);
  }
  piece->BecomeCrownChecker();
  if (Collaborators.BoardView) Collaborators.BoardView->SetCrownChecker(piece);
}

bool Core::IsLastRowAchieved(int id) const {
  const CheckerPtr& piece = _checkersData.Ref(id);
  if (!piece || !piece->Square || piece->IsSuperChecker) return false;
  const int y = piece->Square->Position.Y;
  return piece->Color == CheckerColor::White ? y == _boardSize - 1 : y == 0;
}

void Core::ChangeMoveColor() { CurrentMoveColor(OtherColor(_currentMoveCollor)); }

int Core::PieceCount(CheckerColor color) const {
  int count = 0;
  for (const auto& [id, checker] : _checkersData) {
    if (checker->Color == color && !checker->IsBeat) ++count;
  }
  return count;
}

void Core::ReportPuzzleWon() {
  if (!IsPuzzleGameActive()) return;
  Collaborators.Puzzles->OpenNextPuzzle();
  Collaborators.Puzzles->UpdatePuzzleStatus(PassedMoves,
                                            Collaborators.Puzzles->CurrentPuzzleOptimalMoves());
}

void Core::CheckGameEnd() {
  const int white = PieceCount(CheckerColor::White);
  const int black = PieceCount(CheckerColor::Black);
  if (Collaborators.Hud) Collaborators.Hud->UpdateGameScore(white, black);
  if (white == 0) {
    OccurGameEndActions(GameResult::Lose);
  } else if (black == 0) {
    OccurGameEndActions(GameResult::Won);
    ReportPuzzleWon();
  }
}

void Core::OccurGameEndActions(GameResult result) {
  if (Collaborators.Game) Collaborators.Game->ChangeGameResult(result);
  if (Collaborators.Hud) Collaborators.Hud->ShowGameResultAction(result);
  if (Collaborators.Undo) {
    Collaborators.Undo->DeleteLastGame();
    Collaborators.Undo->ResetUndoStates();
  }
  PlaySound(result == GameResult::Won    ? AudioType::Win
            : result == GameResult::Draw ? AudioType::Draw
                                         : AudioType::Lose);
  GameEnd = true;
  // Nothing is offered once the game is over, not even the rest of a capture chain.
  if (!_allAvailableSquares.empty()) ClearAvailableSquares();
  _currentChecker = nullptr;
}

void Core::RememberLastPlayerMove(const std::shared_ptr<MoveData>& data) {
  if (data && data->Equals(LastPlayerMoveData.get())) IsNeedRepeatMoveByAI = true;
  LastPlayerMoveData = data;
}

void Core::WriteUndoStates() {
  IUndoHistory* undo = Collaborators.Undo;
  if (!undo) return;
  if (IsUserMadeFirstMove || undo->IsHasUndoState())
    undo->AddUndoState(_squaresData, _checkersData, _boardSquares);
}

void Core::SetCurrentChecker(int checkerId) {
  if (checkerId == 0) return;
  if (CheckerPtr piece = GetChecker(checkerId)) _currentChecker = piece;
}

engine::Routine Core::BotMove() {
  if (GameEnd) co_return;
  // The game controller may replace this Core while the routine waits; a Core owned by a
  // shared pointer is then gone and the pending step is dropped.
  std::weak_ptr<Core> alive = weak_from_this();
  const bool owned = !alive.expired();
  IsAiMove = true;
  if (Collaborators.Undo) Collaborators.Undo->ActivateUndoButton();
  std::unique_ptr<AiDifficulty> opponent =
      Collaborators.Opponents ? Collaborators.Opponents->CreateOpponent(CurrentDifficult, *this)
                              : nullptr;
  // A searching opponent thinks during the wait, and the frames go on until it has answered.
  if (opponent) opponent->BeginTurn();
  co_await engine::WaitForSeconds(Collaborators.Tuning ? Collaborators.Tuning->AIMoveTime() : 1.0f);
  if (owned && alive.expired()) co_return;
  if (opponent && !opponent->IsReady()) {
    struct Thinking {
      std::weak_ptr<Core> Alive;
      bool Owned = false;
      const AiDifficulty* Opponent = nullptr;
      bool Over() const { return (Owned && Alive.expired()) || Opponent->IsReady(); }
    };
    Thinking thinking{alive, owned, opponent.get()};
    // Plain pointers only in the condition (see SecondPlayerMove).
    const Thinking* t = &thinking;
    co_await engine::WaitUntil([t] { return t->Over(); });
    if (owned && alive.expired()) co_return;
  }
  // No sound here: the board view plays the move sound when the chosen step glides.
  if (_currentMoveCollor == CheckerColor::Black) {
    AiBoardData boardData;
    for (const CheckerPtr& checker : CheckerList()) {
      if (checker->Color != CheckerColor::Black || checker->IsBeat) continue;
      FindAvailableSquares(checker->Id, false);
      if (!_allAvailableSquares.empty()) boardData.emplace_back(checker, _allAvailableSquares);
    }
    if (!boardData.empty()) {
      AiMovePtr move;
      if (opponent) {
        move = opponent->GetMove(boardData, !FindBeatCheckers(CheckerColor::Black).empty(),
                                 IsNeedRepeatMoveByAI && LastAiMoveData != nullptr,
                                 _currentChecker ? _currentChecker->Id : 0);
      }
      if (move && move->Checker && move->Square) {
        IsNeedRepeatMoveByAI = false;
        // By id: a repeated answer may name the piece object of an earlier board.
        _currentChecker = GetChecker(move->Checker->Id);
        FindAvailableSquares(move->Checker->Id, false);
        TryToMoveChecker(move->Square->Id, move->Checker->Id);
      } else {
        engine::Log::Error("Has no move! for difficulty");
      }
    }
  }
  IsAiMove = false;
  if (Collaborators.Undo) Collaborators.Undo->ActivateUndoButton();
}

engine::Routine Core::SecondPlayerMove() {
  if (GameEnd) co_return;
  struct Watch {
    std::weak_ptr<Core> Alive;
    bool Owned = false;
    CheckerColor MoveColor = CheckerColor::White;
    bool Gone() const { return Owned && Alive.expired(); }
  };
  Watch watch;
  watch.Alive = weak_from_this();
  watch.Owned = !watch.Alive.expired();
  watch.MoveColor = _currentMoveCollor;
  IsAiMove = true;
  IsBeatProcessActive = false;
  // The condition captures only plain pointers: GCC 12 destroys temporaries of a co_await
  // expression twice, which is harmless only for a trivially destructible condition.
  const Watch* w = &watch;
  co_await engine::WaitUntil([this, w] { return w->Gone() || _currentMoveCollor != w->MoveColor; });
  if (watch.Gone()) co_return;
  IsBeatProcessActive = false;
  IsAiMove = false;
}

void Core::SaveState(PositionState& state) const {
  state.Flags = *this;
  state.Pieces.clear();
  for (const auto& [id, checker] : _checkersData) {
    state.Pieces.push_back({checker->Square, checker->IsSuperChecker, checker->IsBeat});
  }
  state.AllAvailableSquares = _allAvailableSquares;
  state.CurrentChecker = _currentChecker;
  state.MoveColor = _currentMoveCollor;
  state.LastPlayerMoveData = LastPlayerMoveData;
  state.LastAiMoveData = LastAiMoveData;
  state.PassedMoves = PassedMoves;
}

void Core::RestoreState(const PositionState& state) {
  for (const auto& [id, square] : _squaresData) square->Checker = nullptr;
  std::size_t i = 0;
  for (const auto& [id, checker] : _checkersData) {
    if (i >= state.Pieces.size()) break;
    const PositionState::Piece& saved = state.Pieces[i++];
    checker->Square = saved.Square;
    checker->IsSuperChecker = saved.IsSuperChecker;
    checker->IsBeat = saved.IsBeat;
    if (!checker->IsBeat && checker->Square) checker->Square->Checker = checker;
  }
  static_cast<TurnFlags&>(*this) = state.Flags;
  _allAvailableSquares = state.AllAvailableSquares;
  _currentChecker = state.CurrentChecker;
  _currentMoveCollor = state.MoveColor;
  LastPlayerMoveData = state.LastPlayerMoveData;
  LastAiMoveData = state.LastAiMoveData;
  PassedMoves = state.PassedMoves;
}

}  // namespace Checkers
