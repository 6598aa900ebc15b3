#include "src/ui/turn_banner.h"

#include "src/board_view/board_controller.h"
#include "src/game/game_controller.h"

namespace Checkers {

namespace {

bool ComputerPlaysBlack(GameMode mode) {
  return mode == GameMode::PlayerVsAI || mode == GameMode::Puzzle;
}

}  // namespace

std::string TurnBanner::TurnText(const GameController& game, const BoardController& board) {
  const Core* core = game.CoreInstance.get();
  if (!game.IsGameStart || !core || core->GameEnd) return {};
  const CheckerColor toMove = core->CurrentMoveColor();
  if (ComputerPlaysBlack(game.Mode))
    return toMove == CheckerColor::Black ? ComputerThinkingText : YourTurnText;
  // Two players go by the colours they see, which follow the colour chosen.
  return toMove == board.ChoosenCheckerColor() ? WhiteToMoveText : BlackToMoveText;
}

void TurnBanner::Start() {
  BoardController* board = BoardController::Instance();
  if (!board) return;
  _board.Reset(board);
  _tapListener = board->CheckerTapped.AddListener([this](int id) { OnCheckerTapped(id); });
  Refresh();
}

void TurnBanner::OnDestroy() {
  // At scene teardown the board may be gone already.
  if (BoardController* board = _board.Get(); board && _tapListener)
    board->CheckerTapped.RemoveListener(_tapListener);
  _tapListener = 0;
}

void TurnBanner::OnCheckerTapped(int checkerId) {
  GameController* game = GameController::Instance();
  BoardController* board = _board.Get();
  if (!game || !board || !board->IsRefusedForCapture(checkerId)) return;
  _noticeShown = true;
  _noticeTurn = TurnText(*game, *board);
  _notice.Stop();
  _notice = StartRoutine(NoticeRoutine());
  Refresh();
}

engine::Routine TurnBanner::NoticeRoutine() {
  co_await engine::WaitForSeconds(CaptureNoticeSeconds);
  _noticeShown = false;
  Refresh();
}

void TurnBanner::Refresh() {
  GameController* game = GameController::Instance();
  BoardController* board = _board.Get();
  if (!Text || !game || !board) return;
  const std::string turn = TurnText(*game, *board);
  if (_noticeShown && turn != _noticeTurn) {
    _noticeShown = false;
    _notice.Stop();
  }
  const std::string value = _noticeShown ? MustCaptureText : turn;
  if (Text->Value != value) Text->Value = value;
  if (Plate && Plate->Enabled() != !value.empty()) Plate->Enabled(!value.empty());
}

}  // namespace Checkers
