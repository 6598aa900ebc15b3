#include "src/scene/scene_settings.h"

#include "engine/core/log.h"
#include "engine/storage/resources.h"

namespace Checkers {

SceneSettings SceneSettings::Load() {
  SceneSettings settings;
  std::optional<std::string> text = engine::Resources::LoadFile("config/scene.json");
  std::string error;
  if (text && !engine::ReadJsonInto(*text, settings, &error)) {
    engine::Log::Error("config/scene.json cannot be read (" + error + "); defaults are used.");
  }
  return settings;
}

}  // namespace Checkers
