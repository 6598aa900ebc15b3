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

  // Missing or bad file: logged, the values above stand.
  static SceneSettings Load();
};

ENGINE_JSON_RECORD(SceneSettings, OpenedPuzzlesAtStartAmount, OpenAllPuzzles, IsTestMode,
                   PuzzlesFileName, PuzzlesTestFileName)

}  // namespace Checkers
