#pragma once
// The easy computer opponent: any legal step, at random.
#include "src/rules/ai_difficulty.h"

namespace Checkers {

class AiEasy : public AiDifficulty {
 public:
  AiMovePtr GetMove(const AiBoardData& boardData, bool isBeatProcess, bool isNeedRepeatMove,
                    int currentCheckerWhichBeatId) override;
};

}  // namespace Checkers
