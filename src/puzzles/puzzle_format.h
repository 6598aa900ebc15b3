#pragma once
// The puzzle file as written: one record per puzzle, squares in file-and-rank notation.
// The order of the list is the order of the menu and of unlocking.
#include <string>
#include <vector>

#include "engine/storage/json_record.h"

namespace Checkers {

struct PuzzleFormat {
  int PuzzleId = 0;
  int OptimalMoves = 0;
  std::vector<std::string> WhitePositions;
  std::vector<std::string> BlackPositions;
};

struct PuzzleData {
  std::vector<PuzzleFormat> Puzzles;
};

ENGINE_JSON_RECORD(PuzzleFormat, PuzzleId, OptimalMoves, WhitePositions, BlackPositions)
ENGINE_JSON_RECORD(PuzzleData, Puzzles)

}  // namespace Checkers
