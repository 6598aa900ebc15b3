// The draw rules' state in the saved game: a continued game ends as the uninterrupted one
// would, a saved game from before the state was kept still continues, and a state that cannot
// be used is logged and left out.
#include <gtest/gtest.h>

#include "game_test_support.h"
#include "src/game/game_record.h"
#include "src/rules/board_notation.h"
#include "storage_test_support.h"

namespace {

using namespace game_test;
using Checkers::GameRecord;

class GameDrawStateTest : public ::testing::Test {
 protected:
  AssetRoot _assets;
  ResourceRoot _root{_assets};
  std::shared_ptr<engine::SettingsStore> _store = MemoryStore();
  engine::LogCapture _log;
};

std::string Fixture(const std::string& name) {
  return storage_test::ReadFile(std::string(CHECKERS_TEST_FIXTURES) + "/saved_games/" + name);
}

// White's king a1-b2: in the fixtures' game, the third time that position comes.
constexpr const char* RepeatingStep = "tap-piece 1\ntap-square 9\nwait 0.6\n";

TEST_F(GameDrawStateTest, AContinuedGameDrawsOnTheRepetitionTheUninterruptedGameWouldDrawOn) {
  const std::string repeating = Fixture("american_kings_repeating.json");
  ASSERT_FALSE(repeating.empty());
  Json broken = Json::parse(repeating);
  broken["DrawRec"]["QuietPositions"][3] = "W:W99:B4";
  Json notKingSteps = Json::parse(repeating);
  notKingSteps["DrawRec"]["QuietPositions"][1] = "B:W25:BK4";
  struct Case {
    const char* What;
    std::string Saved;
    bool Draws;
    int Errors;
  };
  const Case cases[] = {
      {"with the draw record", repeating, true, 0},
      {"from before the draw record was kept", Fixture("american_kings_before_draw_record.json"),
       false, 0},
      {"with a position that is none", broken.dump(), false, 1},
      {"with a run that is not kings' steps", notKingSteps.dump(), false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    _store->Set("LastGameKey", c.Saved);
    const int errorsBefore = _log.Count(engine::LogLevel::Error);
    Game game(_store);
    ASSERT_TRUE(game.Run(std::string("continue\nwait-ready 10\n") + RepeatingStep))
        << game.Err.str();
    EXPECT_EQ(game.Core().GameEnd, c.Draws);
    EXPECT_EQ(game.Dump()["result"], c.Draws ? "Draw" : "None");
    EXPECT_EQ(_log.Count(engine::LogLevel::Error) - errorsBefore, c.Errors);
  }
}

TEST_F(GameDrawStateTest, TheSavedGameKeepsTheQuietMovesAndThePositionsSinceTheLastCapture) {
  int quiet = 0;
  std::vector<Checkers::Bitboard> earlier;
  {
    Game game(_store);
    ASSERT_TRUE(game.Run("mode ai\ncolor white\nwait-ready 10\n")) << game.Err.str();
    std::string error;
    Checkers::BoardNotation::Parse("W:WKa1,Kc1:BKh8,Kf8", error)->SetUp(game.Core());
    // Two of White's king steps, each answered by one of Black's kings.
    ASSERT_TRUE(
        game.Run("wait-ready 10\ntap-piece 1\ntap-square 9\nwait 2\n"
                 "tap-piece 3\ntap-square 11\nwait 2\npause\npdn\n"))
        << game.Err.str();
    quiet = GameRecord::Instance()->QuietPlies();
    earlier = GameRecord::Instance()->EarlierQuietPositions();
    ASSERT_EQ(quiet, 4) << game.Out.str();
  }
  Game game(_store);
  ASSERT_TRUE(game.Run("continue\nwait-ready 10\n")) << game.Err.str();
  EXPECT_EQ(GameRecord::Instance()->QuietPlies(), quiet);
  EXPECT_EQ(GameRecord::Instance()->EarlierQuietPositions(), earlier);
  EXPECT_EQ(_log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
