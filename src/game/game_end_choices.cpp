#include "src/game/game_end_choices.h"

#include "src/game/game_controller.h"
#include "src/game/game_record.h"
#include "src/search/core_bridge.h"
#include "src/search/draw_offer.h"
#include "src/search/zobrist.h"
#include "src/ui/alert_pop_up_controller.h"
#include "src/ui/ui_view_controller.h"

namespace Checkers {
namespace {

CorePtr RunningCore() {
  GameController* game = GameController::Instance();
  if (!game || !game->IsGameStart) return nullptr;
  const CorePtr& core = game->CoreInstance;
  return core && core->GameRule && !core->GameEnd ? core : nullptr;
}

}  // namespace

bool GameEndChoices::IsOffered() const {
  const GameMode mode = GameController::Instance()->Mode;
  return RunningCore() && (mode == GameMode::PlayerVsAI || mode == GameMode::PlayerVsPlayer);
}

CheckerColor GameEndChoices::ResigningSide() const {
  const CorePtr core = RunningCore();
  if (!core || GameController::Instance()->Mode == GameMode::PlayerVsAI) return CheckerColor::White;
  return core->CurrentMoveColor();
}

GameEndChoices::Offer GameEndChoices::Ask(const Core& core) {
  const bool reverse = core.GameRule->Options.IsReverseBoard;
  const CheckerPtr chain = core.IsBeatProcessActive ? core.GetCurrentChecker() : nullptr;
  Offer offer;
  offer.Position = CoreBridge::FromCore(core);
  offer.ChainSquare =
      chain && chain->Square ? CoreBridge::SearchSquare(chain->Square->Id, reverse) : -1;
  offer.Level = core.CurrentDifficult;
  return offer;
}

void GameEndChoices::AskComputer(const Core& core) {
  Offer offer = Ask(core);
  std::vector<std::uint64_t> history;
  if (offer.ChainSquare < 0) {
    for (const Bitboard& earlier : GameRecord::Instance()->EarlierQuietPositions())
      history.push_back(Zobrist::Key(earlier));
  }
  if (!_worker) {
    // On a virtual clock the answer comes in slices, so a script sees it on the same frame on
    // every machine.
    const bool virtualClock = GetScene().VirtualClockForTests() != nullptr;
    _worker = std::make_unique<SearchWorker>(
        virtualClock ? SearchWorker::Mode::Slices : SearchWorker::kPlatformMode,
        DrawOffer::kTableEntries);
  }
  _worker->Start(DrawOffer::Question(SearchRules::From(core.GameRule->Options), offer.Position,
                                     offer.Level, offer.ChainSquare, std::move(history)));
  offer.Asker = GameController::Instance()->CoreInstance;
  _offer = std::move(offer);
}

void GameEndChoices::OfferDraw() {
  if (!IsOffered() || _offer) return;
  const CorePtr core = RunningCore();
  if (GameController::Instance()->Mode == GameMode::PlayerVsAI) {
    AskComputer(*core);
    return;
  }
  End(*core, GameResult::Draw);
}

void GameEndChoices::Withdraw() {
  if (_worker) _worker->Cancel();
  _offer.reset();
}

void GameEndChoices::Update() {
  if (!_offer) return;
  const CorePtr core = RunningCore();
  if (!core || core != _offer->Asker.lock()) {
    Withdraw();
    return;
  }
  const Offer now = Ask(*core);
  if (!(now.Position == _offer->Position) || now.ChainSquare != _offer->ChainSquare) {
    Withdraw();
    return;
  }
  const std::optional<SearchResult> result = _worker->Poll();
  if (!result) return;
  const Offer answered = *_offer;
  _offer.reset();
  if (DrawOffer::Judge(*result, answered.Position, CheckerColor::Black, answered.Level)) {
    End(*core, GameResult::Draw);
  } else {
    AlertPopUpController::ShowAlertPopUp("The computer declines the draw.");
  }
}

void GameEndChoices::Resign() {
  if (!IsOffered()) return;
  const CorePtr core = RunningCore();
  const CheckerColor side = ResigningSide();
  End(*core, side == CheckerColor::White ? GameResult::Lose : GameResult::Won);
  if (UiViewController* hud = UiViewController::Instance()) hud->ShowResignation(side);
}

void GameEndChoices::End(Core& core, GameResult result) {
  GameController* game = GameController::Instance();
  // The computer's turn under way, or the second player's wait, must not go on after the end.
  game->_moveCoroutine.Stop();
  core.IsAiMove = false;
  core.OccurGameEndActions(result);
  // Nothing is offered once the game is over.
  core.CheckersWhichCanMove.clear();
  if (core.Collaborators.BoardView) core.Collaborators.BoardView->ResetCheckersChoosing();
}

}  // namespace Checkers
