#include "src/game/game_end_choices.h"

#include "src/game/game_controller.h"
#include "src/game/game_record.h"
#include "src/search/core_bridge.h"
#include "src/search/draw_offer.h"
#include "src/search/zobrist.h"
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

bool GameEndChoices::ComputerAccepts(const Core& core) const {
  const bool reverse = core.GameRule->Options.IsReverseBoard;
  const CheckerPtr chain = core.IsBeatProcessActive ? core.GetCurrentChecker() : nullptr;
  const int chainSquare =
      chain && chain->Square ? CoreBridge::SearchSquare(chain->Square->Id, reverse) : -1;
  std::vector<std::uint64_t> history;
  if (chainSquare < 0) {
    for (const Bitboard& earlier : GameRecord::Instance()->EarlierQuietPositions())
      history.push_back(Zobrist::Key(earlier));
  }
  return DrawOffer::Accepts(SearchRules::From(core.GameRule->Options), CoreBridge::FromCore(core),
                            CheckerColor::Black, core.CurrentDifficult, chainSquare,
                            std::move(history));
}

bool GameEndChoices::OfferDraw() {
  if (!IsOffered()) return false;
  const CorePtr core = RunningCore();
  if (GameController::Instance()->Mode == GameMode::PlayerVsAI && !ComputerAccepts(*core))
    return false;
  End(*core, GameResult::Draw);
  return true;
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
