#include "src/game/config_loader.h"

#include "engine/core/log.h"
#include "engine/storage/json_record.h"
#include "engine/storage/resources.h"

namespace Checkers {

namespace {

// DataConfig is a component and cannot be copied, so the file is read into this first and
// applied only when all of it was valid.
struct DataConfigValues {
  engine::Color32 ChoosenCheckerColor;
  engine::Color32 AvailableForMoveCheckerColor;
  float UndoAnimationTime = 0;
  float NoAdsRewardAppearDelay = 0;
  float AIMoveTime = 0;
};
ENGINE_JSON_RECORD(DataConfigValues, ChoosenCheckerColor, AvailableForMoveCheckerColor,
                   UndoAnimationTime, NoAdsRewardAppearDelay, AIMoveTime)

}  // namespace

bool LoadDataConfig(DataConfig& config) {
  auto text = engine::Resources::LoadFile(DataConfigFile);
  if (!text) {
    engine::Log::Error(std::string("Tuning values not loaded from ") + DataConfigFile +
                       "; keeping the defaults");
    return false;
  }
  DataConfigValues values{config.ChoosenCheckerColor, config.AvailableForMoveCheckerColor,
                          config.UndoAnimationTime, config.NoAdsRewardAppearDelay,
                          config.AIMoveTime};
  std::string error;
  if (!engine::ReadJsonInto(*text, values, &error)) {
    engine::Log::Error(std::string("Tuning values in ") + DataConfigFile + " are not valid (" +
                       error + "); keeping the defaults");
    return false;
  }
  config.ChoosenCheckerColor = values.ChoosenCheckerColor;
  config.AvailableForMoveCheckerColor = values.AvailableForMoveCheckerColor;
  config.UndoAnimationTime = values.UndoAnimationTime;
  config.NoAdsRewardAppearDelay = values.NoAdsRewardAppearDelay;
  config.AIMoveTime = values.AIMoveTime;
  return true;
}

}  // namespace Checkers
