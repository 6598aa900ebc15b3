#pragma once
// Runs one search at a time away from the frame: on a worker thread where the platform has
// threads, otherwise in slices of a few thousand nodes, one slice per frame (Poll), so the
// board keeps animating either way. A new request or Cancel stops the search under way and
// drops its answer; destroying the worker stops it too. The searcher, with its table, is kept
// from search to search under the same rules (a game's moves find the work of the ones
// before), unless the worker is made for answers that must depend on their question alone:
// then each search starts on a fresh table of the size given.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "src/search/searcher.h"

namespace Checkers {

struct SearchRequest {
  SearchRules Rules;
  Bitboard Root;
  SearchLimits Limits;
  std::uint32_t Seed = 0;
  int ChainSquare = -1;
  std::vector<std::uint64_t> History;
};

class SearchWorker {
 public:
  enum class Mode { Thread, Slices };
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  static constexpr Mode kPlatformMode = Mode::Slices;
#else
  static constexpr Mode kPlatformMode = Mode::Thread;
#endif
  // Nodes a slice may visit: a few milliseconds of a frame.
  static constexpr std::uint64_t kSliceNodes = 20000;

  explicit SearchWorker(Mode mode = kPlatformMode, std::size_t freshTableEntries = 0)
      : _mode(mode), _freshTableEntries(freshTableEntries) {}
  ~SearchWorker() { Cancel(); }
  SearchWorker(const SearchWorker&) = delete;
  SearchWorker& operator=(const SearchWorker&) = delete;

  void Start(const SearchRequest& request);
  void Cancel();
  // Once per frame. The answer, once, when the search has finished; in slices it also runs
  // the next slice.
  std::optional<SearchResult> Poll();
  bool Busy() const { return _busy; }

 private:
  Searcher& SearcherFor(const SearchRules& rules);

  Mode _mode;
  std::size_t _freshTableEntries;  // 0: the table is kept
  std::unique_ptr<Searcher> _searcher;
  SearchRules _rules;
  std::thread _thread;
  std::atomic<bool> _done{false};
  std::chrono::steady_clock::time_point _lastSlice;  // in slices: when the last one ran
  bool _busy = false;
};

}  // namespace Checkers
