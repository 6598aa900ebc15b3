#pragma once
// A puzzle in board coordinates, as the rules engine lays it out. Made from the puzzle file's
// square notation by the puzzle converter; a default one has no pieces.
#include <memory>
#include <vector>

#include "src/rules/position.h"

namespace Checkers {

struct Puzzle {
  int PuzzleId = 0;
  int OptimalMoves = 0;
  std::vector<Position> WhitePositions;
  std::vector<Position> BlackPositions;
};

using PuzzlePtr = std::shared_ptr<Puzzle>;

}  // namespace Checkers
