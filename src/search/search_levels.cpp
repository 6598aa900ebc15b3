#include "src/search/search_levels.h"

#include <string>

#include "engine/core/log.h"
#include "engine/storage/json_record.h"
#include "engine/storage/resources.h"

namespace Checkers {

ENGINE_JSON_RECORD(LevelBudget, Seconds, MaxDepth)
ENGINE_JSON_RECORD(SearchLevels, Expert, Master, Hint)

namespace {

bool InRange(const LevelBudget& budget) {
  return budget.Seconds > 0.0f && budget.Seconds <= 30.0f && budget.MaxDepth >= 1 &&
         budget.MaxDepth <= Searcher::kMaxPly / 2;
}

}  // namespace

SearchLevels SearchLevels::Load() {
  SearchLevels defaults;
  auto text = engine::Resources::LoadFile(File);
  if (!text) {
    engine::Log::Error(std::string("Search levels not loaded from ") + File +
                       "; keeping the defaults");
    return defaults;
  }
  SearchLevels levels;
  std::string error;
  if (!engine::ReadJsonInto(*text, levels, &error)) {
    engine::Log::Error(std::string("Search levels in ") + File + " are not valid (" + error +
                       "); keeping the defaults");
    return defaults;
  }
  if (!InRange(levels.Expert) || !InRange(levels.Master) || !InRange(levels.Hint)) {
    engine::Log::Error(std::string("Search levels in ") + File +
                       " are out of range (seconds 0-30, depth 1-48); keeping the defaults");
    return defaults;
  }
  return levels;
}

std::optional<LevelBudget> SearchLevels::ForDifficulty(Difficulty level) const {
  switch (level) {
    case Difficulty::Expert: return Expert;
    case Difficulty::Master: return Master;
    default: return std::nullopt;
  }
}

}  // namespace Checkers
