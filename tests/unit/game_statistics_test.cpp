// The statistics of ended games: each game counted once, in the tally of its mode and the
// computer's level, kept in the settings store across runs and shown under the result; a bad
// stored record is logged and counting starts again.
#include "src/game/game_statistics.h"

#include <gtest/gtest.h>

#include "engine/ui/text_layout.h"
#include "engine/ui/ui_text.h"
#include "game_test_support.h"

namespace {

using namespace game_test;
using Checkers::GameStatistics;

class GameStatisticsTest : public ::testing::Test {
 protected:
  AssetRoot _assets;
  ResourceRoot _root{_assets};
  std::shared_ptr<engine::SettingsStore> _store = MemoryStore();
  engine::LogCapture _log;
};

// The statistics line of the result panel, empty when it is not shown.
std::string Shown(Game& game) {
  engine::GameObject* line = game.Scene.Find("WinStatisticsText");
  return line && line->ActiveInHierarchy() ? line->GetComponent<engine::UiText>()->Value : "";
}

TEST_F(GameStatisticsTest, EachEndedGameCountsOnceInItsModeAndLevelAcrossRuns) {
  struct Ending {
    const char* Script;
    const char* Summary;
  };
  const Ending endings[] = {
      {"level master\nclick PlayComputerButton\nclick WhiteToggle\nwait-ready 10\nclick "
       "MenuButton\nwait 1\n"
       "click ResignButton\n",
       "Against Master: 0 won, 1 lost, 0 drawn"},
      {"level master\nclick PlayComputerButton\nclick WhiteToggle\nwait-ready 10\nclick "
       "MenuButton\nwait 1\n"
       "click DrawButton\n",
       "Against Master: 0 won, 1 lost, 1 drawn"},
      {"level easy\nclick PlayComputerButton\nclick WhiteToggle\nwait-ready 10\nclick "
       "MenuButton\nwait 1\n"
       "click DrawButton\n",
       "Against Easy: 0 won, 0 lost, 1 drawn"},
      {"click TwoPlayersButton\nclick WhiteToggle\nwait-ready 10\ntap-piece 19\ntap-square "
       "27\nwait 0.6\n"
       "click MenuButton\nwait 1\nclick ResignButton\n",
       "Player 1 won 1, Player 2 won 0, drawn 0"},
  };
  for (const Ending& ending : endings) {
    Game game(_store);
    ASSERT_TRUE(game.Run(std::string(ending.Script) + "wait 1\n")) << game.Err.str();
    ASSERT_TRUE(game.Dump()["gameEnd"].get<bool>()) << ending.Script;
    // Each number wraps with its word.
    EXPECT_EQ(Shown(game), engine::KeepNumbersWithWords(ending.Summary));
    // The panel's replay starts another game; the ended one is not counted again.
    ASSERT_TRUE(game.Run("click WinReplayButton\nwait 1\n")) << game.Err.str();
  }
  Game game(_store);
  game.Wait(0.1);
  const GameStatistics stored = GameStatistics::Load();
  EXPECT_EQ(stored.Master.Lost, 1);
  EXPECT_EQ(stored.Master.Drawn, 1);
  EXPECT_EQ(stored.Easy.Drawn, 1);
  EXPECT_EQ(stored.Hard.Won + stored.Hard.Lost + stored.Hard.Drawn, 0);
  EXPECT_EQ(stored.TwoPlayers.Won, 1);
  EXPECT_EQ(_log.Count(engine::LogLevel::Error), 0);
}

TEST_F(GameStatisticsTest, APuzzleIsNotCounted) {
  Game game(_store);
  ASSERT_TRUE(game.Run("mode puzzle\npuzzle 1\nwait 2\ntap-piece 46\ntap-square 63\nwait 1\n"))
      << game.Err.str();
  ASSERT_TRUE(game.Dump()["gameEnd"].get<bool>());
  EXPECT_EQ(Shown(game), "");
  EXPECT_FALSE(_store->Get(GameStatistics::Key));
}

TEST_F(GameStatisticsTest, ABadStoredRecordIsLoggedAndCountingStartsAgain) {
  for (const char* bad : {"not json", R"({"Easy": {"Won": -3}})", R"({"Easy": "three"})"}) {
    _store->Set(GameStatistics::Key, bad);
    Game game(_store);
    ASSERT_TRUE(game.Run(
        "level easy\nclick PlayComputerButton\nclick WhiteToggle\nwait-ready 10\nclick MenuButton\n"
        "wait 1\nclick ResignButton\nwait 1\n"))
        << game.Err.str();
    EXPECT_EQ(Shown(game), engine::KeepNumbersWithWords("Against Easy: 0 won, 1 lost, 0 drawn"))
        << bad;
    EXPECT_GE(_log.Count(engine::LogLevel::Error), 1) << bad;
  }
}

}  // namespace
