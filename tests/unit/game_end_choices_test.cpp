// Draw and Resign from the menu of a running game: against the computer, which answers an
// offer by its rule, and between two players, who agree a draw or resign for the side to move.
// A game ended so shows its result and leaves no saved game; a puzzle offers neither.
#include "src/game/game_end_choices.h"

#include <gtest/gtest.h>

#include "engine/ui/ui_text.h"
#include "game_test_support.h"
#include "src/rules/board_notation.h"
#include "src/ui/audio_controller.h"

namespace {

using namespace game_test;

class GameEndChoicesTest : public ::testing::Test {
 protected:
  AssetRoot _assets;
  ResourceRoot _root{_assets};
  std::shared_ptr<engine::SettingsStore> _store = MemoryStore();
  engine::LogCapture _log;
};

using Sound = AudioController::AudioType;

// The last effect the game asked for.
Sound LastSound() {
  const std::vector<Sound>& played = AudioController::Instance()->Played();
  return played.empty() ? Sound::Move : played.back();
}

bool Shown(Game& game, const std::string& name) {
  engine::GameObject* object = game.Scene.Find(name);
  return object && object->ActiveInHierarchy();
}

std::string Label(Game& game, const std::string& button) {
  return game.Scene.Find(button + "Label")->GetComponent<engine::UiText>()->Value;
}

constexpr const char* VsComputer = "click PlayComputerButton\nclick WhiteToggle\nwait-ready 10\n";
constexpr const char* TwoPlayers = "click TwoPlayersButton\nclick WhiteToggle\nwait-ready 10\n";
constexpr const char* OpeningMove = "tap-piece 19\ntap-square 27\n";

TEST_F(GameEndChoicesTest, TheMenuOffersThemOnlyOverAGameAgainstTheComputerOrTwoPlayers) {
  Game game(_store);
  game.Wait(0.1);
  EXPECT_FALSE(Shown(game, "EndGameRow")) << "no game runs";
  ASSERT_TRUE(game.Run(std::string(VsComputer) + "click MenuButton\n")) << game.Err.str();
  EXPECT_TRUE(Shown(game, "DrawButton"));
  EXPECT_EQ(Label(game, "DrawButton"), "Offer a draw");
  EXPECT_EQ(Label(game, "ResignButton"), "Resign");
  ASSERT_TRUE(game.Run(
      "wait 1\nclick ResumeButton\nmode puzzle\npuzzle 1\nwait-ready 10\nclick MenuButton\n"))
      << game.Err.str();
  EXPECT_FALSE(Shown(game, "EndGameRow")) << "a puzzle is won or left, never drawn";
}

TEST_F(GameEndChoicesTest, ResigningToTheComputerLosesAtOnceEvenWhileItThinks) {
  Game game(_store);
  ASSERT_TRUE(game.Run(std::string(VsComputer) + OpeningMove + "wait 0.6\n")) << game.Err.str();
  ASSERT_TRUE(game.Dump()["computerMoving"].get<bool>());
  ASSERT_TRUE(game.Dump()["savedGame"].get<bool>());
  const Json before = game.Dump()["pieces"];
  ASSERT_TRUE(game.Run("click MenuButton\nclick ResignButton\nwait 1.2\n")) << game.Err.str();
  const Json dump = game.Dump();
  EXPECT_EQ(dump["result"], "Lose");
  EXPECT_EQ(dump["message"], "You resigned");
  EXPECT_EQ(dump["screens"], Json::array({"win"}));
  EXPECT_EQ(dump["pieces"], before) << "the computer's reply is not played after the end";
  EXPECT_FALSE(dump["savedGame"].get<bool>());
  EXPECT_TRUE(dump["movable"].empty());
}

TEST_F(GameEndChoicesTest, TheComputerDeclinesADrawWhileItIsWinningAndTheGameGoesOn) {
  Game game(_store);
  ASSERT_TRUE(game.Run(std::string(VsComputer) + "level master\n")) << game.Err.str();
  std::string error;
  Checkers::BoardNotation::Parse("W:Wa1,c1:BKh8,Kf8,b6,d6", error)->SetUp(game.Core());
  ASSERT_TRUE(game.Run("wait-ready 10\nclick MenuButton\nclick DrawButton\n")) << game.Err.str();
  // The answer is searched off the frame: the offer stands, and the menu says so.
  Checkers::GameEndChoices* choices = Checkers::GameEndChoices::Instance();
  EXPECT_TRUE(choices->IsDrawOfferPending());
  EXPECT_FALSE(Shown(game, "AlertPopUpMessage"));
  ASSERT_TRUE(game.Run("click MenuButton\n")) << game.Err.str();
  EXPECT_EQ(Label(game, "DrawButton"), "Draw offered");
  ASSERT_TRUE(game.Run("click DrawButton\nwait 1\n")) << game.Err.str();
  EXPECT_FALSE(choices->IsDrawOfferPending());
  EXPECT_FALSE(game.Core().GameEnd);
  EXPECT_EQ(game.Scene.Find("AlertPopUpMessage")->GetComponent<engine::UiText>()->Value,
            "The computer declines the draw.");
  ASSERT_TRUE(game.Run("click AlertOkButton\n")) << game.Err.str();
  EXPECT_EQ(game.Dump()["screens"], Json::array()) << "one offer, one answer";
  EXPECT_FALSE(game.Dump()["movable"].empty()) << "the player's pieces are offered again";
  ASSERT_TRUE(game.Run("click MenuButton\n")) << game.Err.str();
  EXPECT_EQ(Label(game, "DrawButton"), "Offer a draw");
}

TEST_F(GameEndChoicesTest, AnOfferLapsesWhenItsPositionGoesBeforeTheAnswer) {
  // Each leaves the position the offer was made in before the computer has answered.
  struct Case {
    const char* What;
    const char* Before;  // the offer is made after it
    const char* Script;
  };
  // A move and the computer's reply, so an undo has something to take back.
  const std::string played = std::string(OpeningMove) + "wait 2.5\nwait-ready 10\n";
  const Case cases[] = {
      {"a move", "", OpeningMove},
      {"an undo", played.c_str(), "undo\n"},
      {"a restart", "", "restart\n"},
      {"a new game", "", "mode pvp\ncolor white\n"},
      {"a resignation", "", "click MenuButton\nclick ResignButton\n"},
  };
  for (const Case& c : cases) {
    Game game(_store);
    ASSERT_TRUE(game.Run(std::string(VsComputer) + c.Before + "level master\n" +
                         "click MenuButton\nclick DrawButton\n"))
        << game.Err.str();
    ASSERT_TRUE(Checkers::GameEndChoices::Instance()->IsDrawOfferPending()) << c.What;
    ASSERT_TRUE(game.Run(std::string(c.Script) + "wait 1\n")) << c.What << game.Err.str();
    EXPECT_FALSE(Checkers::GameEndChoices::Instance()->IsDrawOfferPending()) << c.What;
    EXPECT_FALSE(Shown(game, "AlertPopUpMessage")) << c.What << ": no answer comes";
    EXPECT_NE(game.Controller().Result(), Checkers::GameResult::Draw) << c.What;
  }
}

TEST_F(GameEndChoicesTest, TheSceneGoingWhileTheComputerWeighsAnOfferStopsItsSearch) {
  Game game(_store);
  ASSERT_TRUE(
      game.Run(std::string(VsComputer) + "level master\nclick MenuButton\nclick DrawButton\n"))
      << game.Err.str();
  ASSERT_TRUE(Checkers::GameEndChoices::Instance()->IsDrawOfferPending());
  // The game's end tears the scene down with the search under way (the sanitizers watch).
}

TEST_F(GameEndChoicesTest, TheComputerAcceptsADrawWhenItIsNotWinning) {
  Game game(_store);
  ASSERT_TRUE(game.Run(VsComputer)) << game.Err.str();
  std::string error;
  Checkers::BoardNotation::Parse("W:WKa1,Kc1,e3:BKh8", error)->SetUp(game.Core());
  ASSERT_TRUE(game.Run("wait-ready 10\nclick MenuButton\nclick DrawButton\nwait 1\n"))
      << game.Err.str();
  const Json dump = game.Dump();
  EXPECT_EQ(dump["result"], "Draw");
  EXPECT_EQ(dump["message"], "Draw");
  EXPECT_EQ(dump["screens"], Json::array({"win"}));
  EXPECT_FALSE(dump["savedGame"].get<bool>());
  EXPECT_EQ(LastSound(), Sound::Draw) << "a draw is no loss";
}

TEST_F(GameEndChoicesTest, TwoPlayersAgreeADrawOrTheSideToMoveResigns) {
  struct Case {
    const char* Script;  // after the game starts
    const char* ResignLabel;
    const char* Click;
    const char* Result;
    const char* Message;
    Sound Heard;
  };
  const Case cases[] = {
      {"", "White resigns", "ResignButton", "Lose", "Player 1 resigned", Sound::Lose},
      {"tap-piece 19\ntap-square 27\nwait 0.6\n", "Black resigns", "ResignButton", "Won",
       "Player 2 resigned", Sound::Win},
      {"", "White resigns", "DrawButton", "Draw", "Draw", Sound::Draw},
  };
  for (const Case& c : cases) {
    Game game(_store);
    ASSERT_TRUE(game.Run(std::string(TwoPlayers) + c.Script + "click MenuButton\n"))
        << game.Err.str();
    EXPECT_EQ(Label(game, "DrawButton"), "Agree a draw");
    EXPECT_EQ(Label(game, "ResignButton"), c.ResignLabel);
    ASSERT_TRUE(game.Run(std::string("click ") + c.Click + "\nwait 1\n")) << game.Err.str();
    const Json dump = game.Dump();
    EXPECT_EQ(dump["result"], c.Result) << c.Click;
    EXPECT_EQ(dump["message"], c.Message) << c.Click;
    EXPECT_TRUE(dump["gameEnd"].get<bool>());
    EXPECT_EQ(LastSound(), c.Heard) << c.Click;
  }
}

}  // namespace
