#pragma once
// Builds the visible board as an editor would lay it out: the board surface with its frame on
// a table, 64 square views with markers, 24 piece views with highlight rings and crowns, the
// start and capture stack markers beside the board, the turn indicators, the camera rig with
// its pose markers and framing, the canvas edge markers and the light. Everything is plain scene
// data, so the same scene runs headless and in a window.
#include "engine/core/scene.h"

class CameraController;

namespace Checkers {

class BoardController;
class GameController;
struct UiTheme;
struct SceneSettings;

struct BoardScene {
  CameraController* Camera = nullptr;
  engine::GameObject* Board = nullptr;  // parent of the square and piece views, at the origin
};

// Wires the views into `board`. The camera poses follow the screen (CameraFraming), at build
// time and whenever it changes shape.
BoardScene BuildBoardScene(engine::Scene& scene, BoardController& board, GameController& game,
                           const SceneSettings& settings, const UiTheme& theme);

}  // namespace Checkers
