#pragma once
// One piece as an undo snapshot or the saved game records it: enough to rebuild the piece on
// a fresh board, captured pieces included.
#include "src/rules/checker_color.h"
#include "src/rules/position.h"

namespace Checkers {

struct CheckerPositions {
  int Id = 0;
  Position Pos;
  bool IsBeat = false;
  bool IsSuperChecker = false;
  CheckerColor Color = CheckerColor::White;

  CheckerPositions() = default;
  CheckerPositions(int id, Position pos, bool isBeat, bool isSuperChecker, CheckerColor color)
      : Id(id), Pos(pos), IsBeat(isBeat), IsSuperChecker(isSuperChecker), Color(color) {}
};

}  // namespace Checkers
