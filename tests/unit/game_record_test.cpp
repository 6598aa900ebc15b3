// The game record in a whole game: moves in standard notation as they are played, taken off by
// undo, printed as PDN and FEN by the script commands and exported to a file; and the draw
// rules ending a game.
#include "src/game/game_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ui/ui_text.h"
#include "game_test_support.h"
#include "src/puzzles/puzzle_controller.h"
#include "src/rules/board_notation.h"
#include "src/ui/audio_controller.h"
#include "src/ui/ui_view_controller.h"

namespace {

using namespace game_test;

class GameRecordTest : public ::testing::Test {
 protected:
  AssetRoot _assets;
  ResourceRoot _root{_assets};
  std::shared_ptr<engine::SettingsStore> _store = MemoryStore();
  engine::LogCapture _log;

  // Lays a position out on the running game's board, as a puzzle would, and lets the deal end.
  static void SetUp(Game& game, const std::string& fen) {
    std::string error;
    Checkers::BoardNotation::Parse(fen, error)->SetUp(game.Core());
    ASSERT_TRUE(game.Run("wait-ready 10\n")) << game.Err.str();
  }
};

TEST_F(GameRecordTest, MovesAreRecordedInStandardNotationAndUndoTakesThemOff) {
  Game game(_store);
  // White c3-d4 (22-18), Black f6-e5 (11-15), White d4xf6 (18x11).
  ASSERT_TRUE(
      game.Run("mode pvp\ncolor white\nwait-ready 10\ntap-piece 19\ntap-square 27\nwait 0.6\n"
               "tap-piece 46\ntap-square 36\nwait 0.6\npdn\nfen\n"))
      << game.Err.str();
  const std::string out = game.Out.str();
  EXPECT_NE(out.find("[GameType \"21\"]"), std::string::npos) << out;
  EXPECT_NE(out.find("1. 22-18 11-15 *"), std::string::npos) << out;
  EXPECT_NE(out.find("W:W18,21,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,12,15\n"),
            std::string::npos)
      << out;
}

TEST_F(GameRecordTest, AnUndoTakesTheUsersMoveAndTheComputersReplyOffTheRecord) {
  Game game(_store);
  ASSERT_TRUE(
      game.Run("mode ai\ncolor white\nwait-ready 10\ntap-piece 19\ntap-square 27\nwait 2.5\n"))
      << game.Err.str();
  ASSERT_EQ(Checkers::GameRecord::Instance()->Moves().size(), 2u);
  ASSERT_TRUE(game.Run("undo\nwait 1\n")) << game.Err.str();
  EXPECT_EQ(Checkers::GameRecord::Instance()->Moves().size(), 0u);
}

TEST_F(GameRecordTest, AMoveTappedInTheFrameAfterTheComputersMoveFollowsItInTheRecord) {
  // The computer moves in its routine, late in a frame; taps come at the start of the next.
  // Both moves belong to the game's record, not to a fresh one from the position after them.
  Game game(_store);
  ASSERT_TRUE(
      game.Run("rules russian\nmode ai\ncolor black\nwait-ready 10\n"
               "tap-piece 19\ntap-square 27\nwait 0.1\nwait-ready 10\n"))
      << game.Err.str();
  ASSERT_EQ(game.Dump()["toMove"], "White");
  // Whatever the computer answered: the first piece on offer, to its first square.
  const int piece = game.Dump()["movable"][0];
  ASSERT_TRUE(game.Run("tap-piece " + std::to_string(piece) + "\n")) << game.Err.str();
  const int square = game.Dump()["offered"][0];
  ASSERT_TRUE(game.Run("tap-square " + std::to_string(square) + "\nwait 0.1\npdn\n"))
      << game.Err.str();
  EXPECT_EQ(Checkers::GameRecord::Instance()->Moves().size(), 4u);
  EXPECT_EQ(game.Out.str().find("[SetUp"), std::string::npos) << game.Out.str();
}

TEST_F(GameRecordTest, EachListedRuleSetIsWrittenByItsStandardGameTypeAndNumbering) {
  // The PDN standard's numbers: 21 English draughts, 25 Russian, 26 Brazilian, 28 Portuguese.
  // Russian and Brazilian are numbered 1-32 here, which their tags spell out; Portuguese is
  // numbered from White's side on the other colouring. English draughts has Black move first,
  // so a game that White opens starts from a FEN.
  struct Case {
    const char* Rules;
    const char* GameType;
    bool SetUp;
    const char* StartFen;
    const char* OpeningTaps;  // the same man forward to the left, from the user's side
    const char* Opening;
  };
  const char* const whiteBelow =
      "W:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12";
  const Case cases[] = {
      {"american", "21", true, whiteBelow, "tap-piece 19\ntap-square 27\n", "1. 22-18 *"},
      {"russian", "25,W,8,8,N2,0", false, whiteBelow, "tap-piece 19\ntap-square 27\n",
       "1. 22-18 *"},
      {"brazilian", "26,W,8,8,N2,0", false, whiteBelow, "tap-piece 19\ntap-square 27\n",
       "1. 22-18 *"},
      {"portuguese", "28", false,
       "W:W1,2,3,4,5,6,7,8,9,10,11,12:B21,22,23,24,25,26,27,28,29,30,31,32",
       "tap-piece 18\ntap-square 24\n", "1. 12-16 *"},
  };
  for (const Case& c : cases) {
    Game game(_store);
    ASSERT_TRUE(game.Run(std::string("rules ") + c.Rules +
                         "\nmode pvp\ncolor white\nwait-ready 10\nfen\n" + c.OpeningTaps +
                         "wait 0.6\npdn\n"))
        << game.Err.str();
    const std::string out = game.Out.str();
    EXPECT_EQ(out.rfind(std::string(c.StartFen) + "\n", 0), 0u) << c.Rules << ": " << out;
    EXPECT_NE(out.find(std::string("[GameType \"") + c.GameType + "\"]"), std::string::npos)
        << c.Rules << ": " << out;
    EXPECT_EQ(out.find("[SetUp \"1\"]") != std::string::npos, c.SetUp) << c.Rules << ": " << out;
    EXPECT_NE(out.find(c.Opening), std::string::npos) << c.Rules << ": " << out;
  }
}

TEST_F(GameRecordTest, TheRecordIsInTheColoursOnTheBoardWhicheverColourTheUserTook) {
  // The user plays the rules engine's White in the colour chosen; the side shown White moves
  // first, so with Black the computer opens, shown as White.
  using Checkers::GameResult;
  struct Case {
    const char* Color;
    GameResult Result;  // the user's
    const char* White;
    const char* Black;
    const char* Tag;
  };
  const Case cases[] = {
      {"white", GameResult::Won, "Player", "Computer", "1-0"},
      {"white", GameResult::Lose, "Player", "Computer", "0-1"},
      {"white", GameResult::Draw, "Player", "Computer", "1/2-1/2"},
      {"black", GameResult::Won, "Computer", "Player", "0-1"},
      {"black", GameResult::Lose, "Computer", "Player", "1-0"},
      {"black", GameResult::Draw, "Computer", "Player", "1/2-1/2"},
  };
  for (const Case& c : cases) {
    Game game(_store);
    ASSERT_TRUE(game.Run(std::string("mode ai\ncolor ") + c.Color + "\nwait-ready 10\n"))
        << game.Err.str();
    game.Core().OccurGameEndActions(c.Result);
    const std::string pdn = Checkers::GameRecord::Instance()->Pdn();
    const std::string at = std::string(c.Color) + " " + c.Tag + ": ";
    EXPECT_NE(pdn.find(std::string("[White \"") + c.White + "\"]"), std::string::npos) << at << pdn;
    EXPECT_NE(pdn.find(std::string("[Black \"") + c.Black + "\"]"), std::string::npos) << at << pdn;
    EXPECT_NE(pdn.find(std::string("[Result \"") + c.Tag + "\"]"), std::string::npos) << at << pdn;
    EXPECT_NE(pdn.find("[FEN \"W:W21,22,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,"
                       "11,12\"]"),
              std::string::npos)
        << at << pdn;
    // The computer's opening, when it had one, is a move of the men on 21-24.
    const std::string moves = pdn.substr(pdn.find("\n\n") + 2);
    if (std::string(c.Color) == "black")
      EXPECT_TRUE(moves.rfind("1. 21-", 0) == 0 || moves.rfind("1. 22-", 0) == 0 ||
                  moves.rfind("1. 23-", 0) == 0 || moves.rfind("1. 24-", 0) == 0)
          << at << pdn;
    else
      EXPECT_EQ(moves, std::string(c.Tag) + "\n") << at << pdn;
  }
}

TEST_F(GameRecordTest, TheSameMoveOnTheBoardIsWrittenAlikeFromEitherSeat) {
  // Two players: the first is the rules engine's White, in the colour chosen. The side shown
  // White opens with the man in front of its left corner.
  struct Case {
    const char* Color;
    const char* Taps;
    const char* White;
    const char* Black;
  };
  const Case cases[] = {
      {"white", "tap-piece 19\ntap-square 27\n", "Player 1", "Player 2"},
      {"black", "tap-piece 46\ntap-square 36\n", "Player 2", "Player 1"},
  };
  for (const Case& c : cases) {
    Game game(_store);
    ASSERT_TRUE(game.Run(std::string("mode pvp\ncolor ") + c.Color + "\nwait-ready 10\n" + c.Taps +
                         "wait 0.6\nfen\n"))
        << game.Err.str();
    EXPECT_EQ(game.Out.str(),
              "B:W18,21,23,24,25,26,27,28,29,30,31,32:B1,2,3,4,5,6,7,8,9,10,11,12\n")
        << c.Color;
    EXPECT_EQ(Checkers::GameRecord::Instance()->MoveLines(), std::vector<std::string>{"1. 22-18"})
        << c.Color;
    const std::string pdn = Checkers::GameRecord::Instance()->Pdn();
    EXPECT_NE(pdn.find(std::string("[White \"") + c.White + "\"]"), std::string::npos) << pdn;
    EXPECT_NE(pdn.find(std::string("[Black \"") + c.Black + "\"]"), std::string::npos) << pdn;
  }
}

TEST_F(GameRecordTest, ACustomRuleSetIsWrittenAsTheNearestTypeWithItsOptionsNamed) {
  // The standard has no type for a combination of its own: the type that shares its kings'
  // reach and its men's backward capture, every field spelled out for this board.
  struct Case {
    const char* Rules;
    const char* GameType;
    const char* Variant;
  };
  const Case cases[] = {
      {"american", "21,B,8,8,N1,0",
       "Custom: kings move one square, capturing compulsory, men capture backwards, a man "
       "reaching the last row in a capture is crowned and stops"},
      // Portuguese numbering, on this game's colouring rather than Portuguese's.
      {"russian", "28,W,8,8,N1,0",
       "Custom: flying kings, capturing compulsory, men capture forwards only, a man reaching "
       "the last row in a capture goes on as a king"},
  };
  for (const Case& c : cases) {
    Game game(_store);
    ASSERT_TRUE(game.Run(std::string("rules ") + c.Rules +
                         "\nbackbeat\nmode pvp\ncolor white\nwait-ready 10\npdn\n"))
        << game.Err.str();
    const std::string out = game.Out.str();
    EXPECT_NE(out.find(std::string("[GameType \"") + c.GameType + "\"]\n"), std::string::npos)
        << out;
    EXPECT_NE(out.find(std::string("[Variant \"") + c.Variant + "\"]\n"), std::string::npos) << out;
  }
}

TEST_F(GameRecordTest, APuzzleIsRecordedFromItsPositionUnderItsName) {
  Game game(_store);
  ASSERT_TRUE(game.Run("mode puzzle\npuzzle 1\nwait-ready 10\nfen\npdn\n")) << game.Err.str();
  const std::string out = game.Out.str();
  const std::string fen = out.substr(0, out.find('\n'));
  const std::string caption = Checkers::PuzzleController::Instance()->CurrentPuzzleCaption();
  ASSERT_EQ(caption.rfind("Puzzle 1", 0), 0u) << caption;
  EXPECT_NE(out.find("[Event \"" + caption + "\"]"), std::string::npos) << out;
  EXPECT_NE(out.find("[White \"Player\"]\n[Black \"Computer\"]"), std::string::npos) << out;
  EXPECT_NE(out.find("[SetUp \"1\"]\n[FEN \"" + fen + "\"]"), std::string::npos) << out;
}

TEST_F(GameRecordTest, TheExportedFileHoldsThePdn) {
  Game game(_store);
  storage_test::TempDir folder;
  Checkers::GameRecord::Instance()->ExportDirectory = folder.Path;
  ASSERT_TRUE(game.Run(
      "mode pvp\ncolor white\nwait-ready 10\ntap-piece 19\ntap-square 27\nwait 0.6\nexport-pdn\n"))
      << game.Err.str();
  std::string path = game.Out.str();
  path.erase(path.find_last_not_of('\n') + 1);
  ASSERT_EQ(std::filesystem::path(path).parent_path(), std::filesystem::path(folder.Path));
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), Checkers::GameRecord::Instance()->Pdn());
  EXPECT_NE(text.str().find("1. 22-18 *"), std::string::npos);
}

TEST_F(GameRecordTest, WithoutAFolderTheExportIsOfferedAsADownload) {
  Game game(_store);
  std::string name;
  std::string text;
  Checkers::GameRecord::Instance()->OfferDownload = [&](const std::string& n,
                                                        const std::string& t) {
    name = n;
    text = t;
  };
  ASSERT_TRUE(game.Run(
      "mode pvp\ncolor white\nwait-ready 10\ntap-piece 19\ntap-square 27\nwait 0.6\nexport-pdn\n"))
      << game.Err.str();
  EXPECT_EQ(game.Out.str(), name + "\n");
  EXPECT_EQ(name.size(), std::string("game-20261224-041500.pdn").size()) << name;
  EXPECT_EQ(text, Checkers::GameRecord::Instance()->Pdn());
}

TEST_F(GameRecordTest, TheMenuOpensTheMoveListWhichSavesTheGameAsPdn) {
  Game game(_store);
  storage_test::TempDir folder;
  Checkers::GameRecord::Instance()->ExportDirectory = folder.Path;
  // 22-18 11-15 18x11: White's capture starts the second pair.
  ASSERT_TRUE(
      game.Run("click TwoPlayersButton\nclick WhiteToggle\nwait-ready 10\n"
               "tap-piece 19\ntap-square 27\nwait 0.6\ntap-piece 46\ntap-square 36\nwait 0.6\n"
               "tap-piece 19\ntap-square 45\nwait 1\nclick MenuButton\nwait 1\n"
               "click MovesButton\nwait 1\n"))
      << game.Err.str();
  EXPECT_EQ(game.Dump()["screens"], Json::array({"moves"}));
  auto text = [&game](const std::string& name) {
    return game.Scene.Find(name)->GetComponent<engine::UiText>()->Value;
  };
  EXPECT_EQ(text("MoveListText"), "1. 22-18 11-15\n2. 18x11");
  ASSERT_TRUE(game.Run("click SavePdnButton\nwait 0.5\n")) << game.Err.str();
  const std::string alert = text("AlertPopUpMessage");
  const std::string prefix = "The game was saved as ";
  ASSERT_EQ(alert.rfind(prefix, 0), 0u) << alert;
  std::ifstream in(alert.substr(prefix.size()));
  std::stringstream saved;
  saved << in.rdbuf();
  EXPECT_NE(saved.str().find("1. 22-18 11-15 2. 18x11 *"), std::string::npos) << saved.str();
  ASSERT_TRUE(game.Run("click AlertOkButton\nwait 0.5\nclick MoveListCloseButton\nwait 1\n"))
      << game.Err.str();
  EXPECT_EQ(game.Dump()["screens"], Json::array({"menu"}));
}

TEST_F(GameRecordTest, TheThirdRepetitionOfAPositionIsADraw) {
  Game game(_store);
  ASSERT_TRUE(game.Run("mode pvp\ncolor white\nwait-ready 10\n")) << game.Err.str();
  SetUp(game, "W:WKa1,c1:BKh8,f8");
  // The two kings step out and back twice: the start comes round a third time.
  for (int round = 0; round < 2; ++round) {
    ASSERT_TRUE(
        game.Run("tap-piece 1\ntap-square 9\nwait 0.6\ntap-piece 64\ntap-square 54\nwait 0.6\n"
                 "tap-piece 1\ntap-square 0\nwait 0.6\ntap-piece 64\ntap-square 63\nwait 0.6\n"))
        << game.Err.str();
  }
  EXPECT_TRUE(game.Core().GameEnd);
  EXPECT_EQ(game.Controller().Result(), Checkers::GameResult::Draw);
  EXPECT_EQ(Checkers::UiViewController::Instance()->WinMessageText->Value, "Draw");
  EXPECT_EQ(AudioController::Instance()->Played().back(), AudioController::AudioType::Draw);
  EXPECT_NE(Checkers::GameRecord::Instance()->Pdn().find("1/2-1/2"), std::string::npos);
}

}  // namespace
