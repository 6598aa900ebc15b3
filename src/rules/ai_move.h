#pragma once
// The computer opponent's answer: one step of one piece. Shared by reference, because the
// rules engine keeps the last answer to hand back unchanged when the user repeats a move.
#include <memory>
#include <string>

#include "src/rules/checker.h"
#include "src/rules/square.h"

namespace Checkers {

class AiMove {
 public:
  CheckerPtr Checker;
  SquarePtr Square;
  float Quality = 0.0f;  // a score slot; nothing sets or reads it yet

  AiMove() = default;
  AiMove(CheckerPtr checker, SquarePtr square)
      : Checker(std::move(checker)), Square(std::move(square)) {}

  std::string ToString() const;
};

using AiMovePtr = std::shared_ptr<AiMove>;

}  // namespace Checkers
