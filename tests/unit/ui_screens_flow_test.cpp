// The game's screens driven by clicks on their controls by name, as a player's taps would be,
// headless on a virtual clock.
#include <gtest/gtest.h>

#include "app/key_controls.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input.h"
#include "engine/ui/ui_input.h"
#include "game_test_support.h"
#include "src/puzzles/puzzle_grade.h"
#include "src/puzzles/puzzles_menu_creator.h"
#include "src/scene/ui_scene.h"
#include "src/ui/audio_controller.h"
#include "src/ui/choose_color_popup.h"
#include "src/ui/menu_popup.h"

namespace {

using namespace game_test;

class UiScreensFlowTest : public ::testing::Test {
 protected:
  AssetRoot _assets;
  ResourceRoot _root{_assets};
  std::shared_ptr<engine::SettingsStore> _store = MemoryStore();
  engine::LogCapture _log;
};

Json Screens(const Game& game) { return game.Dump()["screens"]; }

bool ControlShown(Game& game, const std::string& name) {
  engine::GameObject* object = game.Scene.Find(name);
  return object && object->ActiveInHierarchy();
}

constexpr const char* OpeningMove = "tap-piece 19\ntap-square 27\n";

TEST_F(UiScreensFlowTest, FromTheMainMenuAGameAgainstTheComputerStartsAndTheHudNamesBothSides) {
  Game game(_store);
  game.Wait(0.1);
  EXPECT_EQ(Screens(game), Json::array({"menu"}));
  EXPECT_FALSE(ControlShown(game, "ContinueButton")) << "no saved game yet";
  EXPECT_FALSE(ControlShown(game, "ResumeButton")) << "no game to go back to";

  auto* replay = game.Scene.Find("ReplayButton")->GetComponent<engine::Button>();
  EXPECT_FALSE(replay->Interactable) << "nothing to replay before the first game";
  ASSERT_TRUE(game.Run("click PlayComputerButton\n")) << game.Err.str();
  EXPECT_EQ(Screens(game), Json::array({"color"}));
  ASSERT_TRUE(game.Run("click WhiteToggle\nwait 3\n")) << game.Err.str();
  const Json dump = game.Dump();
  EXPECT_EQ(dump["screens"], Json::array());
  EXPECT_TRUE(dump["started"].get<bool>());
  EXPECT_EQ(dump["mode"], "PlayerVsAI");
  EXPECT_EQ(dump["userColor"], "White");
  EXPECT_EQ(dump["playerName"], "You");
  EXPECT_EQ(dump["enemyName"], "AI");
  EXPECT_EQ(dump["playerScore"], "12");
  EXPECT_EQ(dump["enemyScore"], "12");
  EXPECT_EQ(game.Scene.Find("RuleLabel")->GetComponent<engine::UiText>()->Value, "Rule: American");
  EXPECT_TRUE(replay->Interactable);

  // Every control clicked so far said so with the click sound.
  int clicks = 0;
  for (auto type : AudioController::Instance()->Played())
    clicks += type == AudioController::AudioType::ClickButton;
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(_log.Count(engine::LogLevel::Error), 0);
}

TEST_F(UiScreensFlowTest, ContinueIsOfferedForASavedGameButNeverOverTheRunningGame) {
  Json saved;
  {
    Game game(_store);
    ASSERT_TRUE(game.Run(std::string("click PlayComputerButton\nclick WhiteToggle\nwait 3\n") +
                         OpeningMove + "wait 3\n"));
    ASSERT_TRUE(game.Dump()["savedGame"].get<bool>());
    ASSERT_TRUE(game.Run("click MenuButton\n")) << game.Err.str();
    EXPECT_EQ(Screens(game), Json::array({"menu"}));
    EXPECT_FALSE(ControlShown(game, "ContinueButton"));
    EXPECT_TRUE(ControlShown(game, "ResumeButton"));
    ASSERT_TRUE(game.Run("click ResumeButton\nwait 1\n")) << game.Err.str();
    EXPECT_EQ(Screens(game), Json::array());
    saved = game.Dump();
    // Closing the program is going away for good, which saves the position as it stands.
    ASSERT_TRUE(game.Run("pause\n"));
  }
  Game relaunched(_store);
  relaunched.Wait(0.1);
  EXPECT_TRUE(ControlShown(relaunched, "ContinueButton"));
  ASSERT_TRUE(relaunched.Run("click ContinueButton\nwait 2\n")) << relaunched.Err.str();
  const Json continued = relaunched.Dump();
  EXPECT_EQ(continued["screens"], Json::array());
  EXPECT_EQ(Pieces(continued), Pieces(saved));
  EXPECT_EQ(continued["toMove"], "White");
}

TEST_F(UiScreensFlowTest, BackOutOfTheColourChooserKeepsTheRunningPuzzleItsMode) {
  Game game(_store);
  ASSERT_TRUE(game.Run("click PuzzlesButton\n")) << game.Err.str();
  EXPECT_EQ(Screens(game), Json::array({"puzzles"}));
  ASSERT_TRUE(game.Run("click PuzzleItem: 1\nwait 2\n")) << game.Err.str();
  ASSERT_EQ(game.Dump()["mode"], "Puzzle");
  Checkers::MenuPopup* menu = game.Root.Ui()->Menu();
  ASSERT_TRUE(game.Run("click MenuButton\nclick TwoPlayersButton\n")) << game.Err.str();
  EXPECT_FALSE(menu->IsOpenedFromMainGame()) << "leaving the menu gives the game its pieces back";
  ASSERT_TRUE(game.Run("click ColorBackButton\n")) << game.Err.str();
  EXPECT_TRUE(menu->IsOpenedFromMainGame());
  ASSERT_TRUE(game.Run("click ResumeButton\n")) << game.Err.str();
  const Json dump = game.Dump();
  EXPECT_EQ(dump["mode"], "Puzzle");
  EXPECT_TRUE(dump["puzzleActive"].get<bool>());
  EXPECT_EQ(dump["playerName"], "Player 1");
}

TEST_F(UiScreensFlowTest, AWonPuzzleOffersTheNextOneAndThePuzzleMenuShowsItSolved) {
  Game game(_store);
  // After a game as Black the puzzle is still drawn with the player as White.
  ASSERT_TRUE(game.Run("click TwoPlayersButton\nclick BlackToggle\nwait 1\nclick MenuButton\n"))
      << game.Err.str();
  const Checkers::CheckerColor asBlack = game.Board().ChoosenCheckerColor();
  ASSERT_TRUE(game.Run(
      "click PuzzlesButton\nclick PuzzleItem: 1\nwait 2\ntap-piece 46\ntap-square 63\nwait 1\n"))
      << game.Err.str();
  EXPECT_NE(game.Board().ChoosenCheckerColor(), asBlack);
  Json dump = game.Dump();
  ASSERT_EQ(dump["result"], "Won");
  EXPECT_EQ(dump["message"], "Player 1 Win");
  EXPECT_TRUE(ControlShown(game, "NextPuzzleButton"));
  // The interstitial follows the result after its pause.
  ASSERT_TRUE(game.Run("wait 1\nclick AdCloseButton\nclick NextPuzzleButton\nwait 2\n"))
      << game.Err.str();
  dump = game.Dump();
  EXPECT_EQ(dump["puzzleId"], 12);
  EXPECT_EQ(dump["screens"], Json::array());

  ASSERT_TRUE(game.Run("click MenuButton\nclick PuzzlesButton\n")) << game.Err.str();
  auto* menu = Checkers::PuzzlesMenuCreator::Instance();
  ASSERT_EQ(menu->Items.size(), 4u);
  EXPECT_EQ(menu->Items[0]->StatusImage->Sprite, menu->PassedWellSprite);
  EXPECT_TRUE(menu->Items[1]->PuzzleActionButton->Interactable);
  EXPECT_TRUE(menu->Items[2]->PuzzleActionButton->Interactable) << "the win opened one more";
  EXPECT_FALSE(menu->Items[3]->PuzzleActionButton->Interactable);
}

TEST_F(UiScreensFlowTest, TheRulesMenuStepsTogglesBackwardCaptureAndShowsTheDescription) {
  Game game(_store);
  ASSERT_TRUE(game.Run("click RulesButton\nclick NextRuleButton\n")) << game.Err.str();
  EXPECT_EQ(game.Dump()["rule"], "Russian");
  EXPECT_EQ(game.Scene.Find("RuleName")->GetComponent<engine::UiText>()->Value, "Russian");
  EXPECT_EQ(game.Scene.Find("RuleLabel")->GetComponent<engine::UiText>()->Value, "Rule: Russian");
  EXPECT_TRUE(ControlShown(game, "RulesNextGameNote"));
  auto* backBeat = game.Scene.Find("BackBeatToggle")->GetComponent<engine::Toggle>();
  EXPECT_TRUE(backBeat->IsOn());
  ASSERT_TRUE(game.Run("click BackBeatToggle\n")) << game.Err.str();
  EXPECT_FALSE(backBeat->IsOn());
  EXPECT_EQ(game.Dump()["rule"], "Custom");

  ASSERT_TRUE(game.Run("click RuleInfoButton\n")) << game.Err.str();
  EXPECT_EQ(Screens(game), Json::array({"menu", "rules", "info"}));
  EXPECT_EQ(game.Scene.Find("InfoText")->GetComponent<engine::UiText>()->Value,
            game.Rules().GetRule()->Info);
  ASSERT_TRUE(game.Run("click InfoCloseButton\nclick PrevRuleButton\nclick RulesDoneButton\n"))
      << game.Err.str();
  EXPECT_EQ(Screens(game), Json::array({"menu"}));
  // The custom rule set is outside the list: the previous one is the list's last.
  EXPECT_EQ(game.Dump()["rule"], "Portuguese");
}

TEST_F(UiScreensFlowTest, TheComputerLevelAndTheSoundSettingOutliveTheRunAndReachTheGame) {
  {
    Game game(_store);
    // Hard, Expert, Master, Easy, and round again.
    auto level = [&] {
      return game.Scene.Find("LevelButtonLabel")->GetComponent<engine::UiText>()->Value;
    };
    for (const char* next :
         {"Level: Expert", "Level: Master", "Level: Easy", "Level: Hard", "Level: Expert"}) {
      ASSERT_TRUE(game.Run("click LevelButton\n")) << game.Err.str();
      EXPECT_EQ(level(), next);
    }
    auto soundIcon = [&] {
      return game.Scene.Find("SoundButtonIcon")->GetComponent<engine::UiImage>()->Sprite->Name;
    };
    EXPECT_EQ(soundIcon(), "icon_sound");
    ASSERT_TRUE(game.Run("click SoundButton\n")) << game.Err.str();
    EXPECT_EQ(game.Scene.Find("SoundButtonLabel")->GetComponent<engine::UiText>()->Value,
              "Sound: Off");
    EXPECT_EQ(soundIcon(), "icon_sound_off");
  }
  Game game(_store);
  game.Wait(0.1);
  EXPECT_EQ(game.Root.Ui()->Preferences().ComputerLevel, Checkers::Difficulty::Expert);
  EXPECT_FALSE(game.Root.Ui()->Preferences().SoundOn);
  for (auto* source : game.Scene.FindObjectsOfType<engine::AudioSource>())
    EXPECT_TRUE(source->Mute);
  ASSERT_TRUE(game.Run("click PlayComputerButton\nclick BlackToggle\n")) << game.Err.str();
  EXPECT_EQ(game.Core().CurrentDifficult, Checkers::Difficulty::Expert);
}

TEST_F(UiScreensFlowTest, ABadPreferencesRecordIsLoggedAndTheDefaultsStand) {
  _store->Set(Checkers::PlayerPreferences::Key, R"({"ComputerLevel": 7, "SoundOn": true})");
  Game game(_store);
  EXPECT_EQ(game.Root.Ui()->Preferences().ComputerLevel, Checkers::Difficulty::Hard);
  EXPECT_EQ(_log.Count(engine::LogLevel::Error), 1);
  _store->Set(Checkers::PlayerPreferences::Key, "not json");
  EXPECT_EQ(Checkers::PlayerPreferences::Load().ComputerLevel, Checkers::Difficulty::Hard);
  EXPECT_EQ(_log.Count(engine::LogLevel::Error), 2);
}

TEST_F(UiScreensFlowTest, AClickOnAControlThatIsHiddenOrCoveredFailsTheScriptLine) {
  Game game(_store);
  EXPECT_FALSE(game.Run("click ContinueButton\n"));
  EXPECT_NE(game.Err.str().find("no control named 'ContinueButton' can be clicked now"),
            std::string::npos);
  EXPECT_FALSE(game.Run("click UndoButton\n")) << "the menu covers the HUD";
  // Locating tells where to tap, in points from the top-left of the (1080 x 1920) screen.
  ASSERT_TRUE(game.Run("locate PlayComputerButton\n")) << game.Err.str();
  EXPECT_NE(game.Out.str().find(R"({"control":"PlayComputerButton","x":540,"y":)"),
            std::string::npos)
      << game.Out.str();
  EXPECT_FALSE(game.Run("locate ContinueButton\n"));
}

TEST_F(UiScreensFlowTest, TheRandomDrawAlternatesFasterAndItsCountDecidesTheColour) {
  for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    SCOPED_TRACE(seed);
    engine::Random::Seed(seed);
    const int count = engine::Random::Range(5, 10);
    Game game(MemoryStore(), seed);
    ASSERT_TRUE(game.Run("click PlayComputerButton\nclick RandomColorButton\n")) << game.Err.str();
    auto* popup = game.Root.Ui()->ColorPopup();
    ASSERT_TRUE(popup->IsRandomColor());
    // Taps and closing do nothing while the draw runs.
    popup->OnColorToggleSet(Checkers::UserColor::White);
    popup->Close();
    EXPECT_FALSE(game.Dump()["started"].get<bool>());
    EXPECT_EQ(Screens(game), Json::array({"color"}));
    EXPECT_FALSE(game.Run("click WhiteToggle\n")) << "the blocker swallows taps";

    double total = 0.5 + 0.5 / count;
    for (int i = 1; i <= count; ++i) total += 2 * 0.5 / i;
    game.Wait(total - 0.05);
    EXPECT_FALSE(game.Dump()["started"].get<bool>());
    game.Wait(0.1);
    const Json dump = game.Dump();
    EXPECT_TRUE(dump["started"].get<bool>());
    EXPECT_EQ(dump["userColor"], count % 2 == 1 ? "Black" : "White");
    EXPECT_EQ(dump["screens"], Json::array());
    int flashes = 0;
    for (auto type : AudioController::Instance()->Played())
      flashes += type == AudioController::AudioType::Random;
    EXPECT_EQ(flashes, 2 * count + 1);
  }
}

TEST_F(UiScreensFlowTest, ASecondRandomDrawStartsAgainFromTheBeginning) {
  engine::Random::Seed(3);
  engine::Random::Range(5, 10);
  const int count = engine::Random::Range(5, 10);  // what the restarted draw will draw
  Game game(_store, 3);
  ASSERT_TRUE(game.Run("click PlayComputerButton\nclick RandomColorButton\nwait 1\n"))
      << game.Err.str();
  game.Root.Ui()->ColorPopup()->RandomizeColor();
  double total = 0.5 + 0.5 / count;
  for (int i = 1; i <= count; ++i) total += 2 * 0.5 / i;
  game.Wait(total - 0.05);
  EXPECT_FALSE(game.Dump()["started"].get<bool>());
  game.Wait(0.1);
  EXPECT_EQ(game.Dump()["userColor"], count % 2 == 1 ? "Black" : "White");
}

}  // namespace

namespace {

TEST_F(UiScreensFlowTest, TheViewButtonNamesTheViewItSwitchesToAndRecentreOnlyActsInThe3dView) {
  Game game(_store);
  ASSERT_TRUE(game.Run("click PlayComputerButton\nclick WhiteToggle\nwait 2\n")) << game.Err.str();
  auto* label = game.Scene.Find("CameraButtonLabel")->GetComponent<engine::UiText>();
  auto* recentre = game.Scene.Find("ResetCameraButton")->GetComponent<engine::Button>();
  EXPECT_EQ(label->Value, "Top view");
  ASSERT_TRUE(game.Run("click CameraButton\nwait 1\n")) << game.Err.str();
  EXPECT_EQ(label->Value, "3D view");
  EXPECT_FALSE(recentre->Interactable);
  EXPECT_FALSE(game.Run("click ResetCameraButton\n"));
  ASSERT_TRUE(game.Run("click CameraButton\nwait 1\nclick ResetCameraButton\n")) << game.Err.str();
  EXPECT_EQ(label->Value, "Top view");
}

}  // namespace

namespace {

TEST_F(UiScreensFlowTest, WithoutAPuzzleFileThePuzzleMenuSaysSoAndOffersOnlyTheWayBack) {
  _assets.Remove("puzzles/PuzzlesTest.json");
  Game game(_store);
  ASSERT_TRUE(game.Run("click PuzzlesButton\n")) << game.Err.str();
  EXPECT_TRUE(ControlShown(game, "PuzzlesUnavailable"));
  EXPECT_FALSE(ControlShown(game, "PuzzlePages"));
  EXPECT_FALSE(ControlShown(game, "NextPageButton"));
  ASSERT_TRUE(game.Run("click PuzzlesBackButton\n")) << game.Err.str();
  EXPECT_EQ(Screens(game), Json::array({"menu"}));
}

}  // namespace

namespace {

TEST_F(UiScreensFlowTest, EveryControlShowsItsStatesOneWayAndAnUnavailableOneKeepsItsPlate) {
  Game game(_store);
  game.Wait(0.1);
  const Checkers::UiTheme theme = Checkers::UiTheme::Load();
  const std::vector<engine::Selectable*> controls =
      game.Scene.FindObjectsOfType<engine::Selectable>();
  ASSERT_GT(controls.size(), 10u);
  for (const engine::Selectable* control : controls) {
    SCOPED_TRACE(control->Object().Name);
    EXPECT_EQ(control->PressedColor, theme.PressedTint);
    EXPECT_EQ(control->DisabledColor, theme.DisabledTint);
    ASSERT_NE(control->TargetGraphic.Get(), nullptr);
  }
  // Before the first game there is nothing to undo or replay: both are shown greyed, alike.
  for (const char* name : {"UndoButton", "ReplayButton"}) {
    SCOPED_TRACE(name);
    auto* button = game.Scene.Find(name)->GetComponent<engine::Button>();
    EXPECT_EQ(button->CurrentState(), engine::Selectable::State::Disabled);
    EXPECT_TRUE(button->TargetGraphic.Get()->Enabled()) << "the plate stays";
  }
}

}  // namespace

namespace {

std::string Fen(Game& game) {
  game.Out.str("");
  EXPECT_TRUE(game.Run("fen\n")) << game.Err.str();
  return game.Out.str();
}

TEST_F(UiScreensFlowTest, ReplayAsksBeforeItDiscardsAGameInProgress) {
  Game game(_store);
  ASSERT_TRUE(game.Run("click PlayComputerButton\nclick WhiteToggle\nwait-ready 5\n"))
      << game.Err.str();
  const std::string start = Fen(game);
  // Nothing played yet: nothing to lose, so no question.
  ASSERT_TRUE(game.Run("click ReplayButton\nwait-ready 5\n")) << game.Err.str();
  EXPECT_FALSE(ControlShown(game, "ReplayConfirmButton"));

  ASSERT_TRUE(game.Run(std::string(OpeningMove) + "wait 4\nwait-ready 5\n")) << game.Err.str();
  const std::string played = Fen(game);
  ASSERT_NE(played, start);
  ASSERT_TRUE(game.Run("click ReplayButton\n")) << game.Err.str();
  EXPECT_TRUE(ControlShown(game, "ReplayConfirmButton"));
  EXPECT_EQ(game.Scene.Find("ReplayConfirmTitle")->GetComponent<engine::UiText>()->Value,
            "Start a new game?");
  ASSERT_TRUE(game.Run("click ReplayCancelButton\nwait 1\n")) << game.Err.str();
  EXPECT_FALSE(ControlShown(game, "ReplayConfirmButton"));
  EXPECT_EQ(Fen(game), played) << "kept playing";
  // The R key is Replay's shortcut and asks the same.
  game.Scene.CreateObject("Keys")->AddComponent<app::KeyControls>();
  engine::Input::KeyDown(engine::Key::R);
  game.Wait(0.1);
  EXPECT_TRUE(ControlShown(game, "ReplayConfirmButton"));
  ASSERT_TRUE(game.Run("click ReplayCancelButton\n")) << game.Err.str();
  EXPECT_EQ(Fen(game), played);

  ASSERT_TRUE(game.Run("click ReplayButton\nclick ReplayConfirmButton\nwait-ready 5\n"))
      << game.Err.str();
  EXPECT_FALSE(ControlShown(game, "ReplayConfirmButton"));
  EXPECT_EQ(Fen(game), start) << "a new game";
  EXPECT_TRUE(game.Dump()["started"].get<bool>());
}

TEST_F(UiScreensFlowTest, ReplayAsksBeforeItDiscardsATwoPlayerGameInProgress) {
  // Two players keep no undo history, yet their moves are just as lost by a new game.
  Game game(_store);
  ASSERT_TRUE(game.Run("click TwoPlayersButton\nclick WhiteToggle\nwait-ready 5\n"))
      << game.Err.str();
  const std::string start = Fen(game);
  ASSERT_TRUE(game.Run("click ReplayButton\nwait-ready 5\n")) << game.Err.str();
  EXPECT_FALSE(ControlShown(game, "ReplayConfirmButton")) << "nothing played yet";

  ASSERT_TRUE(game.Run(std::string(OpeningMove) + "wait 1\n")) << game.Err.str();
  const std::string played = Fen(game);
  ASSERT_NE(played, start);
  ASSERT_TRUE(game.Run("click ReplayButton\n")) << game.Err.str();
  EXPECT_TRUE(ControlShown(game, "ReplayConfirmButton"));
  ASSERT_TRUE(game.Run("click ReplayCancelButton\nwait 1\n")) << game.Err.str();
  EXPECT_EQ(Fen(game), played) << "kept playing";

  ASSERT_TRUE(game.Run("click ReplayButton\nclick ReplayConfirmButton\nwait-ready 5\n"))
      << game.Err.str();
  EXPECT_EQ(Fen(game), start) << "a new game";
}

TEST_F(UiScreensFlowTest, AWonPuzzlesResultShowsItsStarsAndTheMovesAgainstTheFewest) {
  Game game(_store);
  auto stars = [&game] {
    int earned = 0;
    for (const char* name : {"PuzzleStar1", "PuzzleStar2", "PuzzleStar3"}) {
      const engine::UiImage* star = game.Scene.Find(name)->GetComponent<engine::UiImage>();
      if (star->Sprite && star->Sprite->Name == "star_full") ++earned;
    }
    return earned;
  };
  auto moves = [&game] {
    return game.Scene.Find("PuzzleMovesText")->GetComponent<engine::UiText>()->Value;
  };
  // The first puzzle in its one move; the third, the same position, claims to need none.
  struct Case {
    const char* Item;
    int Stars;
    const char* Moves;
    const char* Leave;  // the first result is followed by an interstitial
  };
  for (const Case& c :
       {Case{"PuzzleItem: 1", 3, "Solved in 1 move (fewest: 1)", "wait 1\nclick AdCloseButton\n"},
        Case{"PuzzleItem: 3", 1, "Solved in 1 move (fewest: 0)", ""}}) {
    SCOPED_TRACE(c.Item);
    ASSERT_TRUE(game.Run(std::string("click PuzzlesButton\nclick ") + c.Item +
                         "\nwait 2\ntap-piece 46\ntap-square 63\nwait 1\n"))
        << game.Err.str();
    ASSERT_EQ(game.Dump()["result"], "Won");
    EXPECT_TRUE(ControlShown(game, "PuzzleGrade"));
    EXPECT_EQ(stars(), c.Stars);
    EXPECT_EQ(moves(), c.Moves);
    ASSERT_TRUE(game.Run(std::string(c.Leave) + "click WinMenuButton\n")) << game.Err.str();
  }

  // A game that is not a puzzle shows its result alone.
  ASSERT_TRUE(game.Run("click TwoPlayersButton\nclick WhiteToggle\nwait 1\n")) << game.Err.str();
  EXPECT_FALSE(ControlShown(game, "PuzzleGrade"));
}

}  // namespace

TEST(PuzzleStarsTest, TheFewestMovesEarnThreeStarsTwiceAsManyTwoAndSlowerOne) {
  struct Case {
    int Moves, Fewest, Stars;
  };
  for (const Case& c :
       {Case{1, 1, 3}, Case{2, 3, 3}, Case{4, 3, 2}, Case{6, 3, 2}, Case{7, 3, 1}, Case{1, 0, 1}}) {
    EXPECT_EQ(Checkers::PuzzleStars(c.Moves, c.Fewest), c.Stars) << c.Moves << " of " << c.Fewest;
  }
}

namespace {

TEST_F(UiScreensFlowTest, TheTitleScreenSetsTheNameInTheShippedFontAndLeadsToTheMainMenu) {
  Game game(_store);
  ASSERT_TRUE(game.Run("title\n")) << game.Err.str();
  EXPECT_EQ(Screens(game), Json::array({"title"}));
  EXPECT_FALSE(game.Run("click PlayComputerButton\n")) << "the menu waits behind the title";
  const auto* name = game.Scene.Find("TitleName")->GetComponent<engine::UiText>();
  EXPECT_EQ(name->Value, "Checkers");
  ASSERT_NE(name->Font, nullptr);
  EXPECT_NE(name->Font->Name().find("fonts/Comfortaa-Bold.ttf"), std::string::npos)
      << "the game's own copy: " << name->Font->Name();
  ASSERT_TRUE(game.Run("click TitlePlayButton\n")) << game.Err.str();
  EXPECT_EQ(Screens(game), Json::array({"menu"}));
  ASSERT_TRUE(game.Run("click PlayComputerButton\n")) << game.Err.str();
}

TEST_F(UiScreensFlowTest, AMissingTitleFontIsLoggedAndTheNameTakesTheInterfacesFont) {
  _assets.Write("config/theme.json", R"({"TitleFont": "NoSuchFont.ttf"})");
  Game game(_store);
  ASSERT_TRUE(game.Run("title\n")) << game.Err.str();
  EXPECT_EQ(game.Scene.Find("TitleName")->GetComponent<engine::UiText>()->Font, nullptr);
  EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, "Title font not found: NoSuchFont.ttf"));
  EXPECT_EQ(Screens(game), Json::array({"title"}));
}

}  // namespace
