#pragma once
// The undo history, which is also the saved game: one snapshot before each of the user's
// steps, with the mode, rule set, puzzle and user colour of the game. A snapshot holds the
// pieces only; the squares are built afresh when it is restored. How the record is kept in
// the settings store is SavedGameStore's; the JSON form of the whole record below is the one
// earlier versions stored under "LastGameKey", still read when a game they saved continues.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/json_record.h"
#include "src/game/rule_record.h"
#include "src/rules/checker.h"
#include "src/rules/checker_positions.h"
#include "src/rules/game_enums.h"
#include "src/rules/ordered_id_map.h"
#include "src/rules/rules_json.h"

namespace Checkers {

struct PuzzleRecord {
  int PuzzleId = 0;
  int PassedMoves = 0;
  PuzzleRecord() = default;
  PuzzleRecord(int puzzleId, int passedMoves) : PuzzleId(puzzleId), PassedMoves(passedMoves) {}
};

struct UndoStates {
  int CurrentCheckerId = 0;
  bool BeatProcessActivity = false;
  std::vector<CheckerPositions> CheckersDataPos;
  // Tells snapshots apart without comparing them: every snapshot made gets a new one, a copy
  // keeps it. Not stored.
  std::uint64_t Serial = NextSerial();

  UndoStates() = default;
  UndoStates(const OrderedIdMap<CheckerPtr>& checkerStates, bool beatProcessActivity,
             int currentCheckerId);

 private:
  static std::uint64_t NextSerial();
};

// What the draw rules need of the game at its latest snapshot: the positions since the last
// capture or man's step, oldest first, as FEN text (squares 1-32). A record from before it was
// kept continues with the draw rules counting from the continued position.
struct DrawRecord {
  std::vector<std::string> QuietPositions;
};

struct UndoData {
  GameMode Type = GameMode::PlayerVsAI;
  std::shared_ptr<RuleRecord> RuleRec;
  std::shared_ptr<PuzzleRecord> PuzzleRec;
  std::vector<UndoStates> States;
  // How the user's side is drawn; a record from before it was kept continues as White.
  UserColor CurrentUserColor = UserColor::White;
  std::shared_ptr<DrawRecord> DrawRec;
  // The computer's level the game is played at; a record from before it was kept continues at
  // the level the menu holds.
  std::optional<Difficulty> Level;
};

ENGINE_JSON_RECORD(PuzzleRecord, PuzzleId, PassedMoves)
ENGINE_JSON_RECORD(UndoStates, CurrentCheckerId, BeatProcessActivity, CheckersDataPos)
ENGINE_JSON_RECORD(DrawRecord, QuietPositions)
ENGINE_JSON_RECORD(UndoData, Type, RuleRec, PuzzleRec, States, CurrentUserColor, DrawRec, Level)

// A snapshot can be restored: each piece is named once with an id 1-64, on board
// coordinates, with a known colour and direction, no two on one square, and the chosen piece
// is one of them. False, with the reason, otherwise.
bool CheckSnapshot(const UndoStates& snapshot, std::string* why);

// Reads a whole saved game in the JSON form above and checks that it can be restored: every
// snapshot names each piece once with an id 1-64, on board coordinates, with known colours and
// directions; the mode is one that is saved; the rule record is empty or names a known type with
// known options; the user colour is known; a puzzle's move count is in range. False, with the
// reason, otherwise.
bool ParseSavedGame(const std::string& text, UndoData& out, std::string* why);

}  // namespace Checkers
