#include "src/ui/player_preferences.h"

#include "engine/core/log.h"
#include "engine/storage/settings_store.h"

namespace Checkers {
namespace {

struct StoredPreferences {
  int ComputerLevel = static_cast<int>(Difficulty::Hard);
  bool SoundOn = true;
};
ENGINE_JSON_RECORD(StoredPreferences, ComputerLevel, SoundOn)

}  // namespace

PlayerPreferences PlayerPreferences::Load() {
  PlayerPreferences preferences;
  const std::optional<std::string> text = engine::Settings::Store().Get(Key);
  if (!text) return preferences;
  StoredPreferences stored;
  std::string error;
  if (!engine::ReadJsonInto(*text, stored, &error)) {
    engine::Log::Error("The stored preferences cannot be read (" + error + "); defaults are used.");
    return preferences;
  }
  if (stored.ComputerLevel >= static_cast<int>(Difficulty::Easy) &&
      stored.ComputerLevel <= static_cast<int>(Difficulty::Master)) {
    preferences.ComputerLevel = static_cast<Difficulty>(stored.ComputerLevel);
  } else {
    engine::Log::Error("The stored computer level " + std::to_string(stored.ComputerLevel) +
                       " is unknown; Hard is used.");
  }
  preferences.SoundOn = stored.SoundOn;
  return preferences;
}

void PlayerPreferences::Save() const {
  StoredPreferences stored{static_cast<int>(ComputerLevel), SoundOn};
  engine::Settings::Store().Set(Key, engine::ToJson(stored));
}

std::optional<Difficulty> LevelFromName(const std::string& name) {
  for (Difficulty level :
       {Difficulty::Easy, Difficulty::Hard, Difficulty::Expert, Difficulty::Master}) {
    std::string lower = LevelLabel(level);
    lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
    if (name == lower) return level;
  }
  return std::nullopt;
}

std::string LevelLabel(Difficulty level) {
  switch (level) {
    case Difficulty::Easy: return "Easy";
    case Difficulty::Hard: return "Hard";
    case Difficulty::Expert: return "Expert";
    case Difficulty::Master: return "Master";
  }
  return "Hard";
}

Difficulty NextLevel(Difficulty level) {
  return static_cast<Difficulty>((static_cast<int>(level) + 1) % 4);
}

}  // namespace Checkers
