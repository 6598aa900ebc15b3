#include "engine/core/random.h"
#include "src/game/ai_easy.h"
#include "src/game/ai_hard.h"
#include "src/game/game_controller.h"
#include "src/rules/core.h"

// Both opponents draw from the game's one random source, so a run with a fixed seed plays the
// same game on every machine.

namespace Checkers {
namespace {

Core* CurrentCore() { return GameController::Instance()->CoreInstance.get(); }

}  // namespace

AiMovePtr AiEasy::GetMove(const AiBoardData& boardData, bool /*isBeatProcess*/, bool isNeedRepeatMove,
                          int /*currentCheckerWhichBeatId*/) {
  Core* core = CurrentCore();
  if (isNeedRepeatMove && core) return core->LastAiMoveData;
  if (boardData.empty()) return nullptr;
  const auto& [checker, squares] =
      boardData[static_cast<std::size_t>(engine::Random::Int(static_cast<int>(boardData.size())))];
  if (squares.empty()) return nullptr;
  auto move = std::make_shared<AiMove>(
      checker, squares[static_cast<std::size_t>(engine::Random::Int(static_cast<int>(squares.size())))]);
  if (core) core->LastAiMoveData = move;
  return move;
}

AiMovePtr AiHard::GetMove(const AiBoardData& boardData, bool isBeatProcess, bool isNeedRepeatMove,
                          int currentCheckerWhichBeatId) {
  Core* core = CurrentCore();
  std::vector<AiMovePtr> safeSteps;
  if (!isBeatProcess && core) {
    for (const auto& [checker, squares] : boardData) {
      if (checker->IsBeat) continue;
      for (const SquarePtr& square : squares) {
        if (!core->CheckCheckerForBeatInSquare(checker, square->Id)) {
          safeSteps.push_back(std::make_shared<AiMove>(checker, square));
        }
      }
    }
  }
  if (isNeedRepeatMove && core) return core->LastAiMoveData;
  if (boardData.empty()) return nullptr;

  AiMovePtr chosen;
  if (safeSteps.empty() || isBeatProcess) {
    std::size_t index = static_cast<std::size_t>(engine::Random::Int(static_cast<int>(boardData.size())));
    if (currentCheckerWhichBeatId != 0) {
      // Keep to the chain's piece. When it is not among the movable pieces (a refused step
      // left it chosen), the drawn piece stands, so the computer still makes a legal step.
      for (std::size_t i = 0; i < boardData.size(); ++i) {
        if (boardData[i].first->Id == currentCheckerWhichBeatId) {
          index = i;
          break;
        }
      }
    }
    const auto& [checker, squares] = boardData[index];
    if (squares.empty()) return nullptr;
    chosen = std::make_shared<AiMove>(
        checker, squares[static_cast<std::size_t>(engine::Random::Int(static_cast<int>(squares.size())))]);
  } else {
    chosen = safeSteps[static_cast<std::size_t>(engine::Random::Int(static_cast<int>(safeSteps.size())))];
  }
  if (core && !core->IsCheckerBeatOtherCheckers) core->LastAiMoveData = chosen;
  return chosen;
}

}  // namespace Checkers
