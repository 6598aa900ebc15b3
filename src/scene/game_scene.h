#pragma once
// The composition root: creates the game's scene objects, adds the components, and sets the
// references and settings an editor would set, from the assets. The single-instance
// controllers are created first, so their creation steps register them before the start-up
// component (created last) asks for them.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "src/game/opponent_factory.h"
#include "src/rules/core_collaborators.h"

class CameraController;

namespace Checkers {

class GameController;
class UndoPerformer;
class PuzzleController;
class GameRulesController;
class BoardController;
class UiViewController;
class UiScene;

class GameScene {
 public:
  // Builds into `scene` and runs the start-up sequence.
  explicit GameScene(engine::Scene& scene);
  ~GameScene();
  GameScene(const GameScene&) = delete;
  GameScene& operator=(const GameScene&) = delete;

  // The picture files a first frame draws, at the board or on the title screen (the board's
  // textures, the HUD's icons, the title's layers), in about the order it uses them: to be
  // decoded ahead while the window opens. With `title`, the title's lead, as the title hides
  // the rest, which the screen after it draws.
  static std::vector<std::string> FirstFrameImages(bool title);

  engine::Scene& Scene() const { return _scene; }
  engine::Button* UndoButton() const { return _undoButton; }
  UiScene* Ui() const { return _ui.get(); }
  ::CameraController* Camera() const { return _camera; }

 private:
  class SoundRelay : public ISoundEffects {
   public:
    void PlayOneShotAudio(AudioType type) override;
  };

  // The HUD's camera buttons, the camera's mode events and the menu's piece fades.
  void WireScreensToBoard(UiViewController& hud, BoardController& board);

  engine::Scene& _scene;
  engine::Button* _undoButton = nullptr;
  ::CameraController* _camera = nullptr;
  OpponentFactory _opponents;
  SoundRelay _sound;
  std::unique_ptr<UiScene> _ui;
};

}  // namespace Checkers
