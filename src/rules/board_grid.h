#pragma once
// The 8 x 8 grid of squares, indexed [X][Y]; empty cells are null.
#include <array>

#include "src/rules/square.h"

namespace Checkers {

using BoardGrid = std::array<std::array<SquarePtr, 8>, 8>;

}  // namespace Checkers
