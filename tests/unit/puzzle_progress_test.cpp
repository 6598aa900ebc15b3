// Puzzle progress: first-run statuses, unlocking after a win, grading against the optimal move
// count, the puzzle flow through the game, and puzzle files or squares that cannot be used.
#include <gtest/gtest.h>

#include "game_test_support.h"
#include "src/puzzles/puzzle_converter.h"

namespace {

using namespace game_test;
using Checkers::PuzzleFormat;
using Checkers::PuzzleStatus;

class PuzzleProgressTest : public ::testing::Test {
 protected:
  // A controller with `count` puzzles (ids 100, 101, ...) and fresh first-run progress.
  Checkers::PuzzleController& Controller(Game& game, int count, int openAtStart,
                                         bool openAll = false) {
    Checkers::PuzzleController& puzzles = game.Puzzles();
    puzzles.Data.Puzzles.clear();
    for (int i = 0; i < count; ++i) {
      puzzles.Data.Puzzles.push_back(PuzzleFormat{100 + i, 2, {"c3"}, {"b2"}});
    }
    puzzles.OpenedPuzzlesAtStartAmount = openAtStart;
    puzzles.OpenAllPuzzles = openAll;
    puzzles.ClearProgress();
    puzzles.GetProgress();
    return puzzles;
  }
  static std::string Statuses(const Checkers::PuzzleController& puzzles) {
    std::string s;
    for (const auto& r : puzzles.Progress().Results)
      s += std::to_string(static_cast<int>(r.Status));
    return s;
  }
  // What the rules engine does when the current puzzle is won in `moves` user moves.
  static void Win(Checkers::PuzzleController& puzzles, int index, int moves) {
    puzzles.SetPuzzle(puzzles.Data.Puzzles[static_cast<std::size_t>(index)]);
    puzzles.OpenNextPuzzle();
    puzzles.UpdatePuzzleStatus(moves, puzzles.CurrentPuzzle->OptimalMoves);
  }

  AssetRoot _assets;
  ResourceRoot _root{_assets};
  std::shared_ptr<engine::SettingsStore> _store = MemoryStore();
};

TEST_F(PuzzleProgressTest, FirstRunOpensTheFirstPuzzlesAndStoresTheProgressAtOnce) {
  Game game(_store);
  Checkers::PuzzleController& puzzles = Controller(game, 10, 3);
  EXPECT_EQ(Statuses(puzzles), "1110000000");
  EXPECT_EQ(puzzles.Progress().LastPuzzle, 3);
  EXPECT_EQ(_store->Get("PuzzleProgress"),
            R"({"LastPuzzle":3,"Results":[{"Id":100,"Status":1},{"Id":101,"Status":1},)"
            R"({"Id":102,"Status":1},{"Id":103,"Status":0},{"Id":104,"Status":0},)"
            R"({"Id":105,"Status":0},{"Id":106,"Status":0},{"Id":107,"Status":0},)"
            R"({"Id":108,"Status":0},{"Id":109,"Status":0}]})");
  EXPECT_TRUE(puzzles.IsHasNotOpenedPuzzles());
}

TEST_F(PuzzleProgressTest, TheFirstWinOfAnyOpenPuzzleOpensTheFirstLockedOneAndARepeatOpensNothing) {
  Game game(_store);
  Checkers::PuzzleController& puzzles = Controller(game, 10, 3);
  Win(puzzles, 2, 2);
  EXPECT_EQ(Statuses(puzzles), "1131000000");
  EXPECT_EQ(puzzles.Progress().LastPuzzle, 4);
  Win(puzzles, 2, 2);
  EXPECT_EQ(Statuses(puzzles), "1131000000");
  EXPECT_EQ(puzzles.Progress().LastPuzzle, 4);
  Win(puzzles, 0, 9);
  EXPECT_EQ(Statuses(puzzles), "2131100000");
  EXPECT_EQ(puzzles.Progress().LastPuzzle, 5);
}

TEST_F(PuzzleProgressTest, GradingCountsTheOptimalCountAsWellSolvedAndNeverLowersPassedWell) {
  Game game(_store);
  Checkers::PuzzleController& puzzles = Controller(game, 3, 3);
  Win(puzzles, 0, 2);  // exactly optimal
  Win(puzzles, 1, 3);  // one more
  EXPECT_EQ(Statuses(puzzles), "321");
  Win(puzzles, 0, 7);  // worse after a well-solved win
  Win(puzzles, 1, 2);  // better after a passed one
  EXPECT_EQ(Statuses(puzzles), "331");
  // Stored after every change.
  EXPECT_EQ(
      engine::FromJson<Checkers::PuzzleProgress>(*_store->Get("PuzzleProgress"))->Results[1].Status,
      PuzzleStatus::PassedWell);
}

TEST_F(PuzzleProgressTest, WithEverythingOpenWinsUnlockNothingAndLowerNothing) {
  Game game(_store);
  {
    Checkers::PuzzleController& puzzles = Controller(game, 4, 9);
    Win(puzzles, 3, 2);
    EXPECT_EQ(Statuses(puzzles), "1113");
    EXPECT_FALSE(puzzles.IsHasNotOpenedPuzzles());
  }
  {
    // Everything opened on first run while LastPuzzle stays below the count.
    Checkers::PuzzleController& puzzles = Controller(game, 4, 1, true);
    ASSERT_EQ(puzzles.Progress().LastPuzzle, 1);
    Win(puzzles, 0, 2);
    Win(puzzles, 2, 5);
    EXPECT_EQ(Statuses(puzzles), "3121");
    EXPECT_EQ(puzzles.Progress().LastPuzzle, 1);
    EXPECT_FALSE(puzzles.IsHasNotOpenedPuzzles());
  }
}

TEST_F(PuzzleProgressTest, GradingAPuzzleWithNoProgressEntryIsLoggedAndStoresNothing) {
  Game game(_store);
  Checkers::PuzzleController& puzzles = Controller(game, 2, 1);
  const std::string before = *_store->Get("PuzzleProgress");
  engine::LogCapture log;
  puzzles.SetPuzzle(PuzzleFormat{777, 1, {"c3"}, {"b2"}});
  puzzles.UpdatePuzzleStatus(1, 1);
  EXPECT_TRUE(
      log.Contains(engine::LogLevel::Error, "Can not find result of Puzzle with this id 777."));
  EXPECT_EQ(Statuses(puzzles), "10");
  EXPECT_EQ(*_store->Get("PuzzleProgress"), before);
}

TEST_F(PuzzleProgressTest, StartNextPuzzleFromTheLastOneStartsTheFirst) {
  Game game(_store);
  Checkers::PuzzleController& puzzles = Controller(game, 3, 3);
  ASSERT_TRUE(game.Run("mode puzzle\npuzzle 3\nwait 2\n"));
  EXPECT_EQ(game.Dump()["puzzleId"], 102);
  puzzles.StartNextPuzzle();
  ASSERT_TRUE(game.Run("wait 2\n"));
  const Json next = game.Dump();
  EXPECT_EQ(next["puzzleId"], 100);
  EXPECT_EQ(next["pieces"].size(), 2u);
  EXPECT_EQ(next["toMove"], "White");
}

TEST_F(PuzzleProgressTest, TheNextPuzzleIsOpenWhenItsEntryIsNotLockedCountingRoundFromTheLast) {
  Game game(_store);
  Checkers::PuzzleController& puzzles = Controller(game, 4, 2);
  EXPECT_FALSE(puzzles.IsNextPuzzleOpen()) << "no puzzle played yet";
  const std::pair<int, bool> cases[] = {{0, true}, {1, false}, {3, true}};
  for (auto [index, open] : cases) {
    puzzles.SetPuzzle(puzzles.Data.Puzzles[static_cast<std::size_t>(index)]);
    EXPECT_EQ(puzzles.IsNextPuzzleOpen(), open) << "after puzzle " << index;
  }
  // Winning puzzle 1 opens puzzle 2.
  Win(puzzles, 1, 2);
  EXPECT_TRUE(puzzles.IsNextPuzzleOpen());
}

TEST_F(PuzzleProgressTest, PlayingThePuzzlesGradesUnlocksAndCountsMoves) {
  Game game(_store);
  // Puzzle 11, won in one move as its optimum: well solved, and the first locked puzzle opens.
  ASSERT_TRUE(game.Run("mode puzzle\npuzzle 1\nwait 2\ntap-piece 46\ntap-square 63\nwait 1\n"));
  Json won = game.Dump();
  EXPECT_EQ(won["result"], "Won");
  EXPECT_EQ(won["passedMoves"], 1);
  EXPECT_EQ(won["userColor"], "White");
  EXPECT_EQ(Statuses(game.Puzzles()), "3110");
  EXPECT_FALSE(won["savedGame"].get<bool>());

  // Puzzle 12 with an undo on the way: the count follows the steps still on the board.
  ASSERT_TRUE(game.Run("puzzle 2\nwait 2\ntap-piece 10\ntap-square 27\nundo\nwait 0.5\n"));
  EXPECT_EQ(game.Dump()["passedMoves"], 0);
  ASSERT_TRUE(game.Run(
      "tap-piece 10\ntap-square 27\ntap-square 45\nwait 2\ntap-piece 10\ntap-square 63\nwait 1\n"));
  won = game.Dump();
  EXPECT_EQ(won["result"], "Won");
  EXPECT_EQ(won["passedMoves"], 3);
  EXPECT_EQ(Statuses(game.Puzzles()), "3311");

  // Puzzle 13 has optimum 0: a one-move win only passes.
  ASSERT_TRUE(game.Run("puzzle 3\nwait 2\ntap-piece 46\ntap-square 63\nwait 1\n"));
  EXPECT_EQ(Statuses(game.Puzzles()), "3321");
  EXPECT_EQ(game.Puzzles().Progress().LastPuzzle, 4);
}

TEST_F(PuzzleProgressTest, ClearedProgressIsRebuiltAsOnAFirstRunAfterARestart) {
  {
    Game game(_store);
    ASSERT_TRUE(game.Run("mode puzzle\npuzzle 1\nwait 2\ntap-piece 46\ntap-square 63\nwait 1\n"));
    ASSERT_EQ(Statuses(game.Puzzles()), "3110");
    game.Puzzles().ClearProgress();
  }
  Game restarted(_store);
  EXPECT_EQ(Statuses(restarted.Puzzles()), "1100");
  EXPECT_EQ(restarted.Puzzles().Progress().LastPuzzle, 2);
}

// Progress stored against an older puzzle file follows the file: a puzzle that left it loses its
// entry, what was solved or open stays so, a puzzle added among the open ones is open, one added
// after them is locked, and wins go on unlocking in file order.
TEST_F(PuzzleProgressTest, ProgressStoredForAnOlderFileFollowsTheFileAndWinsUnlockTheNewPuzzles) {
  // The test file holds ids 11, 12, 13, 14; the stored record knew 11, 13 and a dropped 99.
  _store->Set("PuzzleProgress",
              R"({"LastPuzzle":3,"Results":[{"Id":11,"Status":3},{"Id":13,"Status":1},)"
              R"({"Id":99,"Status":2}]})");
  Game game(_store);
  Checkers::PuzzleController& puzzles = game.Puzzles();
  EXPECT_EQ(Statuses(puzzles), "3110");
  EXPECT_EQ(puzzles.Progress().LastPuzzle, 3);
  EXPECT_EQ(_store->Get("PuzzleProgress"),
            R"({"LastPuzzle":3,"Results":[{"Id":11,"Status":3},{"Id":12,"Status":1},)"
            R"({"Id":13,"Status":1},{"Id":14,"Status":0}]})");
  Win(puzzles, 2, 9);
  EXPECT_EQ(Statuses(puzzles), "3121");
  EXPECT_EQ(puzzles.Progress().LastPuzzle, 4);
}

TEST_F(PuzzleProgressTest,
       AMissingOrUnreadablePuzzleFileLeavesPuzzlesUnavailableAndTheRestPlaying) {
  for (const char* text :
       {static_cast<const char*>(nullptr), "{\"Puzzles\": [", "{\"Puzzles\": 3}"}) {
    SCOPED_TRACE(text ? text : "missing");
    auto store = MemoryStore();
    if (text) {
      _assets.Write("puzzles/PuzzlesTest.json", text);
    } else {
      _assets.Remove("puzzles/PuzzlesTest.json");
    }
    engine::LogCapture log;
    {
      Game game(store);
      EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Puzzle file \"PuzzlesTest\""));
      EXPECT_FALSE(game.Puzzles().PuzzlesLoaded());
      EXPECT_FALSE(game.Run("mode puzzle\npuzzle 1\n"));
      EXPECT_NE(game.Err.str().find("no puzzles are available"), std::string::npos);
      ASSERT_TRUE(game.Run("mode ai\ncolor white\nwait 2\ntap-piece 19\ntap-square 27\nwait 2\n"));
      EXPECT_EQ(game.Dump()["pieces"].size(), 24u);
      EXPECT_TRUE(game.Dump()["savedGame"].get<bool>());
    }
    // Once the file is back, puzzles open as on a first run: a run without it stored nothing.
    storage_test::WriteFile(
        _assets.Path() + "/puzzles/PuzzlesTest.json",
        storage_test::ReadFile(std::string(CHECKERS_TEST_FIXTURES) + "/puzzles/PuzzlesTest.json"));
    Game later(store);
    EXPECT_EQ(Statuses(later.Puzzles()), "1100");
  }
}

TEST_F(PuzzleProgressTest, APuzzlePlaysByTheRuleSetItNamesAndLeavesTheMenusChoiceAsItWas) {
  struct Case {
    const char* Rules;
    const char* PlayedBy;
    bool Logged;
  };
  const Case cases[] = {
      {"Russian", "Russian", false}, {"brazilian", "Brazilian", false},
      {"", "American", false},       {"Portuguese", "Portuguese", false},
      {"Chinese", "American", true},
  };
  Game game(_store);
  ASSERT_TRUE(game.Run("rules american\n"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Rules);
    engine::LogCapture log;
    PuzzleFormat format{99, 2, {"c3"}, {"b2"}};
    format.Rules = c.Rules;
    game.Controller().ChooseMode(Checkers::GameMode::Puzzle);
    game.Puzzles().StartPuzzle(format);
    EXPECT_EQ(game.Core().GameRule->Label, c.PlayedBy);
    EXPECT_EQ(game.Rules().CurrentRule->Label, "American");
    EXPECT_EQ(log.Contains(engine::LogLevel::Error, "is not listed"), c.Logged);
  }
  // Replaying, leaving and continuing keep the puzzle's rule set.
  PuzzleFormat russian{99, 2, {"c3"}, {"g7"}};
  russian.Rules = "Russian";
  game.Puzzles().Data.Puzzles.push_back(russian);
  game.Puzzles().StartPuzzle(russian);
  ASSERT_TRUE(game.Run("restart\nwait 2\n"));
  EXPECT_EQ(game.Core().GameRule->Label, "Russian");
  ASSERT_TRUE(game.Run("tap-piece 46\ntap-square 54\nwait 0.5\npause\n"));
  ASSERT_TRUE(game.Dump()["savedGame"].get<bool>());
  Game later(_store);
  later.Puzzles().Data.Puzzles.push_back(russian);
  ASSERT_TRUE(later.Run("continue\nwait 2\n"));
  EXPECT_EQ(later.Dump()["mode"], "Puzzle");
  EXPECT_EQ(later.Core().GameRule->Label, "Russian");
  EXPECT_EQ(later.Rules().CurrentRule->Label, "American");
}

struct BadSquare {
  const char* Square;
  friend void PrintTo(const BadSquare& c, std::ostream* os) { *os << '"' << c.Square << '"'; }
};

class MalformedSquareTest : public PuzzleProgressTest,
                            public ::testing::WithParamInterface<BadSquare> {};

TEST_P(MalformedSquareTest, EndsThePuzzleStartWithALoggedErrorAndLeavesTheGameAsItWas) {
  Game game(_store);
  ASSERT_TRUE(game.Run("mode ai\ncolor white\nwait 2\n"));
  const Checkers::CorePtr before = game.Controller().CoreInstance;
  engine::LogCapture log;
  for (int side = 0; side < 2; ++side) {
    PuzzleFormat format{99, 1, {"c3"}, {"b2"}};
    (side == 0 ? format.WhitePositions : format.BlackPositions).push_back(GetParam().Square);
    game.Puzzles().StartPuzzle(format);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Puzzle 99 cannot be started"));
    EXPECT_EQ(game.Controller().CoreInstance, before);
    log.Clear();
  }
  ASSERT_TRUE(game.Run("wait 1\n"));
  EXPECT_EQ(game.Dump()["pieces"].size(), 24u);
}

TEST_F(PuzzleProgressTest, AScriptedPuzzleThatCannotStartLeavesTheModeOfTheGameInProgress) {
  Game game(_store);
  ASSERT_TRUE(game.Run("mode ai\ncolor white\nwait 2\n"));
  game.Puzzles().UpdatePuzzleResultById(14, Checkers::PuzzleStatus::Available);
  engine::LogCapture log;
  ASSERT_TRUE(game.Run("puzzle 4\n"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Puzzle 14 cannot be started"));
  EXPECT_EQ(game.Dump()["mode"], "PlayerVsAI");
  EXPECT_FALSE(game.Puzzles().IsPuzzleGameActive);
}

INSTANTIATE_TEST_SUITE_P(Cases, MalformedSquareTest,
                         ::testing::Values(BadSquare{""}, BadSquare{"c"}, BadSquare{"c9"},
                                           BadSquare{"c0"}, BadSquare{"i3"}, BadSquare{"3c"},
                                           BadSquare{"c-"},
                                           BadSquare{"\xff"
                                                     "3"}));

TEST_F(PuzzleProgressTest,
       APuzzleWithoutABlackPieceOrWithTwoPiecesOnOneSquareIsRefusedWithAMessage) {
  struct Case {
    PuzzleFormat Format;
    const char* Message;
  };
  const Case cases[] = {
      {{99, 1, {"c3"}, {}}, "Puzzle 99 has no Black piece."},
      {{99, 1, {}, {}}, "Puzzle 99 has no Black piece."},
      {{99, 1, {"c3"}, {"c3"}}, "Puzzle 99 puts two pieces on one square."},
      {{99, 1, {"c3", "e3"}, {"b2", "C3"}}, "Puzzle 99 puts two pieces on one square."},
      {{99, 1, {"c3"}, {"b2", "b2k"}}, "Puzzle 99 puts two pieces on one square."},
  };
  Game game(_store);
  ASSERT_TRUE(game.Run("mode ai\ncolor white\nwait 2\n"));
  const Checkers::CorePtr before = game.Controller().CoreInstance;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Message);
    engine::LogCapture log;
    game.Puzzles().StartPuzzle(c.Format);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.Message));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Puzzle 99 cannot be started"));
    EXPECT_EQ(game.Controller().CoreInstance, before);
  }
  ASSERT_TRUE(game.Run("wait 1\n"));
  EXPECT_EQ(game.Dump()["pieces"].size(), 24u);
}

TEST(PuzzleConverterTest, ReadsTwoCharactersOfEitherCaseWithThePlayerMappingForBothSides) {
  auto at = [](const char* square) {
    auto positions =
        Checkers::PuzzleConverter::ConvertPuzzlePositions({square}, Checkers::CheckerColor::White);
    return positions && positions->size() == 1
               ? std::make_pair((*positions)[0].X, (*positions)[0].Y)
               : std::make_pair(-1, -1);
  };
  EXPECT_EQ(at("c3"), std::make_pair(2, 5));
  EXPECT_EQ(at("C3"), std::make_pair(2, 5));
  EXPECT_EQ(at("H8"), std::make_pair(7, 0));
  EXPECT_EQ(at("a1k"), std::make_pair(0, 7));
  const Checkers::Position enemy = Checkers::PuzzleConverter::EnemyPosConverter('c', '3');
  EXPECT_EQ(std::make_pair(enemy.X, enemy.Y), std::make_pair(5, 2));

  PuzzleFormat format{5, 4, {"c3", "e3"}, {"d4"}};
  Checkers::PuzzlePtr puzzle = Checkers::PuzzleConverter::ConvertPuzzle(&format);
  ASSERT_TRUE(puzzle);
  ASSERT_EQ(puzzle->WhitePositions.size(), 2u);
  EXPECT_EQ(puzzle->WhitePositions[1], Checkers::Position(4, 5));
  EXPECT_EQ(puzzle->BlackPositions[0], Checkers::Position(3, 4));
  EXPECT_EQ(puzzle->WhitePositions[0].Direction, Checkers::PosDirection::None);

  format.WhitePositions.clear();
  EXPECT_TRUE(Checkers::PuzzleConverter::ConvertPuzzle(&format)->WhitePositions.empty());
  engine::LogCapture log;
  Checkers::PuzzlePtr none = Checkers::PuzzleConverter::ConvertPuzzle(nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Puzzle equals null"));
  EXPECT_EQ(none->PuzzleId, 0);
  EXPECT_TRUE(none->BlackPositions.empty());
}

}  // namespace
