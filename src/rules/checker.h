#pragma once
// A piece. A captured piece keeps its id and the square it was taken on, so undo snapshots
// and the capture stacks can still name it; only the square lets go of it.
#include <memory>

#include "src/rules/checker_color.h"

namespace Checkers {

class Square;

class Checker {
 public:
  int Id = 0;
  std::shared_ptr<Checkers::Square> Square;
  CheckerColor Color = CheckerColor::White;
  bool IsSuperChecker = false;
  bool IsBeat = false;

  Checker() = default;
  // Does not put the piece on the square; the caller sets the square's piece.
  Checker(int id, std::shared_ptr<Checkers::Square> square, CheckerColor color)
      : Id(id), Square(std::move(square)), Color(color) {}

  void MoveTo(std::shared_ptr<Checkers::Square> square) { Square = std::move(square); }
  void BecomeCrownChecker() { IsSuperChecker = true; }
  void WasBeat() { IsBeat = true; }
};

using CheckerPtr = std::shared_ptr<Checker>;

}  // namespace Checkers
