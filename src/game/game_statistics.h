#pragma once
// How the player's games have ended: wins, losses and draws against the computer at each of
// its levels, and between two players on one device (from the first player's side, the one
// who plays White in the rules). Puzzles keep their own progress and are not counted here.
// Stored as one JSON record under "Statistics" in the settings store beside the player's
// preferences; a missing record counts nothing yet, a bad one is logged and counts nothing.
#include <string>

#include "src/rules/game_enums.h"

namespace Checkers {

struct GameTally {
  int Won = 0;
  int Lost = 0;
  int Drawn = 0;
};

struct GameStatistics {
  static constexpr const char* Key = "Statistics";

  GameTally Easy;
  GameTally Hard;
  GameTally Expert;
  GameTally Master;
  GameTally TwoPlayers;

  static GameStatistics Load();
  void Save() const;

  // The tally a game of this mode and level counts in; none for a puzzle.
  GameTally* TallyFor(GameMode mode, Difficulty level);
  // Counts one ended game (`result` from White's side) and stores the record.
  static void Record(GameMode mode, Difficulty level, GameResult result);
  // One line for the result panel: "Against Master: 3 won, 1 lost, 2 drawn"; empty for a
  // puzzle.
  static std::string Summary(GameMode mode, Difficulty level);
};

}  // namespace Checkers
