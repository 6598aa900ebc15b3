#pragma once
// The record of the running game: its moves in standard notation, found by comparing the
// position at each turn's end with the one before (a move leads to it; an undo goes back to
// an earlier position and takes moves off; anything else, a new or continued game, starts a
// new record from the position as it stands). It also applies the draw rules: the third
// repetition of a position with the same side to move, or a long run of moves without a
// capture or a man's step (40 moves each under short kings, 15 each under flying kings), ends
// the game as a draw. The game exports as PDN and its position as FEN, both in the colours the
// player sees and the numbering of the rule set's PDN convention; the saved game's positions
// stay in the rules engine's colours.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "src/game/singleton.h"
#include "src/game/undo_data.h"
#include "src/rules/core.h"
#include "src/search/bitboard.h"
#include "src/search/game_notation.h"
#include "src/search/move_generator.h"
#include "src/search/search_move.h"

namespace Checkers {

class GameRecord : public Singleton<GameRecord> {
 public:
  // Where ExportPdn writes: the user's data folder, set by the program.
  std::string ExportDirectory;
  // Where the program has no folder of its own (the browser), ExportPdn hands the file to
  // this instead: its name and its text.
  std::function<void(const std::string&, const std::string&)> OfferDownload;

  const std::vector<SearchMove>& Moves() const { return _moves; }
  std::string Pdn() const;
  // The moves in numbered pairs, a line each, as Pdn() writes them.
  std::vector<std::string> MoveLines() const;
  // The running game's position (also in the middle of a capture chain), in the colours the
  // player sees.
  std::string Fen() const;
  // Writes Pdn() to a new file in ExportDirectory, or offers it as a download; the file's path
  // (its name for a download), or empty (logged) when it could not be written.
  std::string ExportPdn() const;
  // Moves since the last capture or man's step, and how many a draw needs.
  int QuietPlies() const;
  int QuietPliesForDraw() const;
  // The positions since the last capture or man's step, oldest first, the latest left out:
  // the ones a search must not steer back to a third time.
  std::vector<Bitboard> EarlierQuietPositions() const;

  // The draw rules' state of the game as it stands, for the saved game.
  std::shared_ptr<DrawRecord> DrawState() const;
  // The next record, of the game being continued, takes up the saved state when that game's
  // position is its last one; a state that cannot be used is logged and left out.
  void ContinueWith(std::shared_ptr<DrawRecord> saved) { _continued = std::move(saved); }

 protected:
  // At the frame's end, after the routines: a computer's move made late in one frame and the
  // user's taps at the start of the next are then seen one at a time.
  void LateUpdate() override;

 private:
  void Restart(const CorePtr& core, const Bitboard& board);
  // Takes up `_continued` for `board`; false when it does not lead to it by kings' steps.
  bool Resume(const MoveGenerator& generator, const Bitboard& board);
  bool IsDrawn() const;
  // The board as the player sees it: the colour the user took, the rule set's numbering.
  static GameNotation::ShownBoard Shown(const Core& core);

  std::weak_ptr<Core> _core;
  Bitboard _start;
  std::vector<Bitboard> _positions;  // the start, then the position after each move
  std::vector<SearchMove> _moves;
  std::shared_ptr<DrawRecord> _continued;
};

}  // namespace Checkers
