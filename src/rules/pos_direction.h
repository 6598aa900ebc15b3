#pragma once
// The four diagonal directions a piece can look in, plus None for a position that was not
// reached by stepping from a square. "Up" is increasing Y (White men's forward direction).

namespace Checkers {

enum class PosDirection : int {
  None = 0,
  UpLeft = 1,
  UpRight = 2,
  BottomLeft = 3,
  BottomRight = 4,
};

// One step (dx, dy) in the direction; (0, 0) for None.
inline int StepX(PosDirection dir) {
  return (dir == PosDirection::UpLeft || dir == PosDirection::BottomLeft)     ? -1
         : (dir == PosDirection::UpRight || dir == PosDirection::BottomRight) ? 1
                                                                              : 0;
}
inline int StepY(PosDirection dir) {
  return (dir == PosDirection::UpLeft || dir == PosDirection::UpRight)           ? 1
         : (dir == PosDirection::BottomLeft || dir == PosDirection::BottomRight) ? -1
                                                                                 : 0;
}

}  // namespace Checkers
