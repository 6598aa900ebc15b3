#pragma once
// Component settings the scene gives the controllers, read from assets/config/scene.json.
#include <string>

#include "engine/storage/json_record.h"

namespace Checkers {

struct SceneSettings {
  int OpenedPuzzlesAtStartAmount = 1;
  bool OpenAllPuzzles = false;
  bool IsTestMode = false;
  std::string PuzzlesFileName = "Puzzles";
  std::string PuzzlesTestFileName = "PuzzlesTest";
  float ShowStepTime = 0.06f;  // pause between two diagonals of a piece fade wave
  float HideStepTime = 0.06f;
  float CameraSpeed = 0.1f;        // spin, degrees per frame per pixel of drag
  float CameraSpeedToStop = 4.0f;  // decay of the spin, per second

  // Missing or bad file: logged, the values above stand.
  static SceneSettings Load();
};

ENGINE_JSON_RECORD(SceneSettings, OpenedPuzzlesAtStartAmount, OpenAllPuzzles, IsTestMode,
                   PuzzlesFileName, PuzzlesTestFileName, ShowStepTime, HideStepTime, CameraSpeed,
                   CameraSpeedToStop)

}  // namespace Checkers
