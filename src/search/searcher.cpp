#include "src/search/searcher.h"

#include <algorithm>

#include "src/search/zobrist.h"

namespace Checkers {

namespace {

constexpr int kInfinity = Searcher::kWin + 1;

bool SameMove(const SearchMove& a, const SearchMove& b) {
  return a.Landings != 0 && a.From == b.From && a.To() == b.To() && a.Captured == b.Captured;
}

// Win scores are stored relative to the position, not to the root.
int ToTable(int score, int ply) {
  if (score > Searcher::kWinFound) return score + ply;
  if (score < -Searcher::kWinFound) return score - ply;
  return score;
}
int FromTable(int score, int ply) {
  if (score > Searcher::kWinFound) return score - ply;
  if (score < -Searcher::kWinFound) return score + ply;
  return score;
}

bool IsReversible(const SearchMove& move) { return move.MoverIsKing && !move.IsCapture(); }

}  // namespace

Searcher::Searcher(const SearchRules& rules, std::size_t tableEntries)
    : _generator(rules), _evaluation(_generator), _table(tableEntries), _lists(kMaxPly + 1) {}

void Searcher::Begin(const Bitboard& root, const SearchLimits& limits, std::uint32_t seed,
                     int chainSquare, std::vector<std::uint64_t> history) {
  _board = root;
  _limits = limits;
  _keys = std::move(history);
  _reversible.clear();
  for (std::size_t i = 0; i < _keys.size(); ++i) _reversible.push_back(static_cast<int>(i));
  _keys.push_back(Zobrist::Key(root));
  _reversible.push_back(static_cast<int>(_keys.size()) - 1);
  _started = std::chrono::steady_clock::now();
  _nodes = 0;
  _stop.store(false, std::memory_order_relaxed);
  _aborted = false;
  _completedDepth = 0;
  _result = SearchResult{};
  _table.NextSearch();
  for (auto& k : _killers) k[0] = k[1] = SearchMove{};
  for (auto& side : _history)
    for (auto& from : side)
      for (int& h : from) h /= 8;

  _rootMoves.Clear();
  if (chainSquare >= 0) {
    _generator.GenerateContinuations(root, chainSquare, _rootMoves);
  } else {
    _generator.Generate(root, _rootMoves);
  }
  // The seed picks among moves the search cannot tell apart: it shuffles the first order.
  std::uint32_t state = seed;
  for (std::size_t i = _rootMoves.Size(); seed != 0 && i > 1; --i) {
    state = state * 1664525u + 1013904223u;
    std::swap(_rootMoves[i - 1], _rootMoves[(state >> 8) % i]);
  }
  _finished = _rootMoves.Empty();
  if (!_rootMoves.Empty()) {
    _result.HasMove = true;
    _result.Best = _rootMoves[0];
  }
}

bool Searcher::Run(std::uint64_t sliceNodes, double untilNextSlice) {
  _sliceEnd = sliceNodes ? _nodes + sliceNodes : ~std::uint64_t{0};
  while (!_finished) {
    const int depth = _completedDepth + 1;
    _aborted = false;
    _outOfSlice = false;
    const int score = SearchRoot(depth);
    if (_aborted) {
      // The next slice starts this depth again, unless the budget is spent before it comes.
      if (_outOfSlice && !(_limits.Seconds > 0 && Elapsed() + untilNextSlice >= _limits.Seconds))
        return false;
      _finished = true;
      break;
    }
    _completedDepth = depth;
    _result.Best = _rootMoves[0];
    _result.Score = score;
    _result.Depth = depth;
    const double elapsed = Elapsed();
    // A forced result, the depth cap, a single move, or too little time left for a deeper
    // iteration (each takes a few times the one before) end the search.
    _finished = depth >= _limits.MaxDepth || std::abs(score) > kWinFound ||
                (_rootMoves.Size() == 1 && depth >= 2) ||
                (_limits.Seconds > 0 && elapsed > _limits.Seconds * 0.5);
  }
  _result.Nodes = _nodes;
  return true;
}

double Searcher::Elapsed() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - _started).count();
}

void Searcher::CheckLimits() {
  if (_stop.load(std::memory_order_relaxed)) {
    _aborted = true;
  } else if (_nodes >= _sliceEnd) {
    _aborted = true;
    _outOfSlice = true;
  } else if (_limits.Nodes && _nodes >= _limits.Nodes) {
    _aborted = true;
  } else if (_limits.Seconds > 0 && Elapsed() >= _limits.Seconds) {
    _aborted = true;
  }
}

void Searcher::Push(const SearchMove& move) {
  const std::uint64_t key = Zobrist::KeyAfter(_keys.back(), _board, move);
  MoveGenerator::Make(_board, move);
  _reversible.push_back(IsReversible(move) ? _reversible.back() + 1 : 0);
  _keys.push_back(key);
}

void Searcher::Pop(const SearchMove& move) {
  MoveGenerator::Unmake(_board, move);
  _keys.pop_back();
  _reversible.pop_back();
}

bool Searcher::IsRepetition() const {
  const std::size_t last = _keys.size() - 1;
  const std::size_t span = static_cast<std::size_t>(_reversible.back());
  for (std::size_t back = 4; back <= span && back <= last; back += 2) {
    if (_keys[last - back] == _keys[last]) return true;
  }
  return false;
}

bool Searcher::IsKiller(const SearchMove& move, int ply) const {
  return SameMove(_killers[ply][0], move) || SameMove(_killers[ply][1], move);
}

void Searcher::Reward(const SearchMove& move, int depth, int ply) {
  if (move.IsCapture()) return;
  if (!SameMove(_killers[ply][0], move)) {
    _killers[ply][1] = _killers[ply][0];
    _killers[ply][0] = move;
  }
  int& h = _history[static_cast<int>(_board.SideToMove)][move.From][move.To()];
  h = std::min(h + depth * depth, 1 << 16);
}

void Searcher::OrderMoves(MoveList& moves, int ply, const TranspositionTable::Entry* entry) {
  _scores.resize(moves.Size());
  const int side = static_cast<int>(_board.SideToMove);
  for (std::size_t i = 0; i < moves.Size(); ++i) {
    const SearchMove& m = moves[i];
    int score = _history[side][m.From][m.To()];
    if (entry && entry->Matches(m)) {
      score = 1 << 30;
    } else if (m.IsCapture()) {
      score = (1 << 24) + 1000 * m.CaptureCount() + 100 * __builtin_popcount(m.CapturedKings);
    } else if (SameMove(_killers[ply][0], m)) {
      score = 1 << 22;
    } else if (SameMove(_killers[ply][1], m)) {
      score = (1 << 22) - 1;
    }
    if (m.Crowns) score += 1 << 20;
    _scores[i] = score;
  }
  // Insertion sort, best first: lists are short.
  for (std::size_t i = 1; i < moves.Size(); ++i) {
    const SearchMove move = moves[i];
    const int score = _scores[i];
    std::size_t j = i;
    for (; j > 0 && _scores[j - 1] < score; --j) {
      moves[j] = moves[j - 1];
      _scores[j] = _scores[j - 1];
    }
    moves[j] = move;
    _scores[j] = score;
  }
}

int Searcher::SearchRoot(int depth) {
  int alpha = -kInfinity;
  const int beta = kInfinity;
  std::size_t best = 0;
  for (std::size_t i = 0; i < _rootMoves.Size(); ++i) {
    const SearchMove move = _rootMoves[i];
    Push(move);
    int score;
    if (i == 0) {
      score = -Search(depth - 1, -beta, -alpha, 1);
    } else {
      score = -Search(depth - 1, -alpha - 1, -alpha, 1);
      if (!_aborted && score > alpha) score = -Search(depth - 1, -beta, -alpha, 1);
    }
    Pop(move);
    if (_aborted) break;
    if (score > alpha) {
      alpha = score;
      best = i;
      // A better move found before time ran out is worth keeping even if this depth is not
      // finished: it beat the previous best at a greater depth.
      if (i > 0) {
        _result.Best = move;
        _result.Score = score;
      }
    }
  }
  // The best move leads the next iteration.
  if (best > 0) {
    const SearchMove move = _rootMoves[best];
    for (std::size_t i = best; i > 0; --i) _rootMoves[i] = _rootMoves[i - 1];
    _rootMoves[0] = move;
  }
  return alpha;
}

int Searcher::Search(int depth, int alpha, int beta, int ply) {
  if ((++_nodes & 1023) == 0) CheckLimits();
  if (_aborted) return 0;
  if (ply >= kMaxPly) return _evaluation.Evaluate(_board);
  if (IsRepetition()) return 0;

  const bool capturing = _generator.HasCapture(_board);
  const bool optional = _generator.Rules().Captures == SearchRules::Capture::Optional;
  MoveList& moves = _lists[static_cast<std::size_t>(ply)];
  moves.Clear();
  int bestScore = -kInfinity;
  if (depth <= 0) {
    // Quiescence: a quiet position is judged as it stands; captures are played out (all of
    // them when capturing is compulsory, otherwise standing pat is an option too).
    if (!capturing) {
      if (!_generator.CountPlainSteps(_board, _board.SideToMove)) return -(kWin - ply);
      return _evaluation.Evaluate(_board);
    }
    if (optional) {
      bestScore = _evaluation.Evaluate(_board);
      if (bestScore >= beta) return bestScore;
      alpha = std::max(alpha, bestScore);
    }
    _generator.GenerateCaptures(_board, moves);
    OrderMoves(moves, ply, nullptr);
    for (const SearchMove& move : moves) {
      Push(move);
      const int score = -Search(0, -beta, -alpha, ply + 1);
      Pop(move);
      if (_aborted) return 0;
      if (score > bestScore) bestScore = score;
      if (score > alpha) alpha = score;
      if (alpha >= beta) break;
    }
    return bestScore;
  }

  const std::uint64_t key = _keys.back();
  const TranspositionTable::Entry* entry = _table.Probe(key);
  if (entry && entry->Depth >= depth) {
    const int score = FromTable(entry->Score, ply);
    if (entry->Kind == TranspositionTable::Bound::Exact ||
        (entry->Kind == TranspositionTable::Bound::Lower && score >= beta) ||
        (entry->Kind == TranspositionTable::Bound::Upper && score <= alpha)) {
      return score;
    }
  }

  _generator.Generate(_board, moves);
  if (moves.Empty()) return -(kWin - ply);
  OrderMoves(moves, ply, entry);
  const int extension = moves.Size() == 1 ? 1 : 0;
  const int originalAlpha = alpha;
  std::size_t bestIndex = 0;
  for (std::size_t i = 0; i < moves.Size(); ++i) {
    const SearchMove move = moves[i];
    const bool quiet = !move.IsCapture() && !move.Crowns && !IsKiller(move, ply);
    Push(move);
    int score;
    const int next = depth - 1 + extension;
    if (i == 0) {
      score = -Search(next, -beta, -alpha, ply + 1);
    } else {
      // Late quiet moves are first searched a ply shallower with a null window.
      const int reduction = (quiet && i >= 3 && depth >= 3 && !capturing) ? 1 : 0;
      score = -Search(next - reduction, -alpha - 1, -alpha, ply + 1);
      if (!_aborted && score > alpha && reduction)
        score = -Search(next, -alpha - 1, -alpha, ply + 1);
      if (!_aborted && score > alpha && score < beta) score = -Search(next, -beta, -alpha, ply + 1);
    }
    Pop(move);
    if (_aborted) return 0;
    if (score > bestScore) {
      bestScore = score;
      bestIndex = i;
    }
    if (score > alpha) alpha = score;
    if (alpha >= beta) {
      Reward(move, depth, ply);
      break;
    }
  }
  const TranspositionTable::Bound kind = bestScore >= beta ? TranspositionTable::Bound::Lower
                                         : bestScore > originalAlpha
                                             ? TranspositionTable::Bound::Exact
                                             : TranspositionTable::Bound::Upper;
  _table.Store(key, depth, ToTable(bestScore, ply), kind, &moves[bestIndex]);
  return bestScore;
}

}  // namespace Checkers
