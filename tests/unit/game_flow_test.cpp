// Game control driven as a player would: undo, pause and resume, two-player games, restart.
#include <gtest/gtest.h>

#include "game_test_support.h"

namespace {

using namespace game_test;

class GameFlowTest : public ::testing::Test {
 protected:
  AssetRoot _assets;
  ResourceRoot _root{_assets};
  std::shared_ptr<engine::SettingsStore> _store = MemoryStore();
  engine::LogCapture _log;
};

// White's man on square 18 steps to 27, a legal opening move under every rule set.
constexpr const char* OpeningMove = "tap-piece 19\ntap-square 27\n";

TEST_F(GameFlowTest, OneUndoTakesBackTheUserMoveTogetherWithTheComputerReply) {
  Game game(_store);
  ASSERT_TRUE(game.Run("mode ai\ncolor white\nwait 2\n"));
  const Json start = game.Dump();
  ASSERT_TRUE(game.Run(OpeningMove));
  const Json afterUser = game.Dump();
  ASSERT_TRUE(game.Run("wait 2\n"));
  const Json afterReply = game.Dump();
  ASSERT_EQ(afterReply["toMove"], "White");
  ASSERT_NE(Pieces(afterReply), Pieces(afterUser)) << "the computer did not reply";
  EXPECT_EQ(afterReply["undoStates"], 1);
  EXPECT_TRUE(afterReply["undoEnabled"].get<bool>());

  ASSERT_TRUE(game.Run("undo\nwait 0.5\n"));
  const Json undone = game.Dump();
  EXPECT_EQ(Pieces(undone), Pieces(start));
  EXPECT_EQ(undone["toMove"], "White");
  EXPECT_EQ(undone["undoStates"], 0);
  EXPECT_FALSE(undone["undoEnabled"].get<bool>());
  EXPECT_EQ(undone["movable"], start["movable"]);
  EXPECT_EQ(_log.Count(engine::LogLevel::Error), 0);
}

TEST_F(GameFlowTest, UndoOfTheSecondCaptureStepReturnsToTheMiddleOfTheChainWithThePieceChosen) {
  Game game(_store);
  ASSERT_TRUE(game.Run("mode puzzle\npuzzle 2\nwait 2\ntap-piece 10\ntap-square 27\n"));
  const Json middle = game.Dump();
  ASSERT_EQ(middle["offered"], Json::array({45}));
  ASSERT_TRUE(game.Run("tap-square 45\nwait 2\n"));
  const Json afterReply = game.Dump();
  ASSERT_EQ(afterReply["passedMoves"], 2);
  ASSERT_EQ(afterReply["toMove"], "White");

  ASSERT_TRUE(game.Run("undo\nwait 0.5\n"));
  const Json undone = game.Dump();
  EXPECT_EQ(Pieces(undone), Pieces(middle));
  EXPECT_EQ(undone["captured"], middle["captured"]);
  EXPECT_EQ(undone["chosen"], ChainPuzzleWhite);
  EXPECT_EQ(undone["offered"], Json::array({45}));
  EXPECT_EQ(game.Board().ChosenChecker(), ChainPuzzleWhite);
  EXPECT_EQ(game.Board().MarkedSquares(), (std::set<int>{45}));
  EXPECT_EQ(undone["passedMoves"], 1);
  EXPECT_TRUE(game.Core().IsBeatProcessActive);

  // The chain goes on from there as before.
  ASSERT_TRUE(game.Run("tap-square 45\n"));
  EXPECT_EQ(game.Dump()["captured"], Json::array({19, 37}));
  EXPECT_EQ(_log.Count(engine::LogLevel::Error), 0);
}

TEST_F(GameFlowTest, PauseAndResumeDuringTheUserTurnLeaveTheHistoryAndBoardAsTheyWere) {
  Game game(_store);
  ASSERT_TRUE(game.Run(std::string("mode ai\ncolor white\nwait 2\n") + OpeningMove + "wait 2\n"));
  const Json before = game.Dump();
  ASSERT_EQ(before["undoStates"], 1);

  ASSERT_TRUE(game.Run("pause\n"));
  // Focus lost and paused: two going-away notifications, two snapshots of this position, saved.
  EXPECT_EQ(game.Dump()["undoStates"], 3);
  Checkers::UndoData stored;
  ASSERT_TRUE(Checkers::SavedGameStore::Read(game.Store(), "LastGameKey", stored, nullptr));
  EXPECT_EQ(stored.States.size(), 3u);

  ASSERT_TRUE(game.Run("resume\nwait 0.5\n"));
  const Json after = game.Dump();
  EXPECT_EQ(after["undoStates"], 1);
  EXPECT_EQ(Pieces(after), Pieces(before));
  EXPECT_EQ(after["movable"], before["movable"]);
  EXPECT_EQ(after["toMove"], "White");
  EXPECT_EQ(_log.Count(engine::LogLevel::Error), 0);
}

struct PausedGame {
  const char* Name;
  const char* Script;  // leaves the user to move, or the second player in a two-player game
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const PausedGame& c, std::ostream* out) { *out << c.Name; }

const PausedGame PausedGames[] = {
    {"AgainstTheComputer", "mode ai\ncolor white\nwait 2\ntap-piece 19\ntap-square 27\nwait 2\n"},
    {"TwoPlayers", "mode pvp\ncolor white\nwait 2\ntap-piece 19\ntap-square 27\nwait 1\n"},
    {"PuzzleAfterTheComputerReply",
     "mode puzzle\npuzzle 2\nwait 2\ntap-piece 10\ntap-square 27\ntap-square 45\nwait 2\n"},
    {"PuzzleInTheMiddleOfACapture", "mode puzzle\npuzzle 2\nwait 2\ntap-piece 10\ntap-square 27\n"},
};

class PauseResumeTest : public GameFlowTest, public ::testing::WithParamInterface<PausedGame> {};

// What a pause must not change: the position, the side to move, the move count, the history,
// the chosen piece and its offered squares, the pieces that may move.
Json PlayState(const Json& dump) {
  Json state;
  for (const char* key : {"pieces", "captured", "toMove", "passedMoves", "undoStates",
                          "undoEnabled", "chosen", "offered", "movable", "mode"}) {
    state[key] = dump[key];
  }
  return state;
}

TEST_P(PauseResumeTest, LeavesThePositionTheSideToMoveAndTheMoveCountAsTheyWere) {
  Json before;
  {
    Game game(_store);
    ASSERT_TRUE(game.Run(GetParam().Script));
    before = PlayState(game.Dump());
    ASSERT_TRUE(game.Run("pause\nresume\nwait 0.5\npause\nresume\nwait 0.5\n"));
    EXPECT_EQ(PlayState(game.Dump()), before);
    game.Runner.DeliverGoingAway();
  }
  if (before["mode"] == "PlayerVsPlayer") return;  // never saved
  // Closed after the pauses: the saved game is read back whole and continues as it was left.
  Game second(_store);
  ASSERT_TRUE(second.Run("continue\nwait 1\n"));
  const Json continued = second.Dump();
  EXPECT_EQ(Pieces(continued), Pieces(before));
  EXPECT_EQ(continued["passedMoves"], before["passedMoves"]);
  EXPECT_EQ(continued["toMove"], "White");
  EXPECT_EQ(continued["offered"], before["offered"]);
  EXPECT_EQ(_log.Count(engine::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PauseResumeTest, ::testing::ValuesIn(PausedGames),
                         [](const auto& info) { return std::string(info.param.Name); });

// An American game saved with White to move: White men on a1 (id 1), d4 (28) and d6 (44);
// Black men on e7 (53) and f8 (62). After White's a1-b2 the computer must capture twice,
// e7xd6 to c5, then c5xd4 to e3.
std::string ComputerChainSavedGame() {
  return SavedGame(AmericanRule(),
                   {{1, 0, 0, 0}, {28, 3, 3, 0}, {44, 3, 5, 0}, {53, 4, 6, 1}, {62, 5, 7, 1}})
      .dump();
}

TEST_F(GameFlowTest, UnderTheLongestCaptureRuleOnlyThePiecesThatTakeTheMostAreLit) {
  // Brazilian: a1 takes b2 and then d4; e1 takes f2 only, so only a1 may move.
  _store->Set(
      "LastGameKey",
      SavedGame(
          BrazilianRule(),
          {{1, 0, 0, 0}, {5, 4, 0, 0}, {42, 1, 1, 1}, {44, 3, 3, 1}, {46, 5, 1, 1}, {64, 7, 7, 1}})
          .dump());
  Game game(_store);
  ASSERT_TRUE(game.Run("continue\nwait 1\n"));
  EXPECT_EQ(game.Dump()["movable"], Json::array({1}));
}

TEST_F(GameFlowTest, UndoDuringTheComputerTurnIsRefusedAndItsButtonIsDisabledUntilTheTurnEnds) {
  _store->Set("LastGameKey", ComputerChainSavedGame());
  Game game(_store);
  ASSERT_TRUE(game.Run("continue\nwait 1\n"));
  const Json start = game.Dump();
  ASSERT_EQ(Pieces(start), "1@0 28@27 44@43 53@52 62@61");

  // Before the computer's first step, even before its routine starts.
  ASSERT_TRUE(game.Run("tap-piece 1\ntap-square 9\n"));
  EXPECT_FALSE(game.Dump()["undoEnabled"].get<bool>());
  ASSERT_TRUE(game.Run("undo\n"));
  const Json moved = game.Dump();
  EXPECT_EQ(moved["toMove"], "Black");
  EXPECT_EQ(Pieces(moved), "1@9 28@27 44@43 53@52 62@61");
  EXPECT_FALSE(moved["undoEnabled"].get<bool>());
  ASSERT_TRUE(game.Run("wait 0.1\n"));
  EXPECT_FALSE(game.Dump()["undoEnabled"].get<bool>());
  ASSERT_TRUE(game.Run("undo\n"));
  EXPECT_EQ(Pieces(game.Dump()), Pieces(moved));

  // Between the two steps of its chain: the first routine has ended, the next not yet begun.
  int frames = 0;
  while (game.Dump()["captured"].empty() && frames++ < 600) game.Scene.Step(Game::FrameTime);
  const Json between = game.Dump();
  ASSERT_EQ(between["captured"], Json::array({44}));
  ASSERT_EQ(between["toMove"], "Black");
  ASSERT_FALSE(between["computerMoving"].get<bool>());
  EXPECT_FALSE(between["undoEnabled"].get<bool>());
  ASSERT_TRUE(game.Run("undo\n"));
  EXPECT_EQ(Pieces(game.Dump()), Pieces(between));
  EXPECT_EQ(game.Dump()["toMove"], "Black");

  // Once the turn is over the user's step, with the computer's whole reply, can be taken back.
  ASSERT_TRUE(game.Run("wait 2\n"));
  const Json replied = game.Dump();
  ASSERT_EQ(replied["toMove"], "White");
  ASSERT_EQ(replied["captured"], Json::array({28, 44}));
  EXPECT_TRUE(replied["undoEnabled"].get<bool>());
  ASSERT_TRUE(game.Run("undo\nwait 0.5\n"));
  const Json undone = game.Dump();
  EXPECT_EQ(Pieces(undone), Pieces(start));
  EXPECT_EQ(undone["toMove"], "White");
  EXPECT_EQ(_log.Count(engine::LogLevel::Error), 0);
}

TEST_F(GameFlowTest, PauseDuringTheComputerTurnTakesNoSnapshotAndContinuesWithTheUserToMove) {
  Json start;
  {
    Game game(_store);
    ASSERT_TRUE(game.Run("mode ai\ncolor white\nwait 2\n"));
    start = game.Dump();
    ASSERT_TRUE(game.Run(std::string(OpeningMove) + "wait 0.1\n"));
    const Json waiting = game.Dump();
    ASSERT_TRUE(waiting["computerMoving"].get<bool>());
    ASSERT_EQ(waiting["undoStates"], 1);

    // A snapshot cannot say that the computer is to move, so none is taken and none undone.
    ASSERT_TRUE(game.Run("pause\nresume\n"));
    EXPECT_EQ(game.Dump()["undoStates"], 1);
    ASSERT_TRUE(game.Run("wait 2\n"));
    const Json after = game.Dump();
    EXPECT_EQ(after["toMove"], "White");
    EXPECT_NE(Pieces(after), Pieces(waiting));
    EXPECT_EQ(after["undoStates"], 1);

    // Closed while the computer thinks: the continued game is the position before the user's
    // move, with the user to move, never the user moving twice.
    ASSERT_TRUE(game.Run(std::string("restart\nwait 2\n") + OpeningMove + "wait 0.1\npause\n"));
  }
  Game second(_store);
  ASSERT_TRUE(second.Run("continue\nwait 1\n"));
  const Json continued = second.Dump();
  EXPECT_EQ(Pieces(continued), Pieces(start));
  EXPECT_EQ(continued["toMove"], "White");
  EXPECT_EQ(_log.Count(engine::LogLevel::Error), 0);
}

TEST_F(GameFlowTest, PausingBeforeTheFirstMoveOrAfterTheEndSavesNothing) {
  Game game(_store);
  ASSERT_TRUE(game.Run("mode ai\ncolor white\nwait 2\npause\nresume\n"));
  EXPECT_FALSE(game.Store().Has("LastGameKey"));
  EXPECT_EQ(game.Dump()["undoStates"], 0);

  // A won puzzle is over: nothing is kept for continuing.
  ASSERT_TRUE(game.Run("mode puzzle\npuzzle 1\nwait 2\ntap-piece 46\ntap-square 63\nwait 1\n"));
  ASSERT_EQ(game.Dump()["result"], "Won");
  ASSERT_TRUE(game.Run("pause\nresume\n"));
  EXPECT_FALSE(game.Store().Has("LastGameKey"));
  EXPECT_EQ(game.Dump()["undoStates"], 0);
}

TEST_F(GameFlowTest, ATwoPlayerGameLeavesTheStoredGameUntouchedAndOffered) {
  Game game(_store);
  ASSERT_TRUE(game.Run("mode ai\ncolor white\nwait 2\n"));
  // The stored game ends with the position before the user's last step.
  const Json saved = game.Dump();
  ASSERT_TRUE(game.Run(std::string(OpeningMove) + "wait 2\n"));
  const std::string stored = *game.Store().Get("LastGameKey");

  // Both sides by hand, with a pause in between; Black's man on 41 steps to 32.
  ASSERT_TRUE(game.Run(std::string("mode pvp\ncolor white\nwait 2\n") + OpeningMove +
                       "wait 1\npause\nresume\ntap-piece 42\ntap-square 32\nwait 1\n"));
  const Json pvp = game.Dump();
  ASSERT_EQ(pvp["mode"], "PlayerVsPlayer");
  ASSERT_EQ(pvp["captured"].size(), 0u);
  ASSERT_NE(Pieces(pvp).find("42@32"), std::string::npos) << "the second player could not move";
  EXPECT_EQ(*game.Store().Get("LastGameKey"), stored);
  EXPECT_TRUE(pvp["savedGame"].get<bool>());

  ASSERT_TRUE(game.Run("continue\nwait 1\n"));
  const Json continued = game.Dump();
  EXPECT_EQ(continued["mode"], "PlayerVsAI");
  EXPECT_EQ(Pieces(continued), Pieces(saved));
  EXPECT_EQ(_log.Count(engine::LogLevel::Error), 0);
}

TEST_F(GameFlowTest, LaunchingStartsNoGameAndAPuzzleAlwaysHasTheUserAsWhiteMovingFirst) {
  Game game(_store);
  ASSERT_TRUE(game.Run("wait 5\n"));
  EXPECT_FALSE(game.Dump()["started"].get<bool>());
  EXPECT_FALSE(game.Controller().CoreInstance);

  ASSERT_TRUE(game.Run("mode ai\ncolor black\nwait 3\npuzzle 1\n"));
  const Json puzzle = game.Dump();
  EXPECT_EQ(puzzle["userColor"], "White");
  EXPECT_EQ(puzzle["toMove"], "White");
  EXPECT_EQ(puzzle["mode"], "Puzzle");
}

TEST_F(GameFlowTest, WithBlackChosenTheComputerMakesTheFirstMove) {
  Game game(_store);
  ASSERT_TRUE(game.Run("mode ai\ncolor black\n"));
  const Json start = game.Dump();
  EXPECT_EQ(start["toMove"], "Black");
  ASSERT_TRUE(game.Run("wait 2.5\n"));
  const Json after = game.Dump();
  EXPECT_EQ(after["toMove"], "White");
  EXPECT_NE(Pieces(after), Pieces(start));
  // The computer's first move empties the history and deletes the stored game: nothing to undo.
  EXPECT_EQ(after["undoStates"], 0);
  EXPECT_FALSE(after["undoEnabled"].get<bool>());
}

TEST_F(GameFlowTest, RestartDuringTheComputerWaitStopsItsPendingMove) {
  Game game(_store);
  ASSERT_TRUE(game.Run(std::string("mode ai\ncolor white\nwait 2\n") + OpeningMove + "wait 0.5\n"));
  ASSERT_TRUE(game.Dump()["computerMoving"].get<bool>());
  ASSERT_TRUE(game.Run("restart\nwait 3\n"));
  const Json after = game.Dump();
  EXPECT_EQ(after["toMove"], "White");
  EXPECT_EQ(after["captured"].size(), 0u);
  // Twelve white men on squares 0-23 and twelve black on 40-63: the fresh board, untouched.
  for (const Json& p : after["pieces"]) EXPECT_EQ(p["square"].get<int>() + 1, p["id"].get<int>());
}

}  // namespace
