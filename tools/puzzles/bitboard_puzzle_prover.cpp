#include "tools/puzzles/bitboard_puzzle_prover.h"

#include <algorithm>

namespace Checkers {

namespace {

constexpr int kMostSteps = 250;  // what Known can hold

}  // namespace

std::size_t BitboardPuzzleProver::Hash::operator()(const Bitboard& b) const {
  std::uint64_t h = (static_cast<std::uint64_t>(b.White) << 32) | b.Black;
  h ^= static_cast<std::uint64_t>(b.Kings) * 0x9E3779B97F4A7C15ull;
  h ^= h >> 29;
  h *= 0xBF58476D1CE4E5B9ull;
  return static_cast<std::size_t>(h ^ (h >> 32));
}

MoveList& BitboardPuzzleProver::Moves(int ply) {
  while (static_cast<int>(_moves.size()) <= ply) _moves.emplace_back();
  return _moves[static_cast<std::size_t>(ply)];
}

bool BitboardPuzzleProver::WhiteWins(const Bitboard& board, int steps, int ply) {
  if (steps <= 0) return false;
  // The map's elements stay where they are while it grows below this node.
  Known& known = _known[board];
  if (known.WinsWithin != 0 && known.WinsWithin <= steps) return true;
  if (known.FailsUpTo >= steps) return false;
  ++_positions;
  MoveList& moves = Moves(ply);
  moves.Clear();
  _generator.Generate(board, moves);
  bool wins = false;
  for (std::size_t i = 0; i < moves.Size() && !wins; ++i) {
    const SearchMove& move = moves[i];
    if (move.Landings > steps) continue;
    Bitboard after = board;
    MoveGenerator::Make(after, move);
    wins = WonAfterWhiteMove(after, steps, move.Landings, ply + 1);
  }
  if (wins) {
    known.WinsWithin = static_cast<std::uint8_t>(
        known.WinsWithin == 0 ? steps : std::min<int>(known.WinsWithin, steps));
  } else {
    known.FailsUpTo = static_cast<std::uint8_t>(std::max<int>(known.FailsUpTo, steps));
  }
  return wins;
}

bool BitboardPuzzleProver::WonAfterWhiteMove(const Bitboard& afterMove, int steps, int used,
                                             int ply) {
  MoveList& replies = Moves(ply);
  replies.Clear();
  _generator.Generate(afterMove, replies);
  // Black without pieces or without a move has lost.
  if (replies.Empty()) return true;
  if (steps <= used) return false;
  for (std::size_t i = 0; i < replies.Size(); ++i) {
    Bitboard after = afterMove;
    MoveGenerator::Make(after, replies[i]);
    if (!WhiteWins(after, steps - used, ply + 1)) return false;
  }
  return true;
}

std::optional<int> BitboardPuzzleProver::ForcedWin(const Bitboard& start, int maxSteps) {
  maxSteps = std::min(maxSteps, kMostSteps);
  for (int steps = 1; steps <= maxSteps; ++steps) {
    if (WhiteWins(start, steps, 0)) return steps;
  }
  return std::nullopt;
}

int BitboardPuzzleProver::FirstMoves(const Bitboard& start) const {
  MoveList moves;
  _generator.Generate(start, moves);
  return static_cast<int>(moves.Size());
}

int BitboardPuzzleProver::WinningFirstMoves(const Bitboard& start, int steps) {
  MoveList moves;
  _generator.Generate(start, moves);
  int count = 0;
  for (const SearchMove& move : moves) {
    if (move.Landings > steps) continue;
    Bitboard after = start;
    MoveGenerator::Make(after, move);
    count += WonAfterWhiteMove(after, steps, move.Landings, 1);
  }
  return count;
}

std::vector<SearchMove> BitboardPuzzleProver::MainLine(const Bitboard& start, int steps) {
  std::vector<SearchMove> line;
  Bitboard board = start;
  while (steps > 0) {
    MoveList moves;
    _generator.Generate(board, moves);
    const SearchMove* winning = nullptr;
    for (const SearchMove& move : moves) {
      if (move.Landings > steps) continue;
      Bitboard after = board;
      MoveGenerator::Make(after, move);
      if (WonAfterWhiteMove(after, steps, move.Landings, 1)) {
        winning = &move;
        break;
      }
    }
    if (!winning) return {};
    line.push_back(*winning);
    MoveGenerator::Make(board, *winning);
    steps -= winning->Landings;
    MoveList replies;
    _generator.Generate(board, replies);
    if (replies.Empty()) break;
    // The defence that holds out longest.
    const SearchMove* stubborn = nullptr;
    int longest = -1;
    for (const SearchMove& reply : replies) {
      Bitboard after = board;
      MoveGenerator::Make(after, reply);
      const int needed = ForcedWin(after, steps).value_or(kMostSteps + 1);
      if (needed > longest) {
        longest = needed;
        stubborn = &reply;
      }
    }
    line.push_back(*stubborn);
    MoveGenerator::Make(board, *stubborn);
  }
  return line;
}

}  // namespace Checkers
