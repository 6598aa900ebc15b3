#pragma once
// The two sides. The side to move is a CheckerColor; White men move towards row 7.

namespace Checkers {

enum class CheckerColor : int { White = 0, Black = 1 };

inline CheckerColor OtherColor(CheckerColor color) {
  return color == CheckerColor::White ? CheckerColor::Black : CheckerColor::White;
}

}  // namespace Checkers
