// The search: it finds forced wins and the only move, avoids a move that loses a piece, gives
// the same answer for the same seed and limits, stops when told, and a search spread over
// slices reaches the same depth as one run at once.
#include <gtest/gtest.h>

#include <thread>

#include "src/rules/checkers_rule_asset.h"
#include "src/search/core_bridge.h"
#include "src/search/search_levels.h"
#include "src/search/search_worker.h"
#include "src/search/searcher.h"

namespace Checkers {
namespace {

SearchRules RulesOf(const std::string& name) {
  return SearchRules::From(CheckersRuleAsset::Load("rules/" + name + ".json")->Options);
}

Bitboard Fen(const std::string& text) {
  std::string error;
  auto position = BoardNotation::Parse(text, error);
  EXPECT_TRUE(position) << error;
  return CoreBridge::FromNotation(*position, false);
}

SearchResult SearchTo(const std::string& rules, const std::string& fen, int depth,
                      std::uint32_t seed = 0) {
  Searcher searcher(RulesOf(rules), 1 << 14);
  SearchLimits limits;
  limits.MaxDepth = depth;
  searcher.Begin(Fen(fen), limits, seed);
  EXPECT_TRUE(searcher.Run());
  return searcher.Result();
}

TEST(Searcher, TakingTheLastPieceIsAWinFoundAtOnce) {
  SearchResult result = SearchTo("american", "W:Wc3,a1:Bd4", 6);
  ASSERT_TRUE(result.HasMove);
  EXPECT_EQ(CoreBridge::MoveName(result.Best, false), "c3xe5");
  EXPECT_GT(result.Score, Searcher::kWinFound);
}

TEST(Searcher, ALostPositionScoresAsALoss) {
  // White's only man walks into a capture of the last piece whatever it does.
  SearchResult result = SearchTo("american", "W:Wb2:Bc5,a5,Kd4", 6);
  ASSERT_TRUE(result.HasMove);
  EXPECT_LT(result.Score, -Searcher::kWinFound);
}

TEST(Searcher, KeepsAPieceThatOneMoveWouldLose) {
  // c3-d4 is taken at once by e5; c3-b4 is safe.
  SearchResult result = SearchTo("american", "W:Wc3,h2:Be5,a7", 6);
  ASSERT_TRUE(result.HasMove);
  EXPECT_NE(CoreBridge::MoveName(result.Best, false), "c3-d4");
}

TEST(Searcher, TheSameSeedAndLimitsGiveTheSameMove) {
  const char* middle = "W:Wa1,c1,e1,b2,f2,c3,g3,d4,h4,a5:Bb6,d6,f6,a7,c7,e7,g7,h8,b8,d8";
  for (const char* rules : {"american", "russian"}) {
    SearchResult first = SearchTo(rules, middle, 7, 42);
    SearchResult second = SearchTo(rules, middle, 7, 42);
    EXPECT_EQ(first.Best, second.Best) << rules;
    EXPECT_EQ(first.Score, second.Score) << rules;
    EXPECT_EQ(first.Nodes, second.Nodes) << rules;
  }
}

TEST(Searcher, AnOnlyMoveIsPlayedWithoutADeepSearch) {
  SearchResult result = SearchTo("american", "W:Wc3:Bd4,a7", 30);
  ASSERT_TRUE(result.HasMove);
  EXPECT_EQ(CoreBridge::MoveName(result.Best, false), "c3xe5");
  EXPECT_LE(result.Depth, 2);
}

TEST(Searcher, AChainUnderWayIsContinuedByItsPiece) {
  // The man on e3 has taken this turn; only its continuation e3xg5 may be searched, not a1's.
  Searcher searcher(RulesOf("russian"), 1 << 14);
  SearchLimits limits;
  limits.MaxDepth = 4;
  searcher.Begin(Fen("W:We3,a1:Bf4,b2,Kh8"), limits, 0, BoardGeometry::SquareAt(4, 2));
  searcher.Run();
  ASSERT_TRUE(searcher.Result().HasMove);
  EXPECT_EQ(CoreBridge::MoveName(searcher.Result().Best, false), "e3xg5");
}

TEST(Searcher, StopEndsASearchFromAnotherThread) {
  Searcher searcher(RulesOf("russian"), 1 << 14);
  SearchLimits limits;  // no limit but the depth cap
  searcher.Begin(Bitboard::Start(), limits, 0);
  std::thread worker([&] { searcher.Run(); });
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  searcher.Stop();
  worker.join();
  EXPECT_TRUE(searcher.Finished());
  EXPECT_TRUE(searcher.Result().HasMove);
}

TEST(Searcher, ASearchInSlicesReachesTheDepthOfOneRun) {
  Searcher searcher(RulesOf("american"), 1 << 16);
  SearchLimits limits;
  limits.MaxDepth = 8;
  searcher.Begin(Bitboard::Start(), limits, 0);
  int slices = 1;
  while (!searcher.Run(2000)) ++slices;
  EXPECT_GT(slices, 1);
  EXPECT_EQ(searcher.Result().Depth, 8);
  EXPECT_TRUE(searcher.Result().HasMove);
}

TEST(Searcher, ASliceEndsTheSearchWhenTheBudgetWouldBeSpentBeforeTheNextSlice) {
  struct Case {
    double UntilNextSlice;
    bool EndsNow;
  };
  // A budget of a minute: only the wait before the next slice can spend it.
  for (const Case c : {Case{0.0, false}, Case{1.0, false}, Case{60.0, true}, Case{300.0, true}}) {
    Searcher searcher(RulesOf("american"), 1 << 14);
    SearchLimits limits;
    limits.Seconds = 60;
    searcher.Begin(Bitboard::Start(), limits, 0);
    EXPECT_EQ(searcher.Run(2000, c.UntilNextSlice), c.EndsNow) << c.UntilNextSlice;
    EXPECT_TRUE(searcher.Result().HasMove);
  }
}

TEST(SearchWorker, OnAThreadOrInSlicesItAnswersOnceAndACancelledSearchAnswersNothing) {
  for (SearchWorker::Mode mode : {SearchWorker::Mode::Thread, SearchWorker::Mode::Slices}) {
    SearchWorker worker(mode);
    SearchRequest request;
    request.Rules = RulesOf("american");
    request.Root = Bitboard::Start();
    request.Limits.MaxDepth = 6;
    worker.Start(request);
    EXPECT_TRUE(worker.Busy());
    std::optional<SearchResult> result;
    for (int poll = 0; poll < 100000 && !result; ++poll) {
      result = worker.Poll();
      if (!result) std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ASSERT_TRUE(result);
    EXPECT_EQ(result->Depth, 6);
    EXPECT_FALSE(worker.Busy());
    EXPECT_FALSE(worker.Poll());

    request.Limits.MaxDepth = 40;
    worker.Start(request);
    worker.Cancel();
    EXPECT_FALSE(worker.Busy());
    EXPECT_FALSE(worker.Poll());
  }
}

TEST(SearchLevels, TheConfiguredBudgetsAreReadAndEasyAndHardDoNotSearch) {
  SearchLevels levels = SearchLevels::Load();
  EXPECT_FLOAT_EQ(levels.Expert.Seconds, 0.1f);
  EXPECT_FLOAT_EQ(levels.Master.Seconds, 1.0f);
  EXPECT_TRUE(levels.ForDifficulty(Difficulty::Master));
  EXPECT_FALSE(levels.ForDifficulty(Difficulty::Hard));
  EXPECT_FALSE(levels.ForDifficulty(Difficulty::Easy));
}

}  // namespace
}  // namespace Checkers
