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
  // The label of the rule set the puzzle was composed for; empty means American.
  std::string Rules{};
  std::string Title{};  // a short name of the puzzle's theme, shown with it
};

// The rule set a puzzle plays by when its record names none.
inline constexpr const char* DefaultPuzzleRules = "American";

inline const std::string& PuzzleRules(const PuzzleFormat& format) {
  static const std::string fallback = DefaultPuzzleRules;
  return format.Rules.empty() ? fallback : format.Rules;
}

struct PuzzleData {
  std::vector<PuzzleFormat> Puzzles;
};

ENGINE_JSON_RECORD(PuzzleFormat, PuzzleId, OptimalMoves, WhitePositions, BlackPositions, Rules,
                   Title)
ENGINE_JSON_RECORD(PuzzleData, Puzzles)

}  // namespace Checkers
