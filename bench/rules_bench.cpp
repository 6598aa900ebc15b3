// Rules engine speed: perft through Core from the start position, and the all-pieces move
// gathering that runs after every step. Run by hand from a Release build:
//   build/release/bench/rules_bench
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "src/rules/board_notation.h"
#include "src/rules/checkers_rule_asset.h"
#include "src/rules/core.h"
#include "src/rules/perft.h"

namespace {

using namespace Checkers;

CheckersRulePtr RuleSet(const std::string& name) {
  return CheckersRuleAsset::Load("rules/" + name + ".json");
}

std::shared_ptr<Core> StartPosition(const std::string& rules) {
  auto core = std::make_shared<Core>(CoreCollaborators{});
  core->GameRule = RuleSet(rules);
  core->PrepareBoard(UserColor::White);
  return core;
}

void PerftFromStart(benchmark::State& state, const std::string& rules) {
  const int depth = static_cast<int>(state.range(0));
  auto core = StartPosition(rules);
  std::uint64_t nodes = 0;
  for (auto _ : state) {
    Perft perft(*core);
    nodes = perft.Count(depth);
    benchmark::DoNotOptimize(nodes);
  }
  state.counters["nodes"] = static_cast<double>(nodes);
  state.counters["nodes_per_second"] =
      benchmark::Counter(static_cast<double>(nodes) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

void BM_PerftAmerican(benchmark::State& state) { PerftFromStart(state, "american"); }
void BM_PerftRussian(benchmark::State& state) { PerftFromStart(state, "russian"); }

// Ten pieces a side, kings on both sides, no capture pending.
constexpr const char* kMiddleGame =
    "W:Wa1,c1,e1,b2,f2,c3,g3,d4,Kh6,a5:Bb6,d6,f6,a7,c7,e7,g7,h8,Kb8,d8";

void BM_FindAvailableSquaresForColor(benchmark::State& state) {
  auto core = std::make_shared<Core>(CoreCollaborators{});
  core->GameRule = RuleSet(state.range(0) == 0 ? "american" : "russian");
  std::string error;
  BoardNotation::Parse(kMiddleGame, error)->SetUp(*core);
  for (auto _ : state) {
    core->FindAvailableSquaresForColor();
    benchmark::DoNotOptimize(core->CheckersWhichCanMove.data());
  }
  if (core->GameEnd) state.SkipWithError("the position ended the game");
}

}  // namespace

BENCHMARK(BM_PerftAmerican)->Arg(9)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_PerftRussian)->Arg(8)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_FindAvailableSquaresForColor)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
