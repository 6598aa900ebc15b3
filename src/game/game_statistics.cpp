#include "src/game/game_statistics.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/storage/json_record.h"
#include "engine/storage/settings_store.h"
#include "src/ui/player_preferences.h"

namespace Checkers {

ENGINE_JSON_RECORD(GameTally, Won, Lost, Drawn)
ENGINE_JSON_RECORD(GameStatistics, Easy, Hard, Expert, Master, TwoPlayers)

namespace {

bool Valid(const GameTally& tally) { return tally.Won >= 0 && tally.Lost >= 0 && tally.Drawn >= 0; }

}  // namespace

GameStatistics GameStatistics::Load() {
  GameStatistics statistics;
  const std::optional<std::string> text = engine::Settings::Store().Get(Key);
  if (!text) return statistics;
  std::string error;
  GameStatistics stored;
  if (!engine::ReadJsonInto(*text, stored, &error)) {
    engine::Log::Error("The stored statistics cannot be read (" + error + "); they start again.");
    return statistics;
  }
  for (const GameTally* tally :
       {&stored.Easy, &stored.Hard, &stored.Expert, &stored.Master, &stored.TwoPlayers}) {
    if (!Valid(*tally)) {
      engine::Log::Error("The stored statistics hold a negative count; they start again.");
      return statistics;
    }
  }
  return stored;
}

void GameStatistics::Save() const { engine::Settings::Store().Set(Key, engine::ToJson(*this)); }

GameTally* GameStatistics::TallyFor(GameMode mode, Difficulty level) {
  if (mode == GameMode::PlayerVsPlayer) return &TwoPlayers;
  if (mode != GameMode::PlayerVsAI) return nullptr;
  switch (level) {
    case Difficulty::Easy: return &Easy;
    case Difficulty::Hard: return &Hard;
    case Difficulty::Expert: return &Expert;
    case Difficulty::Master: return &Master;
  }
  return nullptr;
}

void GameStatistics::Record(GameMode mode, Difficulty level, GameResult result) {
  GameStatistics statistics = Load();
  GameTally* tally = statistics.TallyFor(mode, level);
  if (!tally) return;
  // Far beyond any player's games; a count at the end of int stays there.
  int* count = result == GameResult::Won    ? &tally->Won
               : result == GameResult::Lose ? &tally->Lost
               : result == GameResult::Draw ? &tally->Drawn
                                            : nullptr;
  if (!count) return;
  if (*count < std::numeric_limits<int>::max()) ++*count;
  statistics.Save();
}

std::string GameStatistics::Summary(GameMode mode, Difficulty level) {
  GameStatistics statistics = Load();
  const GameTally* tally = statistics.TallyFor(mode, level);
  if (!tally) return "";
  if (mode == GameMode::PlayerVsPlayer) {
    return "Player 1 won " + std::to_string(tally->Won) + ", Player 2 won " +
           std::to_string(tally->Lost) + ", drawn " + std::to_string(tally->Drawn);
  }
  return "Against " + LevelLabel(level) + ": " + std::to_string(tally->Won) + " won, " +
         std::to_string(tally->Lost) + " lost, " + std::to_string(tally->Drawn) + " drawn";
}

}  // namespace Checkers
