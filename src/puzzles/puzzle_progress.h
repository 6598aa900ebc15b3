#pragma once
// Each puzzle's status and the index of the next puzzle to unlock, stored as JSON under
// "PuzzleProgress" after every change.
#include <vector>

#include "engine/storage/json_record.h"

namespace Checkers {

enum class PuzzleStatus : int { NonAvailable = 0, Available = 1, Passed = 2, PassedWell = 3 };

struct PuzzleResult {
  int Id = 0;
  PuzzleStatus Status = PuzzleStatus::NonAvailable;
  PuzzleResult() = default;
  PuzzleResult(int id, PuzzleStatus status) : Id(id), Status(status) {}
};

struct PuzzleProgress {
  int LastPuzzle = 0;
  std::vector<PuzzleResult> Results;
  PuzzleProgress() = default;
  explicit PuzzleProgress(int lastPuzzle) : LastPuzzle(lastPuzzle) {}
};

ENGINE_JSON_RECORD(PuzzleResult, Id, Status)
ENGINE_JSON_RECORD(PuzzleProgress, LastPuzzle, Results)

}  // namespace Checkers
