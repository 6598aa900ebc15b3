#include "src/board_view/board_controller.h"

#include <cmath>

#include "src/game/game_controller.h"
#include "src/ui/audio_controller.h"

namespace Checkers {

Core* BoardController::CurrentCore() const {
  return GameController::Instance()->CoreInstance.get();
}

void BoardController::SetColorPlayer(UserColor userColor) {
  GameController::Instance()->CurrentUserColor = userColor;
  _choosenCheckerColor = userColor == UserColor::Black ? UserColor::Black : UserColor::White;
}

void BoardController::OnBoardPrepared(const std::vector<SquarePtr>& /*squaresInitialPositions*/,
                                      const std::vector<CheckerPtr>& checkersInitialPositions,
                                      bool undo) {
  _isBoardPreparing = true;
  _blackRemoveStackPosition = 0.0f;
  _whiteRemoveStackPosition = 0.0f;
  _highlighted.clear();
  for (auto& [id, move] : _moves) move.Stop();
  _moves.clear();
  if (undo) {
    StartRoutine(UndoAnimation(checkersInitialPositions));
  } else {
    StartRoutine(StartAnimation(checkersInitialPositions));
  }
}

engine::Routine BoardController::StartAnimation(std::vector<CheckerPtr> checkers) {
  const int n = static_cast<int>(checkers.size());
  for (int i = static_cast<int>(std::ceil(n * 0.5f)); i > 0; --i) {
    // Two pieces leave their stacks per step, each with the move sound.
    AudioController::PlayOneShot(AudioController::AudioType::Move);
    AudioController::PlayOneShot(AudioController::AudioType::Move);
    co_await engine::WaitForSeconds(DealStepTime);
  }
  FinishPreparation();
}

engine::Routine BoardController::UndoAnimation(std::vector<CheckerPtr> checkers) {
  co_await engine::WaitForEndOfFrame();
  for (const CheckerPtr& checker : checkers) {
    if (!checker->IsBeat) AudioController::PlayOneShot(AudioController::AudioType::Move);
  }
  FinishPreparation();
}

void BoardController::FinishPreparation() {
  _isBoardPreparing = false;
  if (Core* core = CurrentCore()) core->FindAvailableSquaresForColor();
  ShowAvailableForMoveCheckers();
}

void BoardController::OnCheckerClicked(int id) {
  if (_isBoardPreparing) return;
  if (Core* core = CurrentCore()) core->FindAvailableSquares(id, false);
}

void BoardController::OnSquareClicked(int squareId) {
  if (_isBoardPreparing) return;
  if (Core* core = CurrentCore()) core->TryToMoveChecker(squareId);
}

void BoardController::ChooseChecker(int id) {
  ResetCheckersChoosing();
  Core* core = CurrentCore();
  if (!core || !core->GetChecker(id)) return;
  _chosen = id;
}

void BoardController::ResetCheckersChoosing() {
  _highlighted.clear();
  _chosen = 0;
}

void BoardController::ShowAvailableForMoveCheckers() {
  Core* core = CurrentCore();
  if (!core) return;
  const CheckerColor c = core->CurrentMoveColor();
  const GameMode mode = GameController::Instance()->Mode;
  if ((mode == GameMode::PlayerVsAI || mode == GameMode::Puzzle) &&
      (c == CheckerColor::Black || core->IsBeatProcessActive)) {
    return;
  }
  std::vector<int> ids = core->FindBeatCheckersIds(c);
  if (ids.empty() || (core->GameRule && core->GameRule->Options.BeatingRule == Beating::NotRequired)) {
    ids = core->CheckersWhichCanMove;
  }
  for (int id : ids) {
    CheckerPtr checker = core->GetChecker(id);
    if (checker && checker->Color == c) _highlighted.insert(id);
  }
}

void BoardController::MarkSquares(const std::vector<SquarePtr>& availableSquares) {
  for (const SquarePtr& s : availableSquares) _marked.insert(s->Id);
}

void BoardController::UnmarkSquares(const std::vector<SquarePtr>& availableSquares) {
  for (const SquarePtr& s : availableSquares) _marked.erase(s->Id);
}

void BoardController::SetCrownChecker(const CheckerPtr& /*checker*/) {}

void BoardController::OnMoveChecker(const CheckerPtr& checker) {
  AudioController::PlayOneShot(AudioController::AudioType::Move);
  // A newer move of the same piece replaces the older one, whose end is then never reported.
  if (auto it = _moves.find(checker->Id); it != _moves.end()) it->second.Stop();
  _moves[checker->Id] = StartRoutine(MoveAnimation(checker->Id));
}

engine::Routine BoardController::MoveAnimation(int checkerId) {
  co_await engine::WaitForSeconds(MoveDuration);
  _moves.erase(checkerId);
  if (Core* core = CurrentCore()) core->SetUserMoveState(false);
}

void BoardController::OnRemoveChecker(const CheckerPtr& checker) {
  // The captured piece's own move ends at once, as its glide is completed before it rises.
  if (auto it = _moves.find(checker->Id); it != _moves.end()) {
    it->second.Stop();
    _moves.erase(it);
    if (Core* core = CurrentCore()) core->SetUserMoveState(false);
  }
  if (checker->Color == CheckerColor::Black) {
    _whiteRemoveStackPosition += 0.15f;
  } else {
    _blackRemoveStackPosition += 0.15f;
  }
}

void BoardController::ShakeChecker(const CheckerPtr& checker) {
  if (auto it = _moves.find(checker->Id); it != _moves.end()) {
    it->second.Stop();
    _moves.erase(it);
  }
}

}  // namespace Checkers
