// Stored records from outside the game's control: a saved game or puzzle progress that is not
// JSON or holds values out of range is logged, kept aside under a second key and treated as
// absent; the game goes on as on a first run.
#include <gtest/gtest.h>

#include <functional>

#include "game_test_support.h"

namespace {

using namespace game_test;

class StoredRecordTest : public ::testing::Test {
 protected:
  // A saved game that the game played, an American game after White's first move, as one
  // record under one key: the form earlier versions stored, which is still read.
  Json RealSavedGame() {
    Game game(_store);
    EXPECT_TRUE(
        game.Run("mode ai\ncolor white\nwait 2\ntap-piece 19\ntap-square 27\nwait 2\npause\n"));
    Checkers::UndoData record;
    EXPECT_TRUE(Checkers::SavedGameStore::Read(game.Store(), "LastGameKey", record, nullptr));
    Json saved = Json::parse(engine::ToJson(record));
    _store = MemoryStore();
    return saved;
  }

  AssetRoot _assets;
  ResourceRoot _root{_assets};
  std::shared_ptr<engine::SettingsStore> _store = MemoryStore();
};

struct BadSavedGame {
  const char* Name;
  std::function<std::string(Json)> Make;
  friend void PrintTo(const BadSavedGame& c, std::ostream* os) { *os << c.Name; }
};

std::string Edit(Json j, const std::function<void(Json&)>& edit) {
  edit(j);
  return j.dump();
}

Json& FirstPiece(Json& j) { return j["States"][0]["CheckersDataPos"][0]; }

const BadSavedGame BadSavedGames[] = {
    {"NotJson", [](Json) { return std::string("{\"Type\":0,\"States\":["); }},
    {"EmptyText", [](Json) { return std::string(); }},
    {"AnArray", [](Json) { return std::string("[1,2,3]"); }},
    {"DeeplyNested", [](Json) { return std::string(20000, '[') + std::string(20000, ']'); }},
    {"UnknownMode", [](Json j) { return Edit(j, [](Json& r) { r["Type"] = 7; }); }},
    {"TwoPlayerModeIsNeverSaved", [](Json j) { return Edit(j, [](Json& r) { r["Type"] = 1; }); }},
    {"ModeAsText", [](Json j) { return Edit(j, [](Json& r) { r["Type"] = "0"; }); }},
    {"PieceIdZero", [](Json j) { return Edit(j, [](Json& r) { FirstPiece(r)["Id"] = 0; }); }},
    {"PieceId65", [](Json j) { return Edit(j, [](Json& r) { FirstPiece(r)["Id"] = 65; }); }},
    {"PieceIdHuge", [](Json j) { return Edit(j, [](Json& r) { FirstPiece(r)["Id"] = 1e300; }); }},
    {"PieceIdFraction", [](Json j) { return Edit(j, [](Json& r) { FirstPiece(r)["Id"] = 2.5; }); }},
    {"DuplicatePieceIds",
     [](Json j) {
       return Edit(
           j, [](Json& r) { r["States"][0]["CheckersDataPos"][1]["Id"] = FirstPiece(r)["Id"]; });
     }},
    {"XOffTheBoard",
     [](Json j) { return Edit(j, [](Json& r) { FirstPiece(r)["Pos"]["X"] = 8; }); }},
    {"YOffTheBoard",
     [](Json j) { return Edit(j, [](Json& r) { FirstPiece(r)["Pos"]["Y"] = -1; }); }},
    {"UnknownColour", [](Json j) { return Edit(j, [](Json& r) { FirstPiece(r)["Color"] = 2; }); }},
    {"UnknownUserColour",
     [](Json j) { return Edit(j, [](Json& r) { r["CurrentUserColor"] = 2; }); }},
    {"UnknownLevel", [](Json j) { return Edit(j, [](Json& r) { r["Level"] = 4; }); }},
    {"UnknownDirection",
     [](Json j) { return Edit(j, [](Json& r) { FirstPiece(r)["Pos"]["Direction"] = 9; }); }},
    {"TwoPiecesOnOneSquare",
     [](Json j) {
       return Edit(
           j, [](Json& r) { r["States"][0]["CheckersDataPos"][1]["Pos"] = FirstPiece(r)["Pos"]; });
     }},
    {"ChosenPieceMissing",
     [](Json j) { return Edit(j, [](Json& r) { r["States"][0]["CurrentCheckerId"] = 40; }); }},
    {"UnknownRuleType", [](Json j) { return Edit(j, [](Json& r) { r["RuleRec"]["Type"] = 9; }); }},
    {"CustomRuleWithUnknownOption",
     [](Json j) {
       return Edit(j, [](Json& r) {
         r["RuleRec"]["Type"] = 0;
         r["RuleRec"]["RuleLabel"] = "Custom";
         r["RuleRec"]["BeatingRule"] = 5;
       });
     }},
    {"PuzzleMovesNegative",
     [](Json j) {
       return Edit(j, [](Json& r) {
         r["Type"] = 2;
         r["PuzzleRec"] = {{"PuzzleId", 12}, {"PassedMoves", -1}};
       });
     }},
    {"PuzzleMovesAtTheLimit",
     [](Json j) {
       return Edit(j, [](Json& r) {
         r["Type"] = 2;
         r["PuzzleRec"] = {{"PuzzleId", 12}, {"PassedMoves", 2147483647}};
       });
     }},
};

class BadSavedGameTest : public StoredRecordTest,
                         public ::testing::WithParamInterface<BadSavedGame> {};

TEST_P(BadSavedGameTest, IsLoggedKeptAsideAndNotOfferedAndANewGameStillPlays) {
  const std::string text = GetParam().Make(RealSavedGame());
  _store->Set("LastGameKey", text);
  engine::LogCapture log;
  Game game(_store);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The saved game cannot be restored"))
      << "no error logged";
  EXPECT_EQ(game.Dump()["rule"], "American");
  EXPECT_FALSE(game.Dump()["savedGame"].get<bool>());
  EXPECT_FALSE(_store->Has("LastGameKey"));
  EXPECT_EQ(_store->Get("LastGameKey.Rejected"), text);

  // Continuing finds nothing, and the next game plays normally.
  ASSERT_TRUE(game.Run(
      "continue\nwait 1\nmode ai\ncolor white\nwait 2\ntap-piece 19\ntap-square 27\nwait 2\n"));
  const Json after = game.Dump();
  EXPECT_EQ(after["pieces"].size(), 24u);
  EXPECT_EQ(after["toMove"], "White");
  EXPECT_TRUE(after["savedGame"].get<bool>());
}

INSTANTIATE_TEST_SUITE_P(Cases, BadSavedGameTest, ::testing::ValuesIn(BadSavedGames),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(StoredRecordTest, ASavedGameWhoseRuleSetIsNoLongerListedIsNotOffered) {
  Json saved = RealSavedGame();
  saved["RuleRec"]["Type"] = 3;
  saved["RuleRec"]["RuleLabel"] = "Brazilian";
  _store->Set("LastGameKey", saved.dump());
  _assets.Write("config/rules_container.json",
                R"({"Rules": ["rules/american.json", "rules/russian.json"],)"
                R"( "DefaultRule": "rules/russian.json", "CustomRule": "rules/custom.json"})");
  engine::LogCapture log;
  Game game(_store);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "its rule set is not known"));
  EXPECT_EQ(game.Dump()["rule"], "Russian");
  EXPECT_FALSE(game.Dump()["savedGame"].get<bool>());
  EXPECT_EQ(_store->Get("LastGameKey.Rejected"), saved.dump());
}

TEST_F(StoredRecordTest, ASavedGameWithUnknownMembersAndMissingOnesIsStillRestored) {
  Json saved = RealSavedGame();
  saved["Extra"] = {1, 2};
  saved.erase("PuzzleRec");
  saved["States"][0].erase("BeatProcessActivity");
  _store->Set("LastGameKey", saved.dump());
  engine::LogCapture log;
  Game game(_store);
  ASSERT_TRUE(game.Run("continue\nwait 1\n"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  EXPECT_EQ(game.Dump()["pieces"].size(), 24u);
  EXPECT_EQ(game.Dump()["mode"], "PlayerVsAI");
}

TEST_F(StoredRecordTest, AReadableSavedGameWithoutBlackPiecesContinuesIntoAWonGameAndIsDeleted) {
  Json saved = RealSavedGame();
  Json& last = saved["States"].back()["CheckersDataPos"];
  Json whiteOnly = Json::array();
  for (const Json& piece : last) {
    if (piece["Color"] == 0) whiteOnly.push_back(piece);
  }
  last = whiteOnly;
  _store->Set("LastGameKey", saved.dump());
  Game game(_store);
  ASSERT_TRUE(game.Run("continue\nwait 1\n"));
  EXPECT_EQ(game.Dump()["result"], "Won");
  EXPECT_FALSE(_store->Has("LastGameKey"));
}

TEST_F(StoredRecordTest, ASavedPuzzleGameWhosePuzzleLeftTheFileStillContinues) {
  {
    Game game(_store);
    ASSERT_TRUE(game.Run("mode puzzle\npuzzle 2\nwait 2\ntap-piece 10\ntap-square 27\nquit\n"));
    game.Runner.DeliverGoingAway();
  }
  _assets.Write(
      "puzzles/PuzzlesTest.json",
      R"({"Puzzles": [{"PuzzleId": 11, "OptimalMoves": 1, "WhitePositions": ["c3"], "BlackPositions": ["b2"]}]})");
  engine::LogCapture log;
  Game game(_store);
  ASSERT_TRUE(game.Run("continue\nwait 1\ntap-square 45\nwait 2\n"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Puzzle equals null"));
  const Json after = game.Dump();
  EXPECT_EQ(after["mode"], "Puzzle");
  EXPECT_EQ(after["captured"], Json::array({19, 37}));
  EXPECT_EQ(after["passedMoves"], 2);
}

struct BadProgress {
  const char* Name;
  const char* Text;
  friend void PrintTo(const BadProgress& c, std::ostream* os) { *os << c.Name; }
};

const BadProgress BadProgresses[] = {
    {"NotJson", "{\"LastPuzzle\": 1, \"Results\": [{\"Id\": 11"},
    {"ResultsNotAList", R"({"LastPuzzle": 1, "Results": "all"})"},
    {"UnknownStatus", R"({"LastPuzzle": 1, "Results": [{"Id": 11, "Status": 4}]})"},
    {"NegativeStatus", R"({"LastPuzzle": 1, "Results": [{"Id": 11, "Status": -1}]})"},
    {"IdOutOfRange", R"({"LastPuzzle": 1, "Results": [{"Id": 99999999999, "Status": 1}]})"},
};

class BadProgressTest : public StoredRecordTest,
                        public ::testing::WithParamInterface<BadProgress> {};

TEST_P(BadProgressTest, IsLoggedKeptAsideAndReplacedByFirstRunProgress) {
  _store->Set("PuzzleProgress", GetParam().Text);
  engine::LogCapture log;
  Game game(_store);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Puzzle progress cannot be read"));
  EXPECT_EQ(_store->Get("PuzzleProgress.Rejected"), std::string(GetParam().Text));
  EXPECT_EQ(_store->Get("PuzzleProgress"),
            R"({"LastPuzzle":2,"Results":[{"Id":11,"Status":1},{"Id":12,"Status":1},)"
            R"({"Id":13,"Status":0},{"Id":14,"Status":0}]})");
  ASSERT_TRUE(game.Run("puzzle 1\nwait 2\n"));
  EXPECT_EQ(game.Dump()["puzzleId"], 11);
}

INSTANTIATE_TEST_SUITE_P(Cases, BadProgressTest, ::testing::ValuesIn(BadProgresses),
                         [](const auto& info) { return std::string(info.param.Name); });

// Values the reader accepts but that sit at the edges of what the unlocking arithmetic meets.
TEST_F(StoredRecordTest, ProgressWithAnExtremeLastPuzzleUnlocksNothingAndDoesNotFault) {
  for (int last : {2147483647, -2147483647 - 1, -1, 4}) {
    SCOPED_TRACE(last);
    const std::string text = R"({"LastPuzzle":)" + std::to_string(last) +
                             R"(,"Results":[{"Id":11,"Status":1},{"Id":12,"Status":1},)"
                             R"({"Id":13,"Status":0},{"Id":14,"Status":0}]})";
    _store->Set("PuzzleProgress", text);
    engine::LogCapture log;
    Game game(_store);
    ASSERT_TRUE(game.Run("puzzle 1\nwait 2\ntap-piece 46\ntap-square 63\nwait 1\n"));
    EXPECT_EQ(game.Dump()["result"], "Won");
    const auto& results = game.Puzzles().Progress().Results;
    EXPECT_EQ(results[0].Status, Checkers::PuzzleStatus::PassedWell);
    EXPECT_EQ(results[2].Status, Checkers::PuzzleStatus::NonAvailable);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  }
}

}  // namespace
