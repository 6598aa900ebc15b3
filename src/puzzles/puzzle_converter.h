#pragma once
// Turns a puzzle record of the file into board coordinates. A square is a file letter and a
// rank digit ("c3"); only the first two characters count and case does not matter.
#include <optional>
#include <string>
#include <vector>

#include "src/puzzles/puzzle_format.h"
#include "src/rules/checker_color.h"
#include "src/rules/puzzle.h"

namespace Checkers {

class PuzzleConverter {
 public:
  // No record: logs "Puzzle equals null" and returns the empty puzzle. A square string that
  // does not name a board square is logged and gives no puzzle at all.
  static PuzzlePtr ConvertPuzzle(const PuzzleFormat* format);
  static std::optional<std::vector<Position>> ConvertPuzzlePositions(
      const std::vector<std::string>& positionsInBoardFormat, CheckerColor color);
  static Position PlayerPosConverter(char letter, char number);
  static Position EnemyPosConverter(char letter, char number);
};

}  // namespace Checkers
