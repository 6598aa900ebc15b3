#pragma once
// Reads the tuning values from assets/config/data_config.json into DataConfig. A missing or
// bad file is logged and changes nothing, so the game runs on the built-in defaults.
#include "src/game/data_config.h"

namespace Checkers {

inline constexpr const char* DataConfigFile = "config/data_config.json";

// Members missing from the file keep the values `config` has. False when the file could not
// be read or was not valid; `config` is then unchanged.
bool LoadDataConfig(DataConfig& config);

}  // namespace Checkers
