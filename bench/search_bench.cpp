// The search's move generator: perft from the start position on its own board, counted to a
// depth with the last level counted without being played. Run by hand from a Release build:
//   build/release/bench/search_bench
// and compare nodes_per_second with rules_bench's perft through the rules engine.
// Also the computer's answer to an offered draw at each level, from the start and from a
// middle game, which a frame (16 ms at 60 frames a second) must not wait for.
#include <benchmark/benchmark.h>

#include <string>

#include "src/rules/checkers_rule_asset.h"
#include "src/search/bitboard_perft.h"
#include "src/search/draw_offer.h"
#include "src/search/game_notation.h"

namespace {

using namespace Checkers;

SearchRules RulesOf(const std::string& name) {
  CheckersRulePtr rule = CheckersRuleAsset::Load("rules/" + name + ".json");
  return SearchRules::From(rule->Options);
}

void PerftFromStart(benchmark::State& state, const std::string& rules) {
  const int depth = static_cast<int>(state.range(0));
  BitboardPerft perft(RulesOf(rules));
  std::uint64_t leaves = 0;
  for (auto _ : state) {
    leaves = perft.Count(Bitboard::Start(), depth);
    benchmark::DoNotOptimize(leaves);
  }
  state.counters["leaves"] = static_cast<double>(leaves);
  state.counters["nodes_per_second"] =
      benchmark::Counter(static_cast<double>(leaves) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

void BM_SearchPerftAmerican(benchmark::State& state) { PerftFromStart(state, "american"); }
void BM_SearchPerftRussian(benchmark::State& state) { PerftFromStart(state, "russian"); }
void BM_SearchPerftBrazilian(benchmark::State& state) { PerftFromStart(state, "brazilian"); }

// Arg 0: the level; arg 1: 0 the start, 1 a middle game with kings, 2 the same with flying kings.
void BM_DrawOfferAnswer(benchmark::State& state) {
  const auto level = static_cast<Difficulty>(state.range(0));
  const SearchRules rules = RulesOf(state.range(1) == 2 ? "russian" : "american");
  Bitboard board = Bitboard::Start();
  board.SideToMove = CheckerColor::Black;
  if (state.range(1) != 0)
    board = *GameNotation::ParseFen("B:W14,18,21,22,23,K30,31:B3,5,6,9,10,12,K26");
  bool accepted = false;
  for (auto _ : state) {
    accepted = DrawOffer::Accepts(rules, board, CheckerColor::Black, level);
    benchmark::DoNotOptimize(accepted);
  }
  state.counters["accepted"] = accepted ? 1 : 0;
}

}  // namespace

BENCHMARK(BM_DrawOfferAnswer)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchPerftAmerican)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchPerftRussian)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchPerftBrazilian)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
