#include "src/scene/game_scene.h"

#include <initializer_list>

#include "engine/render/texture_library.h"
#include "engine/storage/resources.h"
#include "src/board_view/board_controller.h"
#include "src/board_view/camera_controller.h"
#include "src/game/computer_search.h"
#include "src/game/config_loader.h"
#include "src/game/core_services.h"
#include "src/game/coroutine_helper.h"
#include "src/game/data_config.h"
#include "src/game/game_controller.h"
#include "src/game/game_record.h"
#include "src/game/game_rules_controller.h"
#include "src/game/hint_controller.h"
#include "src/game/initializer.h"
#include "src/game/undo_performer.h"
#include "src/puzzles/puzzle_controller.h"
#include "src/scene/board_scene.h"
#include "src/scene/scene_settings.h"
#include "src/scene/screens/theme.h"
#include "src/scene/ui_scene.h"
#include "src/ui/ads_controller.h"
#include "src/ui/audio_controller.h"
#include "src/ui/menu_popup.h"
#include "src/ui/ui_view_controller.h"

namespace Checkers {

void GameScene::SoundRelay::PlayOneShotAudio(AudioType type) {
  AudioController::PlayOneShot(static_cast<AudioController::AudioType>(static_cast<int>(type)));
}

std::vector<std::string> GameScene::FirstFrameImages(bool title) {
  std::vector<std::string> paths;
  const auto add = [&paths](std::initializer_list<const char*> names) {
    for (const char* name : names) paths.push_back(engine::TextureLibrary::PathOf(name));
  };
  // The title hides the board: its layers come first, and the board's after them are ready
  // for the screen that follows.
  if (title) add({"ui_glow", "ui_vignette", "ui_piece"});
  // The board's pictures are read where the board scene reads them.
  for (const char* board : {"board_frame.png", "board.png", "piece_shadow.png"}) {
    paths.push_back(engine::Resources::Root() + "/textures/" + board);
  }
  add({"ui_plate", "icon_menu", "icon_hint", "rule_american", "icon_undo", "icon_replay",
       "icon_camera", "icon_recentre", "icon_level", "icon_sound", "icon_stats"});
  if (!title) add({"ui_glow", "ui_vignette", "ui_piece"});
  return paths;
}

GameScene::GameScene(engine::Scene& scene) : _scene(scene) {
  _scene.MakeCurrent();
  const SceneSettings settings = SceneSettings::Load();
  // Read once: the board's framing and the screens share the arrangement it sets.
  const UiTheme theme = UiTheme::Load();
  _scene.BeginLoad();
  auto add = [this](const char* name) { return _scene.CreateObject(name); };

  LoadDataConfig(*add("DataConfig")->AddComponent<DataConfig>());
  auto* routines = add("CoroutineHelper")->AddComponent<CoroutineHelper>();

  auto* rules = add("GameRulesController")->AddComponent<GameRulesController>();
  rules->RulesContainer = std::make_shared<CheckersRulesContainer>(CheckersRulesContainer::Load());

  auto* undo = add("UndoPerformer")->AddComponent<UndoPerformer>();
  _undoButton = add("UndoButton")->AddComponent<engine::Button>();
  _undoButton->Interactable = false;  // nothing to undo before the first move
  undo->SetUndoButton(_undoButton);
  _undoButton->OnClick.AddListener([] { UndoPerformer::Instance()->Undo(); });

  auto* puzzles = add("PuzzleController")->AddComponent<PuzzleController>();
  puzzles->OpenedPuzzlesAtStartAmount = settings.OpenedPuzzlesAtStartAmount;
  puzzles->OpenAllPuzzles = settings.OpenAllPuzzles;
  puzzles->IsTestMode = settings.IsTestMode;
  puzzles->PuzzlesFileName = settings.PuzzlesFileName;
  puzzles->PuzzlesTestFileName = settings.PuzzlesTestFileName;

  auto* game = add("GameController")->AddComponent<GameController>();
  auto* board = add("BoardController")->AddComponent<BoardController>();
  board->GameControllerComponent = game;
  game->BoardViewCompoennt = board;
  auto* hud = add("UiViewController")->AddComponent<UiViewController>();
  game->UiViewComponent = hud;
  auto* ads = add("AdsController")->AddComponent<AdsController>();
  add("ComputerSearch")->AddComponent<ComputerSearch>()->Levels = SearchLevels::Load();
  add("GameRecord")->AddComponent<GameRecord>();
  add("HintController")->AddComponent<HintController>();
  engine::GameObject* audioObject = add("AudioController");
  auto* audio = audioObject->AddComponent<AudioController>();
  audio->SFXAudioSource = audioObject->AddComponent<engine::AudioSource>();
  auto clip = [](const char* name) {
    return engine::AudioClip::LoadWav(engine::Resources::Root() + "/sounds/" + name);
  };
  audio->SetClips(clip("move.wav"), clip("win.wav"), clip("lose.wav"), clip("click.wav"),
                  clip("random.wav"), clip("crown.wav"), clip("refuse.wav"), clip("draw.wav"));
  _camera = BuildBoardScene(_scene, *board, *game, settings, theme).Camera;

  CoreCollaborators& core = CoreCollaborators::Default();
  core.BoardView = board;
  core.Hud = hud;
  core.Sound = &_sound;
  core.Undo = undo;
  core.Puzzles = puzzles;
  core.Game = game;
  core.Opponents = &_opponents;
  (void)routines;
  core.Routines = CoroutineHelperRunner();
  core.Tuning = DataConfigTuning();

  _ui = std::make_unique<UiScene>(_scene, _undoButton, theme);
  WireScreensToBoard(*hud, *board);

  auto* initializer = add("Initializer")->AddComponent<Initializer>();
  initializer->BoardViewComponent = board;
  initializer->AdsControllerComponent = ads;
  _scene.EndLoad();
}

void GameScene::WireScreensToBoard(UiViewController& hud, BoardController& board) {
  CameraController* camera = _camera;
  hud.ChangeCamera.AddListener([camera] { camera->SetCameraState(); });
  if (engine::GameObject* reset = _scene.Find("ResetCameraButton")) {
    if (auto* button = reset->GetComponent<engine::Button>())
      button->OnClick.AddListener([camera] { camera->ResetCamera(); });
  }
  UiViewController* screens = &hud;
  camera->PerspectiverCameraEvent.AddListener(
      [screens] { screens->OnActivateResetCameraButton(); });
  camera->NonPerspectiveCameraEvent.AddListener(
      [screens] { screens->OnDeactivateResetCameraButton(); });
  CheckersContainerController* pieces = board.CheckersContainer;
  _ui->Menu()->HidePieces = [pieces](float time) { pieces->Hide(time); };
  _ui->Menu()->ShowPieces = [pieces](float time) { pieces->Show(time); };
}

GameScene::~GameScene() {
  // Later rules engines must not reach into this scene's components.
  CoreCollaborators::Default() = CoreCollaborators();
  CoreCollaborators::Default().Routines = CoroutineHelperRunner();
  CoreCollaborators::Default().Tuning = DataConfigTuning();
}

}  // namespace Checkers
