#pragma once
// Colour of a board square. Pieces stand only on Black squares; which squares those are
// depends on the rule set's board colouring.

namespace Checkers {

enum class SquareColor : int { White = 0, Black = 1 };

}  // namespace Checkers
