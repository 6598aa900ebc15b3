#include "engine/core/random.h"
#include "src/game/ai_easy.h"
#include "src/game/ai_hard.h"
#include "src/rules/core.h"

// Both opponents draw from the game's one random source, so a run with a fixed seed plays the
// same game on every machine.

namespace Checkers {

AiMovePtr AiEasy::GetMove(const AiBoardData& boardData, bool /*isBeatProcess*/,
                          bool isNeedRepeatMove, int /*currentCheckerWhichBeatId*/) {
  if (isNeedRepeatMove) return _core.LastAiMoveData;
  if (boardData.empty()) return nullptr;
  const auto& [checker, squares] =
      boardData[static_cast<std::size_t>(engine::Random::Int(static_cast<int>(boardData.size())))];
  if (squares.empty()) return nullptr;
  auto move = std::make_shared<AiMove>(
      checker,
      squares[static_cast<std::size_t>(engine::Random::Int(static_cast<int>(squares.size())))]);
  _core.LastAiMoveData = move;
  return move;
}

AiMovePtr AiHard::GetMove(const AiBoardData& boardData, bool isBeatProcess, bool isNeedRepeatMove,
                          int currentCheckerWhichBeatId) {
  std::vector<AiMovePtr> safeSteps;
  if (!isBeatProcess) {
    for (const auto& [checker, squares] : boardData) {
      if (checker->IsBeat) continue;
      for (const SquarePtr& square : squares) {
        if (!_core.CheckCheckerForBeatInSquare(checker, square->Id)) {
          safeSteps.push_back(std::make_shared<AiMove>(checker, square));
        }
      }
    }
  }
  if (isNeedRepeatMove) return _core.LastAiMoveData;
  if (boardData.empty()) return nullptr;

  AiMovePtr chosen;
  if (safeSteps.empty() || isBeatProcess) {
    std::size_t index =
        static_cast<std::size_t>(engine::Random::Int(static_cast<int>(boardData.size())));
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
        checker,
        squares[static_cast<std::size_t>(engine::Random::Int(static_cast<int>(squares.size())))]);
  } else {
    chosen = safeSteps[static_cast<std::size_t>(
        engine::Random::Int(static_cast<int>(safeSteps.size())))];
  }
  if (!_core.IsCheckerBeatOtherCheckers) _core.LastAiMoveData = chosen;
  return chosen;
}

}  // namespace Checkers
