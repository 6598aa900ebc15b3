// The screens' components on their own: HUD messages, relays, the information panel, the
// alert and no-ads flow, the ad hooks, the puzzle menu and the diagnostics overlay.
#include <gtest/gtest.h>

#include <regex>

#include "engine/core/application.h"
#include "engine/ui/scroll_pager.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_text.h"
#include "game_test_support.h"
#include "src/diagnostics/metrics_controller.h"
#include "src/puzzles/puzzles_menu_creator.h"
#include "src/scene/screens/theme.h"
#include "src/scene/ui_scene.h"
#include "src/ui/ads_controller.h"
#include "src/ui/input_relays.h"
#include "src/ui/ui_view_controller.h"

namespace {

using namespace game_test;
using Checkers::GameMode;

class UiScreensComponentsTest : public ::testing::Test {
 protected:
  AssetRoot _assets;
  ResourceRoot _root{_assets};
  std::shared_ptr<engine::SettingsStore> _store = MemoryStore();
  engine::LogCapture _log;
};

TEST_F(UiScreensComponentsTest, ResultMessagesNameTheSidesByModeAndOpenTheWinPanel) {
  struct Case {
    GameMode Mode;
    const char* UserWin;
    const char* EnemyWin;
    const char* PlayerNoMoves;
    const char* EnemyNoMoves;
  };
  const Case cases[] = {
      {GameMode::PlayerVsAI, "You Win", "AI  Win", "AI Win! You have no available moves!",
       "You Win!  AI have no available moves!"},
      {GameMode::PlayerVsPlayer, "Player 1 Win", "Player 2  Win",
       "Player 2 Win! Player 1 have no available moves!",
       "Player 1 Win!  Player 2 have no available moves!"},
      {GameMode::Puzzle, "Player 1 Win", "Player 2  Win",
       "Player 2 Win! Player 1 have no available moves!",
       "Player 1 Win!  Player 2 have no available moves!"},
  };
  Game game(_store);
  auto* hud = Checkers::UiViewController::Instance();
  for (const Case& c : cases) {
    game.Controller().ChooseMode(c.Mode);
    const std::pair<void (Checkers::UiViewController::*)(), const char*> messages[] = {
        {&Checkers::UiViewController::ShowUserWinMessage, c.UserWin},
        {&Checkers::UiViewController::ShowAIWinMessage, c.EnemyWin},
        {&Checkers::UiViewController::ShowPlayerNoMovesMessage, c.PlayerNoMoves},
        {&Checkers::UiViewController::ShowAINoMovesMessage, c.EnemyNoMoves},
    };
    for (const auto& [show, text] : messages) {
      hud->ResetUIView();
      ASSERT_FALSE(hud->WinPanel->IsOpen());
      (hud->*show)();
      EXPECT_EQ(hud->WinMessageText->Value, text);
      EXPECT_TRUE(hud->WinPanel->IsOpen());
    }
    hud->UpdateUserNames();
    EXPECT_EQ(hud->PlayerNameTextMesh->Text, c.Mode == GameMode::PlayerVsAI ? "You" : "Player 1");
    EXPECT_EQ(hud->EnemyNameTextMesh->Text, c.Mode == GameMode::PlayerVsAI ? "AI" : "Player 2");
  }
  hud->UpdateGameScore(7, 11);
  EXPECT_EQ(hud->PlayerScoreTextMesh->Text, "7");
  EXPECT_EQ(hud->EnemyScoreTextMesh->Text, "11");
}

TEST_F(UiScreensComponentsTest, AGameResultAsksForAnInterstitialWhichAppearsOnlyWhenOneIsLoaded) {
  Game game(_store);
  EXPECT_TRUE(_log.Contains(engine::LogLevel::Info, "Banner is Showing"));
  engine::LocalAdMediation& ads = game.Root.Ui()->Ads();
  EXPECT_TRUE(ads.BannerShown());
  EXPECT_TRUE(ads.TabletBanner());
  auto* hud = Checkers::UiViewController::Instance();

  ads.SetInterstitialLoaded(false);
  hud->ShowGameResultAction(Checkers::GameResult::Lose);
  EXPECT_FALSE(ads.InterstitialShown()) << "nothing loaded, nothing shown";
  EXPECT_EQ(hud->WinMessageText->Value, "AI  Win");
  game.Wait(20);
  EXPECT_FALSE(ads.InterstitialShown()) << "and nothing retried later";

  hud->ResetUIView();
  ads.SetInterstitialLoaded(true);
  EXPECT_TRUE(_log.Contains(engine::LogLevel::Info, "Interstitial Video Is Ready"));
  hud->ShowGameResultAction(Checkers::GameResult::None);
  game.Wait(hud->InterstitialDelay + 0.1);
  EXPECT_TRUE(ads.InterstitialShown());
  EXPECT_TRUE(_log.Contains(engine::LogLevel::Info, "Interstitial Video Is Opened"));
  EXPECT_FALSE(hud->WinPanel->IsOpen()) << "no result, no message";
  EXPECT_FALSE(engine::UiInput::ClickByName(game.Scene, "MenuButton")) << "the ad covers the game";

  _log.Clear();
  ads.ReloadSeconds = 5.0;
  ASSERT_TRUE(game.Run("click AdCloseButton\n")) << game.Err.str();
  EXPECT_FALSE(ads.InterstitialShown());
  EXPECT_TRUE(_log.Contains(engine::LogLevel::Info, "Interstitial Video Is End"));
  EXPECT_TRUE(_log.Contains(engine::LogLevel::Info, "Interstitial Video Is Close"));
  EXPECT_FALSE(ads.IsLoaded(engine::AdMediation::Interstitial));
  game.Wait(ads.ReloadSeconds + 0.5);
  EXPECT_TRUE(ads.IsLoaded(engine::AdMediation::Interstitial));
}

TEST_F(UiScreensComponentsTest,
       TheResultIsShownFirstAndTheInterstitialOnlyAfterItsPauseUnlessANewGameBegins) {
  Game game(_store);
  engine::LocalAdMediation& ads = game.Root.Ui()->Ads();
  ads.SetInterstitialLoaded(true);
  auto* hud = Checkers::UiViewController::Instance();
  EXPECT_FLOAT_EQ(hud->InterstitialDelay, 1.5f) << "from the screens' settings";
  hud->ShowGameResultAction(Checkers::GameResult::Won);
  EXPECT_TRUE(hud->WinPanel->IsOpen());
  EXPECT_FALSE(ads.InterstitialShown()) << "the final position and the result come first";
  game.Wait(1.4);
  EXPECT_FALSE(ads.InterstitialShown());
  game.Wait(0.2);
  EXPECT_TRUE(ads.InterstitialShown());

  ASSERT_TRUE(game.Run("click AdCloseButton\n")) << game.Err.str();
  ads.SetInterstitialLoaded(true);
  hud->ShowGameResultAction(Checkers::GameResult::Lose);
  ASSERT_TRUE(game.Run("wait 0.5\nmode ai\ncolor white\nwait 2\n")) << game.Err.str();
  EXPECT_FALSE(ads.InterstitialShown()) << "the ad went with the result it was to follow";
}

TEST_F(UiScreensComponentsTest, TheApplicationKeyIsPassedToTheServiceButNeverLogged) {
  const std::string key = "0123456789abcdef0123456789abcdef0123456789abcdef";
  _assets.Write("config/ui.json", R"({"MediationAppKey": ")" + key + R"(", "StorePageUrl": ""})");
  Game game(_store);
  Checkers::UiViewController::Instance()->LikeUs("ignored");
  for (const engine::LogEntry& entry : _log.Entries())
    EXPECT_EQ(entry.Message.find(key), std::string::npos);
  EXPECT_TRUE(_log.Contains(engine::LogLevel::Warning, "The store page address is not set."));
  EXPECT_TRUE(game.Root.Ui()->Ads().Initialized());
  EXPECT_EQ(game.Scene.Find("RateButton"), nullptr) << "no store page, nothing to rate";
}

TEST_F(UiScreensComponentsTest, AMalformedSettingsFileIsLoggedWithoutAnyOfItsValues) {
  const std::string key = "MARKER-0123456789abcdef0123456789abcdef";
  const std::string broken[] = {
      R"({"MediationAppKey": ")" + key + R"(" "StorePageUrl": ""})",
      R"({"MediationAppKey": ")" + key,
      R"({"MediationAppKey": ")" + key + R"(", "StorePageUrl": ")" + key + "\x01\"}",
      R"({"StorePageUrl": ")" + key + R"(", "MetricsOnAtStart": )" + key + "}",
  };
  for (const std::string& text : broken) {
    SCOPED_TRACE(text);
    _log.Clear();
    _assets.Write("config/ui.json", text);
    Game game(_store);
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, "config/ui.json cannot be read"));
    for (const engine::LogEntry& entry : _log.Entries()) {
      EXPECT_EQ(entry.Message.find("MARKER"), std::string::npos) << entry.Message;
    }
  }
}

TEST_F(UiScreensComponentsTest, TheShippedThemeHoldsTheBuiltInLook) {
  const Checkers::UiTheme shipped = Checkers::UiTheme::Load();
  EXPECT_FALSE(_log.Contains(engine::LogLevel::Error, "theme.json"));
  EXPECT_EQ(engine::ToJson(shipped), engine::ToJson(Checkers::UiTheme{}));
}

TEST_F(UiScreensComponentsTest,
       TheThemeFileSetsTheLookAndAMissingOrBadOneIsLoggedAndLeavesTheDefaults) {
  auto fill = [](Game& game, const char* name) {
    return game.Scene.Find(name)->GetComponent<engine::UiImage>()->Color;
  };
  const Checkers::UiTheme defaults;
  {
    _assets.Write("config/theme.json",
                  R"({"Primary": {"r": 0.9, "g": 0.1, "b": 0.1, "a": 1}, "LabelSize": 60})");
    Game game(_store);
    EXPECT_EQ(fill(game, "PlayComputerButton"), (engine::Color{0.9f, 0.1f, 0.1f, 1.0f}));
    EXPECT_EQ(game.Scene.Find("PlayComputerButtonLabel")->GetComponent<engine::UiText>()->FontSize,
              60.0f);
    EXPECT_EQ(fill(game, "MainMenuCard"), defaults.Card)
        << "what the file leaves out keeps its default";
  }
  const std::pair<const char*, const char*> broken[] = {
      {R"({"Primary": {"r": 0.9)", "config/theme.json cannot be read"},
      {R"({"LabelSize": "large"})", "config/theme.json cannot be read"},
      {nullptr, "theme.json cannot be read"},
  };
  for (const auto& [text, logged] : broken) {
    SCOPED_TRACE(text ? text : "missing");
    _log.Clear();
    if (text) {
      _assets.Write("config/theme.json", text);
    } else {
      _assets.Remove("config/theme.json");
    }
    Game game(_store);
    EXPECT_TRUE(_log.Contains(engine::LogLevel::Error, logged));
    EXPECT_EQ(fill(game, "PlayComputerButton"), defaults.Primary);
  }
}

TEST_F(UiScreensComponentsTest, TheRateButtonOpensTheStorePageOfTheSettings) {
  _assets.Write("config/ui.json", R"({"StorePageUrl": "https://example.org/checkers"})");
  struct Recorder : engine::PlatformServices {
    std::vector<std::string> Opened;
    bool OpenUrl(const std::string& url) override {
      Opened.push_back(url);
      return true;
    }
  } platform;
  engine::Application::SetServices(&platform);
  Game game(_store);
  ASSERT_TRUE(game.Run("click RateButton\n")) << game.Err.str();
  engine::Application::SetServices(nullptr);
  EXPECT_EQ(platform.Opened, std::vector<std::string>{"https://example.org/checkers"});
}

TEST_F(UiScreensComponentsTest, OnlyAnHttpsStorePageAddressIsOpened) {
  struct Recorder : engine::PlatformServices {
    std::vector<std::string> Opened;
    bool OpenUrl(const std::string& url) override {
      Opened.push_back(url);
      return true;
    }
  } platform;
  const std::pair<std::string, bool> addresses[] = {
      {"https://example.org/checkers", true},
      {"HTTPS://example.org/checkers", true},
      {"http://example.org/checkers", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"/usr/bin/xterm", false},
      {"https://", false},
      {" https://example.org", false},
  };
  engine::Application::SetServices(&platform);
  Game game(_store);
  auto* hud = Checkers::UiViewController::Instance();
  for (const auto& [address, opens] : addresses) {
    SCOPED_TRACE(address);
    platform.Opened.clear();
    _log.Clear();
    hud->StorePageUrl = address;
    hud->LikeUs("");
    EXPECT_EQ(platform.Opened.size(), opens ? 1u : 0u);
    EXPECT_EQ(_log.Contains(engine::LogLevel::Warning, "not an https: address"), !opens);
  }
  engine::Application::SetServices(nullptr);
}

TEST_F(UiScreensComponentsTest, TheNoAdsInfoShowsAnAlertAndRaisesItsActionOnlyAfterTheDelay) {
  Game game(_store);
  auto* hud = Checkers::UiViewController::Instance();
  int raised = 0;
  hud->ShowNoAdsAction.AddListener([&raised] { ++raised; });
  hud->ShowNoAdsInfoPopUp();
  engine::GameObject* alert = game.Scene.Find("AlertPopUpMessage");
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->GetComponent<engine::UiText>()->Value,
            "After watching rewarded video Ads will be disappear for one game session. Video start "
            "from 3 seconds.");
  game.Wait(2.9);
  EXPECT_EQ(raised, 0);
  game.Wait(0.2);
  EXPECT_EQ(raised, 1);
  hud->NoAdsRewardedClicked();
  EXPECT_EQ(raised, 2) << "the reward button raises it at once";
  const std::string fractional = Checkers::UiViewController::NoAdsInfoText(2.5f);
  EXPECT_TRUE(fractional.ends_with(" Video start from 2.5 seconds.")) << fractional;

  ASSERT_TRUE(game.Run("click AlertOkButton\nwait 0.1\n")) << game.Err.str();
  EXPECT_EQ(game.Scene.Find("AlertPopUpMessage"), nullptr);
}

TEST_F(UiScreensComponentsTest, RelaysRaiseTheirArgumentAndASwitchedOffToggleSaysNothing) {
  engine::Scene scene;
  engine::GameObject* object = scene.CreateObject("Relays");
  auto* mode = object->AddComponent<Checkers::ButtonModeEvent>();
  auto* color = object->AddComponent<Checkers::ToggleColorEvent>();
  auto* sound = object->AddComponent<Checkers::AudioEvent>();
  mode->ModeType = GameMode::Puzzle;
  color->ColorType = Checkers::UserColor::Black;
  sound->AudioType = AudioController::AudioType::Random;
  std::vector<std::string> seen;
  mode->Event.AddListener(
      [&](GameMode m) { seen.push_back("mode " + std::to_string(static_cast<int>(m))); });
  color->Event.AddListener([&](Checkers::UserColor c) {
    seen.push_back("color " + std::to_string(static_cast<int>(c)));
  });
  sound->Event.AddListener([&](AudioController::AudioType t) {
    seen.push_back("sound " + std::to_string(static_cast<int>(t)));
  });
  mode->OnEvent();
  color->OnEvent(false);
  color->OnEvent(true);
  sound->OnEvent();
  EXPECT_EQ(seen, (std::vector<std::string>{"mode 2", "color 1", "sound 4"}));
}

TEST_F(UiScreensComponentsTest, TheInformationPanelShowsTheRuleSetsTextOrNothing) {
  Game game(_store);
  Checkers::CheckersRulePtr rule = game.Rules().GetRule();
  auto* hud = Checkers::UiViewController::Instance();
  hud->ShowInfoPanel();
  auto* text = game.Scene.Find("InfoText")->GetComponent<engine::UiText>();
  EXPECT_EQ(text->Value, rule->Info);
  EXPECT_FALSE(text->Value.empty());
  hud->InfoPanel->Close();
  rule->Info.clear();
  hud->ShowInfoPanel();
  EXPECT_EQ(text->Value, "");
}

// A puzzle file of `count` puzzles with ids 10, 20, ..., the first `open` of them open.
void LoadPuzzles(Checkers::PuzzleController& puzzles, int count, int open) {
  puzzles.Data.Puzzles.clear();
  for (int i = 0; i < count; ++i) puzzles.Data.Puzzles.push_back({10 * (i + 1), 1, {"c3"}, {"b2"}});
  puzzles.OpenedPuzzlesAtStartAmount = open;
  puzzles.InitProgresses();
}

TEST_F(UiScreensComponentsTest, ThePuzzleMenuMakesAPageOfTwentyFiveButtonsAndAnIndicatorPerPage) {
  Game game(_store);
  auto* menu = Checkers::PuzzlesMenuCreator::Instance();
  struct Case {
    int Puzzles, Pages, RowsOnLastPage, ButtonsInLastRow;
  };
  for (const Case& c : {Case{26, 2, 1, 1}, Case{25, 1, 5, 5}, Case{0, 0, 0, 0}, Case{7, 1, 2, 2}}) {
    SCOPED_TRACE(c.Puzzles);
    LoadPuzzles(game.Puzzles(), c.Puzzles, 3);
    menu->Create();
    menu->Create();  // a rebuild replaces the menu whole
    ASSERT_EQ(menu->MenuHolder->Children().size(), static_cast<std::size_t>(c.Pages));
    EXPECT_EQ(menu->PagesContainer->Toggles().size(), static_cast<std::size_t>(c.Pages));
    EXPECT_EQ(menu->Items.size(), static_cast<std::size_t>(c.Puzzles));
    if (c.Pages == 0) continue;
    engine::GameObject* lastPage = menu->MenuHolder->Children().back()->Children().front();
    ASSERT_EQ(lastPage->Children().size(), static_cast<std::size_t>(c.RowsOnLastPage));
    EXPECT_EQ(lastPage->Children().back()->Children().size(),
              static_cast<std::size_t>(c.ButtonsInLastRow));
    const Checkers::PuzzleItem* last = menu->Items.back();
    EXPECT_EQ(last->Object().Name, "PuzzleItem: " + std::to_string(c.Puzzles));
    EXPECT_EQ(last->IdText->Value, std::to_string(c.Puzzles)) << "numbered by position, not id";
    EXPECT_EQ(last->ElementId, 10 * c.Puzzles);
  }
  // The pager sees the pages, and its buttons page through them.
  LoadPuzzles(game.Puzzles(), 26, 3);
  ASSERT_TRUE(game.Run("click PuzzlesButton\nclick NextPageButton\nwait 0.5\n")) << game.Err.str();
  auto* pager = game.Scene.Find("PuzzlePages")->GetComponent<engine::ScrollPager>();
  EXPECT_EQ(pager->PageCount(), 2);
  EXPECT_EQ(pager->CurrentPage(), 1);
  EXPECT_TRUE(game.Scene.Find("PageIndicator 2")->GetComponent<engine::Toggle>()->IsOn());
  ASSERT_TRUE(game.Run("click PageIndicator 1\nwait 0.5\n")) << game.Err.str();
  EXPECT_EQ(pager->CurrentPage(), 0);
}

TEST_F(UiScreensComponentsTest, EachStatusShowsItsSpriteTextColourAndWhetherTheButtonActs) {
  Game game(_store);
  auto* menu = Checkers::PuzzlesMenuCreator::Instance();
  LoadPuzzles(game.Puzzles(), 3, 1);
  menu->Create();
  Checkers::PuzzleItem* item = menu->Items[0];
  const engine::Color available = menu->AvailableTextColor.ToColor();
  const engine::Color locked = menu->NotAvailableTextColor.ToColor();
  using Checkers::PuzzleStatus;
  struct Case {
    std::optional<PuzzleStatus> Status;
    std::shared_ptr<engine::Sprite> Sprite;
    engine::Color Text;
    bool Acts;
  };
  const Case cases[] = {
      {std::nullopt, menu->DefaultSprite, locked, false},
      {PuzzleStatus::NonAvailable, menu->DefaultSprite, locked, false},
      {PuzzleStatus::Available, menu->DefaultSprite, available, true},
      {PuzzleStatus::Passed, menu->PassedSprite, available, true},
      {PuzzleStatus::PassedWell, menu->PassedWellSprite, available, true},
  };
  for (const Case& c : cases) {
    const Checkers::PuzzleResult result(10, c.Status.value_or(PuzzleStatus::NonAvailable));
    menu->UpdatePuzzleItemStatus(10, c.Status ? &result : nullptr);
    EXPECT_EQ(item->StatusImage->Sprite, c.Sprite);
    EXPECT_EQ(item->IdText->Color, c.Text);
    EXPECT_EQ(item->PuzzleActionButton->Interactable, c.Acts);
  }
  EXPECT_NE(menu->PassedSprite, nullptr) << "the status sprites ship with the game";
  menu->UpdatePuzzleItemStatus(999, nullptr);  // no such button: nothing changes
  EXPECT_TRUE(item->PuzzleActionButton->Interactable);
  // A puzzle added after the progress was stored has no entry and shows locked.
  game.Puzzles().Data.Puzzles.push_back({99, 1, {"c3"}, {"b2"}});
  menu->Create();
  EXPECT_FALSE(menu->Items.back()->PuzzleActionButton->Interactable);
  EXPECT_TRUE(menu->Items.front()->PuzzleActionButton->Interactable)
      << "rebuilt buttons follow the progress";
}

class MetricsTest : public ::testing::Test {
 protected:
  MetricsTest() {
    engine::GameObject* object = scene.CreateObject("Metrics");
    metrics = object->AddComponent<MetricsController>();
    for (engine::UiText** text :
         {&metrics->FpsText, &metrics->MomentalFpsText, &metrics->AverageFpsText,
          &metrics->MinMaxFpsText, &metrics->BadFramesText, &metrics->MemoryText}) {
      *text = scene.CreateObject("Text")->AddComponent<engine::UiText>();
    }
    metrics->MetricsContainer = scene.CreateObject("Overlay");
    scene.Step(1.0 / 60.0);
  }
  engine::Scene scene;
  MetricsController* metrics;
};

TEST_F(MetricsTest, SlowFramesCountInTheLastBucketTheyReach) {
  struct Case {
    float Seconds;
    std::map<int, int> Buckets;
  };
  const Case cases[] = {
      {0.0494f, {{50, 0}, {100, 0}, {250, 0}, {500, 0}}},
      {0.0496f, {{50, 1}, {100, 0}, {250, 0}, {500, 0}}},
      {0.100f, {{50, 0}, {100, 1}, {250, 0}, {500, 0}}},
      {0.2499f, {{50, 0}, {100, 0}, {250, 1}, {500, 0}}},
      {0.75f, {{50, 0}, {100, 0}, {250, 0}, {500, 1}}},
  };
  for (const Case& c : cases) {
    metrics->Reset();
    metrics->CalculateBadFrames(c.Seconds);
    EXPECT_EQ(metrics->BadFrames(), c.Buckets) << c.Seconds;
  }
  EXPECT_EQ(metrics->BadFramesText->Value,
            "BF50 ms count: 0\nBF100 ms count: 0\nBF250 ms count: 0\nBF500 ms count: 1\n");
}

TEST_F(MetricsTest, RatesAreColouredByTheirValue) {
  EXPECT_EQ(MetricsController::GetStringColor(35.0f), "<color=\"yellow\">35</color>");
  EXPECT_EQ(MetricsController::GetStringColor(29.6f), "<color=\"red\">30</color>");
  EXPECT_EQ(MetricsController::GetStringColor(40.0f), "<color=\"white\">40</color>");
  EXPECT_EQ(MetricsController::GetStringColor(30.0f), "<color=\"yellow\">30</color>");
}

TEST_F(MetricsTest, OnlyWhileOnItMeasuresAndEachWindowStartsFromTheFrameThatClosedTheLast) {
  scene.Step(0.02);
  EXPECT_EQ(metrics->MomentalFpsText->Value, "") << "off: nothing measured";
  metrics->ActivateMetrics(true);
  EXPECT_TRUE(metrics->MetricsContainer->ActiveSelf());
  metrics->Measure(0.02f, 1.0f);  // 50 per second
  EXPECT_EQ(metrics->MomentalFpsText->Value, "Momental: <color=\"white\">50</color> FPS");
  for (int i = 0; i < 30; ++i) metrics->Measure(0.03125f, 1.0f);  // 32 per second
  // Half a second of 32 per second after one frame of 50: (50 + 15 x 32) / 16, truncated.
  EXPECT_EQ(metrics->FpsText->Value, "<color=\"yellow\">33</color> FPS");
  for (int i = 0; i < 40 && metrics->AverageFpsText->Value.empty(); ++i)
    metrics->Measure(0.03125f, 1.0f);
  EXPECT_TRUE(
      std::regex_match(metrics->AverageFpsText->Value,
                       std::regex(R"re(Average: <color="(white|yellow)">3[23]</color> FPS)re")))
      << metrics->AverageFpsText->Value;
  for (int i = 0; i < 200 && metrics->MinMaxFpsText->Value.empty(); ++i)
    metrics->Measure(0.025f, 1.0f);
  EXPECT_EQ(metrics->MinMaxFpsText->Value,
            "Min <color=\"yellow\">32</color> FPS Max <color=\"white\">50</color> FPS");
  // The next window starts at the closing frame's 40 per second.
  const std::string closed = metrics->MinMaxFpsText->Value;
  for (int i = 0; i < 400 && metrics->MinMaxFpsText->Value == closed; ++i)
    metrics->Measure(0.025f, 1.0f);
  EXPECT_EQ(metrics->MinMaxFpsText->Value,
            "Min <color=\"white\">40</color> FPS Max <color=\"white\">40</color> FPS");
  EXPECT_TRUE(
      std::regex_match(metrics->MemoryText->Value, std::regex(R"(Memory:[0-9.e+]+/[0-9]+ MB)")))
      << metrics->MemoryText->Value;
  metrics->ActivateMetrics(false);
  EXPECT_FALSE(metrics->MetricsContainer->ActiveSelf());
}

TEST_F(MetricsTest, ItMeasuresTheFramesTheScreenShowsNotTicksThatChangedNothing) {
  bool show = false;
  scene.SetRenderer([&] {
    if (show) scene.FramePresented();
  });
  metrics->ActivateMetrics(true);
  show = true;
  scene.Step(0.02);
  show = false;
  for (int i = 0; i < 4; ++i) scene.Step(0.02);  // the picture stays as it was
  EXPECT_EQ(metrics->MomentalFpsText->Value, "") << "one frame shown: no duration yet";
  show = true;
  scene.Step(0.02);  // shown 0.1 s after the first
  show = false;
  scene.Step(0.02);
  EXPECT_EQ(metrics->MomentalFpsText->Value, "Momental: <color=\"red\">10</color> FPS");
  scene.SetRenderer(nullptr);
}

TEST_F(MetricsTest, TheKeySwitchesTheOverlay) {
  engine::Input::KeyDown(metrics->ToggleKey);
  scene.Step(1.0 / 60.0);
  engine::Input::KeyUp(metrics->ToggleKey);
  EXPECT_TRUE(metrics->IsFpsActive);
  engine::Input::Reset();
}

}  // namespace
