#include "src/game/opponent_factory.h"

#include "src/game/ai_easy.h"
#include "src/game/ai_hard.h"

namespace Checkers {

std::unique_ptr<AiDifficulty> OpponentFactory::CreateOpponent(Difficulty difficulty) {
  if (difficulty == Difficulty::Easy) return std::make_unique<AiEasy>();
  return std::make_unique<AiHard>();
}

}  // namespace Checkers
