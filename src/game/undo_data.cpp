#include "src/game/undo_data.h"

#include <set>

#include "src/rules/checker.h"
#include "src/rules/square.h"

namespace Checkers {

UndoStates::UndoStates(const OrderedIdMap<CheckerPtr>& checkerStates, bool beatProcessActivity,
                       int currentCheckerId)
    : CurrentCheckerId(currentCheckerId), BeatProcessActivity(beatProcessActivity) {
  CheckersDataPos.reserve(checkerStates.size());
  for (const auto& [id, checker] : checkerStates) {
    Position pos = checker->Square ? checker->Square->Position : Position();
    CheckersDataPos.emplace_back(checker->Id, pos, checker->IsBeat, checker->IsSuperChecker,
                                 checker->Color);
  }
}

std::uint64_t UndoStates::NextSerial() {
  static std::uint64_t last = 0;
  return ++last;
}

namespace {

bool Fail(std::string* why, const std::string& reason) {
  if (why) *why = reason;
  return false;
}

// Two-player games are never saved.
bool ValidGameMode(GameMode mode) {
  return mode == GameMode::PlayerVsAI || mode == GameMode::Puzzle;
}

// Far beyond any game, and far from the ends of int, which the move count is stepped by.
constexpr int MaxPassedMoves = 1000000;

bool ValidDirection(PosDirection dir) {
  const int v = static_cast<int>(dir);
  return v >= 0 && v <= 4;
}

}  // namespace

bool CheckSnapshot(const UndoStates& snapshot, std::string* why) {
  std::set<int> ids;
  std::set<std::pair<int, int>> occupied;
  for (const CheckerPositions& piece : snapshot.CheckersDataPos) {
    if (piece.Id < 1 || piece.Id > 64) return Fail(why, "piece id out of range");
    if (!ids.insert(piece.Id).second) return Fail(why, "piece listed twice");
    if (piece.Pos.X < 0 || piece.Pos.X > 7 || piece.Pos.Y < 0 || piece.Pos.Y > 7) {
      return Fail(why, "piece off the board");
    }
    if (!ValidDirection(piece.Pos.Direction)) return Fail(why, "unknown direction");
    const int color = static_cast<int>(piece.Color);
    if (color != 0 && color != 1) return Fail(why, "unknown piece colour");
    if (!piece.IsBeat && !occupied.insert({piece.Pos.X, piece.Pos.Y}).second) {
      return Fail(why, "two pieces on one square");
    }
  }
  const int current = snapshot.CurrentCheckerId;
  if (current != 0 && !ids.count(current)) return Fail(why, "chosen piece not on the board");
  return true;
}

bool ParseSavedGame(const std::string& text, UndoData& out, std::string* why) {
  std::string error;
  auto record = engine::FromJson<UndoData>(text, &error);
  if (!record) return Fail(why, "not a saved game: " + error);
  if (!ValidGameMode(record->Type)) return Fail(why, "unknown game mode");
  if (record->RuleRec && !RuleRecordValuesKnown(*record->RuleRec))
    return Fail(why, "unknown rule set or option");
  const int userColor = static_cast<int>(record->CurrentUserColor);
  if (userColor != 0 && userColor != 1) return Fail(why, "unknown user colour");
  if (record->Level) {
    const int level = static_cast<int>(*record->Level);
    if (level < static_cast<int>(Difficulty::Easy) || level > static_cast<int>(Difficulty::Master))
      return Fail(why, "unknown computer level");
  }
  if (record->Type == GameMode::Puzzle && record->PuzzleRec) {
    const int moves = record->PuzzleRec->PassedMoves;
    if (moves < 0 || moves > MaxPassedMoves) return Fail(why, "puzzle move count out of range");
  }
  for (std::size_t s = 0; s < record->States.size(); ++s) {
    std::string reason;
    if (!CheckSnapshot(record->States[s], &reason)) {
      return Fail(why, "snapshot " + std::to_string(s) + ": " + reason);
    }
  }
  out = std::move(*record);
  return true;
}

}  // namespace Checkers
