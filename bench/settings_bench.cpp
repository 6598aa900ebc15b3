// The cost of saving the game: one durable SqliteSettingsStore::Set of a 20 kB value (a long
// saved game), each Set timed on its own so the median is that of single writes.
//
// The store lives in a scratch directory under CHECKERS_BENCH_DIR, else the working directory:
// /tmp is often a RAM disk where syncing costs nothing and the figure would mean little.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/sqlite_settings_store.h"

namespace {

class ScratchStore {
 public:
  ScratchStore() {
    const char* base = std::getenv("CHECKERS_BENCH_DIR");
    std::string pattern =
        (std::filesystem::path(base && base[0] ? base : ".") / "settings-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) {
      _dir = pattern;
      Store = engine::SqliteSettingsStore::Open(_dir);
    }
  }
  ~ScratchStore() {
    Store.reset();
    std::error_code ignored;
    if (!_dir.empty()) std::filesystem::remove_all(_dir, ignored);
  }
  std::unique_ptr<engine::SqliteSettingsStore> Store;

 private:
  std::string _dir;
};

void SetOfValue(benchmark::State& state) {
  // One store for every repetition: the game writes into a store that is already open.
  static ScratchStore scratch;
  if (!scratch.Store) {
    state.SkipWithError("no settings store could be opened");
    return;
  }
  static std::string value;
  static std::size_t counter = 0;
  value.resize(static_cast<std::size_t>(state.range(0)), 'x');
  for (auto _ : state) {
    // A different value each time, as after each move.
    value[counter++ % value.size()] ^= 1;
    if (!scratch.Store->Set("LastGameKey", value)) state.SkipWithError("Set failed");
  }
}

}  // namespace

BENCHMARK(SetOfValue)
    ->Arg(20 * 1024)
    ->Arg(1024)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(200)
    ->ComputeStatistics("min",
                        [](const std::vector<double>& v) {
                          return *std::min_element(v.begin(), v.end());
                        })
    ->ComputeStatistics("max",
                        [](const std::vector<double>& v) {
                          return *std::max_element(v.begin(), v.end());
                        })
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
