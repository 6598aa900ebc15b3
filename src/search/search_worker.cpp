#include "src/search/search_worker.h"

namespace Checkers {

namespace {

bool SameRules(const SearchRules& a, const SearchRules& b) {
  return a.LongKings == b.LongKings && a.KingStopsAfterCapture == b.KingStopsAfterCapture &&
         a.Captures == b.Captures && a.MenCaptureBack == b.MenCaptureBack &&
         a.LastRowInChain == b.LastRowInChain;
}

}  // namespace

Searcher& SearchWorker::SearcherFor(const SearchRules& rules) {
  if (_freshTableEntries) {
    _searcher = std::make_unique<Searcher>(rules, _freshTableEntries);
    return *_searcher;
  }
  // The table is kept from move to move of a game; other rules need a searcher of their own.
  if (!_searcher || !SameRules(rules, _rules)) {
    _searcher = std::make_unique<Searcher>(rules);
    _rules = rules;
  }
  return *_searcher;
}

void SearchWorker::Start(const SearchRequest& request) {
  Cancel();
  Searcher& searcher = SearcherFor(request.Rules);
  searcher.Begin(request.Root, request.Limits, request.Seed, request.ChainSquare, request.History);
  _busy = true;
  _done.store(false);
  _lastSlice = std::chrono::steady_clock::now();
  if (_mode == Mode::Thread) {
    _thread = std::thread([this, &searcher] {
      searcher.Run();
      _done.store(true);
    });
  }
}

void SearchWorker::Cancel() {
  if (!_busy) return;
  if (_searcher) _searcher->Stop();
  if (_thread.joinable()) _thread.join();
  _busy = false;
}

std::optional<SearchResult> SearchWorker::Poll() {
  if (!_busy) return std::nullopt;
  if (_mode == Mode::Slices) {
    // The wait before the next slice is taken to be the wait before this one.
    const auto now = std::chrono::steady_clock::now();
    const double gap = std::chrono::duration<double>(now - _lastSlice).count();
    _lastSlice = now;
    if (!_searcher->Run(kSliceNodes, gap)) return std::nullopt;
  } else {
    if (!_done.load()) return std::nullopt;
    _thread.join();
  }
  _busy = false;
  return _searcher->Result();
}

}  // namespace Checkers
