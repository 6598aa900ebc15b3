#include "src/scene/ui_scene.h"

#include <cstdlib>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/storage/json_record.h"
#include "engine/storage/resources.h"
#include "engine/storage/templates.h"
#include "engine/ui/canvas.h"
#include "src/board_view/camera_controller.h"
#include "src/diagnostics/metrics_controller.h"
#include "src/game/game_controller.h"
#include "src/game/game_rules_controller.h"
#include "src/scene/screens/screen_arrangement.h"
#include "src/scene/screens/screen_kit.h"
#include "src/scene/screens/ui_scene_widgets.h"
#include "src/ui/ads_controller.h"
#include "src/ui/alert_pop_up_controller.h"
#include "src/ui/choose_color_popup.h"
#include "src/ui/game_popup.h"
#include "src/ui/info_popup.h"
#include "src/ui/menu_popup.h"
#include "src/ui/screen_flow.h"
#include "src/ui/ui_view_controller.h"

namespace Checkers {

ENGINE_JSON_RECORD(UiSettings, MediationAppKey, AdNetworkAppKey, StorePageUrl,
                   InterstitialReloadSeconds, InterstitialDelaySeconds, MetricsOnAtStart)

UiSettings UiSettings::Load() {
  UiSettings settings;
  std::optional<std::string> text = engine::Resources::LoadFile("config/ui.json");
  std::string error;
  if (text && !engine::ReadJsonInto(*text, settings, &error)) {
    engine::Log::Error("config/ui.json cannot be read (" + error + "); defaults are used.");
  }
  if (const char* key = std::getenv("CHECKERS_MEDIATION_APP_KEY"); key && *key)
    settings.MediationAppKey = key;
  return settings;
}

UiScene::UiScene(engine::Scene& scene, engine::Button* undoButton, const UiTheme& theme)
    : _scene(scene),
      _kit(scene, theme),
      _settings(UiSettings::Load()),
      _preferences(PlayerPreferences::Load()),
      _ads(scene),
      _w(std::make_unique<Widgets>()) {
  _ads.ReloadSeconds = _settings.InterstitialReloadSeconds;

  engine::GameObject* canvasObject = _scene.CreateObject("Canvas");
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  ScreenArrangement::Configure(*canvas);
  _flow = canvasObject->AddComponent<ScreenFlow>();
  // The sound sources of the scene exist by the first frame.
  canvasObject->AddComponent<Hook>()->Started = [this] {
    ApplySound();
    RefreshMenu();
    // The camera button names the view it switches to.
    if (auto* camera = _scene.FindObjectOfType<CameraController>()) {
      camera->PerspectiverCameraEvent.AddListener([this] { _w->CameraLabel->Value = "Top view"; });
      camera->NonPerspectiveCameraEvent.AddListener([this] { _w->CameraLabel->Value = "3D view"; });
    }
  };

  BuildScoreMeshes();
  BuildHud(canvasObject, undoButton);
  // Part of the game's view: every menu and panel opens over it.
  BuildMetrics(canvasObject);
  // Later screens lie on top: the rules menu opens over the main menu, its information over it.
  BuildWin(canvasObject);
  BuildMenu(canvasObject);
  BuildColorPopup(canvasObject);
  BuildPuzzles(canvasObject);
  BuildRules(canvasObject);
  BuildInfo(canvasObject);
  BuildMoveList(canvasObject);
  BuildReplayConfirm(canvasObject);
  BuildTitle(canvasObject);
  RegisterAlertTemplate();
  WireGame();
}

UiScene::~UiScene() { engine::Templates::Unregister(AlertPopUpController::TemplateName); }

void UiScene::WireGame() {
  GameController* game = _scene.FindObjectOfType<GameController>();
  UiViewController* hud = _scene.FindObjectOfType<UiViewController>();
  AdsController* ads = _scene.FindObjectOfType<AdsController>();
  _flow->Menu = _menu;
  _flow->WinPanel = _win;
  _flow->MenuOpened.AddListener([this] { RefreshMenu(); });
  hud->ChooseColorPanel = _color;
  hud->ChooseModePanel = _modes;
  hud->StorePageUrl = _settings.StorePageUrl;
  hud->InterstitialDelay = static_cast<float>(_settings.InterstitialDelaySeconds);

  ads->Service = &_ads;
  ads->SetAppKeys(_settings.MediationAppKey, _settings.AdNetworkAppKey);
  _ads.InterstitialReady.AddListener([ads] { ads->InterstitialAdReadyEvent(); });
  _ads.InterstitialOpened.AddListener([ads] { ads->InterstitialAdOpenedEvent(); });
  _ads.InterstitialClicked.AddListener([ads] { ads->InterstitialAdClickedEvent(); });
  _ads.InterstitialShowSucceeded.AddListener([ads] { ads->InterstitialAdShowSucceededEvent(); });
  _ads.InterstitialClosed.AddListener([ads] { ads->InterstitialAdClosedEvent(); });

  game->StartNewGameEvent.AddListener([this, hud] {
    if (const CorePtr& core = GameController::Instance()->CoreInstance) {
      core->CurrentDifficult = _preferences.ComputerLevel;
    }
    hud->OnGameStarted();
    RefreshWin();
  });
  GameRulesController* rules = _scene.FindObjectOfType<GameRulesController>();
  rules->SetRuleEvent.AddListener([this](const CheckersRulePtr&) { RefreshRules(); });

  // Nothing to replay before the first game.
  hud->ReplayImage->Enabled(false);
  _menu->Open();
  _color->Close();
  _rules->Close();
  _info->Close();
  _moveList->Close();
  _win->Close();
  _puzzles->Close();
}

void UiScene::ApplySound() {
  for (engine::AudioSource* source : _scene.FindObjectsOfType<engine::AudioSource>())
    source->Mute = !_preferences.SoundOn;
}

void UiScene::SetComputerLevel(Difficulty level) {
  _preferences.ComputerLevel = level;
  _preferences.Save();
  RefreshMenu();
}

void UiScene::SetSoundOn(bool on) {
  _preferences.SoundOn = on;
  _preferences.Save();
  ApplySound();
  RefreshMenu();
}

}  // namespace Checkers
