#pragma once
// Tuning values read by the board view, the HUD and the computer's move routine. The scene
// sets them from assets/config/data_config.json; a new instance has the defaults below.
#include "engine/core/color.h"
#include "src/game/singleton.h"

namespace Checkers {

class DataConfig : public Singleton<DataConfig> {
 public:
  engine::Color32 ChoosenCheckerColor{0, 122, 255, 255};
  engine::Color32 AvailableForMoveCheckerColor{242, 136, 23, 255};
  float UndoAnimationTime = 0.2f;
  float NoAdsRewardAppearDelay = 3.0f;
  float AIMoveTime = 1.0f;
};

}  // namespace Checkers
