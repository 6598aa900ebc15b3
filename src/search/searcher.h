#pragma once
// The search behind the stronger levels and the hints: iterative deepening over principal
// variation search, with a transposition table, captures, killer and history moves ordered
// first, late quiet moves searched shallower, a forced move searched one ply deeper, and a
// quiescence search that plays captures out before the evaluation is trusted. A position
// repeated on the path (only kings' plain steps can repeat one) scores as a draw.
//
// The search runs in slices (Run): each slice deepens until the search is over or until it
// has visited its share of nodes, so a single-threaded platform can spread a search over
// frames; a slice that runs out of nodes starts its depth again in the next slice, finding
// its work in the table. A worker thread just runs one unbounded slice. Stop() may be called
// from another thread. With node or depth limits the result depends only on the position,
// the limits and the seed.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "src/search/evaluation.h"
#include "src/search/move_generator.h"
#include "src/search/transposition_table.h"

namespace Checkers {

struct SearchLimits {
  int MaxDepth = 64;
  double Seconds = 0;       // 0: no time limit
  std::uint64_t Nodes = 0;  // 0: no node limit
};

struct SearchResult {
  bool HasMove = false;
  SearchMove Best;
  int Score = 0;  // from the side to move's view; beyond Searcher::kWinFound a forced win
  int Depth = 0;  // of the deepest finished iteration
  std::uint64_t Nodes = 0;
};

class Searcher {
 public:
  static constexpr int kWin = 30000;
  static constexpr int kWinFound = kWin - 500;
  static constexpr int kMaxPly = 96;

  explicit Searcher(const SearchRules& rules, std::size_t tableEntries = std::size_t{1} << 19);

  // A new search from `root`. With `chainSquare` set the root is a capture chain under way by
  // the piece on that square, and only its continuations are searched. `history` holds the
  // keys of the game's positions since its last capture or man's step, oldest first, so a
  // repetition of one of them counts as a draw.
  void Begin(const Bitboard& root, const SearchLimits& limits, std::uint32_t seed,
             int chainSquare = -1, std::vector<std::uint64_t> history = {});
  // Searches until finished or until `sliceNodes` more nodes (0: no cap); true when finished.
  // `untilNextSlice` is how long the next slice is expected to wait (a frame): a slice that
  // runs out of nodes ends the search when the time budget would be spent by then, rather
  // than overshooting it by a whole wait.
  bool Run(std::uint64_t sliceNodes = 0, double untilNextSlice = 0);
  void Stop() { _stop.store(true, std::memory_order_relaxed); }
  bool Finished() const { return _finished; }
  const SearchResult& Result() const { return _result; }
  const MoveGenerator& Generator() const { return _generator; }
  int Evaluate(const Bitboard& board) const { return _evaluation.Evaluate(board); }

 private:
  int SearchRoot(int depth);
  int Search(int depth, int alpha, int beta, int ply);
  void OrderMoves(MoveList& moves, int ply, const TranspositionTable::Entry* entry);
  bool IsRepetition() const;
  void Push(const SearchMove& move);
  void Pop(const SearchMove& move);
  void CheckLimits();
  double Elapsed() const;
  bool IsKiller(const SearchMove& move, int ply) const;
  void Reward(const SearchMove& move, int depth, int ply);

  MoveGenerator _generator;
  Evaluation _evaluation;
  TranspositionTable _table;
  std::vector<MoveList> _lists;  // one per ply
  std::vector<int> _scores;      // ordering scores of the list being sorted

  Bitboard _board;
  std::vector<std::uint64_t> _keys;  // the game's history, then the search path
  std::vector<int> _reversible;      // plies since the last irreversible move, per entry
  MoveList _rootMoves;
  SearchLimits _limits;
  std::chrono::steady_clock::time_point _started;
  std::uint64_t _nodes = 0;
  std::uint64_t _sliceEnd = 0;
  std::atomic<bool> _stop{false};
  bool _aborted = false;
  bool _outOfSlice = false;
  bool _finished = true;
  int _completedDepth = 0;
  SearchResult _result;
  SearchMove _killers[kMaxPly][2]{};
  int _history[2][BoardGeometry::kSquares][BoardGeometry::kSquares]{};
};

}  // namespace Checkers
