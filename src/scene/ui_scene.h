#pragma once
// The game's screens as an editor would lay them out: one canvas with the HUD, the main menu
// (with the mode buttons and the player's settings), the title screen, the colour chooser, the
// rules menu and its information panel, the puzzle menu, the win panel, the alert template and
// the diagnostics overlay, and the question before Replay discards a game; the names and scores
// beside the board as 3D text; the local ad service. Each screen is built in its own file under
// screens/, in the look of the theme. Every control is a named scene object, so scripts and tests
// click them by name, and every one plays the click sound.
#include <memory>

#include "engine/ads/local_ad_mediation.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "src/scene/screens/screen_kit.h"
#include "src/ui/player_preferences.h"

class MetricsController;

namespace Checkers {

class ChooseColorPopup;
class GamePopup;
class InfoPopup;
class MenuPopup;
class ModePopup;
class PuzzlesMenuCreator;
class RulesPopup;
class ScreenFlow;
class TitlePopup;
class WinPopup;

// Settings of the screens, read from assets/config/ui.json; secrets stay out of the log.
struct UiSettings {
  std::string MediationAppKey;  // also taken from CHECKERS_MEDIATION_APP_KEY
  std::string AdNetworkAppKey;
  std::string StorePageUrl;
  double InterstitialReloadSeconds = 90.0;
  double InterstitialDelaySeconds = 1.5;  // after the result message
  bool MetricsOnAtStart = false;

  static UiSettings Load();
};

class UiScene {
 public:
  // Builds the screens into `scene` while it loads, before the start-up component; the undo
  // control is the scene's undo button, placed on the HUD here.
  UiScene(engine::Scene& scene, engine::Button* undoButton, const UiTheme& theme);
  ~UiScene();
  UiScene(const UiScene&) = delete;
  UiScene& operator=(const UiScene&) = delete;

  MenuPopup* Menu() const { return _menu; }
  ModePopup* Modes() const { return _modes; }
  ChooseColorPopup* ColorPopup() const { return _color; }
  RulesPopup* Rules() const { return _rules; }
  InfoPopup* Info() const { return _info; }
  GamePopup* MoveList() const { return _moveList; }
  WinPopup* Win() const { return _win; }
  TitlePopup* Title() const { return _title; }
  GamePopup* Puzzles() const { return _puzzles; }
  PuzzlesMenuCreator* PuzzleMenu() const { return _puzzleMenu; }
  MetricsController* Metrics() const { return _metrics; }
  engine::LocalAdMediation& Ads() { return _ads; }
  const PlayerPreferences& Preferences() const { return _preferences; }

  ScreenFlow* Flow() const { return _flow; }

  // The title screen in the main menu's place, for a player opening the game; a game started at
  // launch or by a script goes without it.
  void ShowTitle();

  // The player's settings, stored at once.
  void SetComputerLevel(Difficulty level);
  void SetSoundOn(bool on);

 private:
  struct Widgets;

  void BuildHud(engine::GameObject* canvas, engine::Button* undoButton);
  void BuildMenu(engine::GameObject* canvas);
  void BuildColorPopup(engine::GameObject* canvas);
  void BuildRules(engine::GameObject* canvas);
  void BuildInfo(engine::GameObject* canvas);
  void BuildMoveList(engine::GameObject* canvas);
  void BuildWin(engine::GameObject* canvas);
  void BuildTitle(engine::GameObject* canvas);
  void BuildPuzzles(engine::GameObject* canvas);
  void BuildReplayConfirm(engine::GameObject* canvas);
  void BuildMetrics(engine::GameObject* canvas);
  void BuildScoreMeshes();
  engine::UiImage* AvailabilityImage(engine::Button* button);
  void RegisterAlertTemplate();
  void WireGame();

  void OpenPuzzleMenu();
  void OpenMoveList();
  void RefreshMenu();
  void RefreshRules();
  void RefreshWin();
  void ApplySound();

  engine::Scene& _scene;
  ScreenKit _kit;
  UiSettings _settings;
  PlayerPreferences _preferences;
  engine::LocalAdMediation _ads;
  std::unique_ptr<Widgets> _w;
  MenuPopup* _menu = nullptr;
  ModePopup* _modes = nullptr;
  ChooseColorPopup* _color = nullptr;
  RulesPopup* _rules = nullptr;
  InfoPopup* _info = nullptr;
  GamePopup* _moveList = nullptr;
  WinPopup* _win = nullptr;
  TitlePopup* _title = nullptr;
  GamePopup* _puzzles = nullptr;
  PuzzlesMenuCreator* _puzzleMenu = nullptr;
  MetricsController* _metrics = nullptr;
  ScreenFlow* _flow = nullptr;
};

}  // namespace Checkers
