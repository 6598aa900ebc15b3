#pragma once
// Proves puzzles as PuzzleSolver does, on the search's bitboard and move generator: whether
// White, moving first, forces a win within a number of its own steps (a capture chain counts
// one step per landing). Much faster than playing through the rules engine, and it remembers
// what it proved about each position, so endgames of thirty and more steps are in reach.
// What it remembers is keyed by whole positions (no hashed keys), so a proof stays a proof.
#include <cstdint>
#include <deque>
#include <optional>
#include <unordered_map>
#include <vector>

#include "src/search/bitboard.h"
#include "src/search/move_generator.h"

namespace Checkers {

class BitboardPuzzleProver {
 public:
  explicit BitboardPuzzleProver(const SearchRules& rules) : _generator(rules) {}

  // The fewest White steps that force a win from `start` (White to move), if at most
  // `maxSteps`.
  std::optional<int> ForcedWin(const Bitboard& start, int maxSteps);
  // White's first moves, and how many of them force a win within `steps`.
  int FirstMoves(const Bitboard& start) const;
  int WinningFirstMoves(const Bitboard& start, int steps);
  // A line of best play for a win within `steps` steps: White's first winning move each turn
  // and the reply that holds out longest, to the end of the game. Empty when there is no win.
  std::vector<SearchMove> MainLine(const Bitboard& start, int steps);

  // White positions whose moves were expanded, over the prover's life.
  long long PositionsSearched() const { return _positions; }

 private:
  struct Known {
    std::uint8_t FailsUpTo = 0;   // no win within this many steps
    std::uint8_t WinsWithin = 0;  // a win within this many steps; 0 for none known
  };
  struct Hash {
    std::size_t operator()(const Bitboard& b) const;
  };

  // White to move forces a win within `steps`.
  bool WhiteWins(const Bitboard& board, int steps, int ply);
  // White has just made a move that used `used` of `steps`: the win is forced.
  bool WonAfterWhiteMove(const Bitboard& afterMove, int steps, int used, int ply);
  MoveList& Moves(int ply);

  MoveGenerator _generator;
  std::unordered_map<Bitboard, Known, Hash> _known;
  // One list per ply, so deep proofs do not grow the stack; a deque, so a list stays where it
  // is while deeper ones are added.
  std::deque<MoveList> _moves;
  long long _positions = 0;
};

}  // namespace Checkers
