#include "src/rules/checkers_rule_asset.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"
#include "engine/storage/resources.h"
#include "src/rules/rules_json.h"

namespace Checkers {

namespace {

template <class E>
bool InRange(E value, E first, E last) {
  return static_cast<int>(value) >= static_cast<int>(first) &&
         static_cast<int>(value) <= static_cast<int>(last);
}

}  // namespace

bool CheckersRuleAsset::IsValid(const CheckersRule& rule) {
  const CheckersRuleOptions& o = rule.Options;
  return InRange(rule.Type, CheckersRuleType::Custom, CheckersRuleType::Portuguese) &&
         InRange(o.DiagonalMoveRule, DiagonalMoves::NoDiagonalMoves,
                 DiagonalMoves::DiagonalMovesStopAfterBeating) &&
         InRange(o.BeatingRule, Beating::NotRequired, Beating::RequiredBeatAnything) &&
         InRange(o.BackBeatingRule, SimpleCheckersBackBeating::CanBeatBack,
                 SimpleCheckersBackBeating::CanNotBeatBack) &&
         InRange(o.ContinueBeatingLastRowRule, ContinueBeatAfterLastRowAchieve::CanNotBeat,
                 ContinueBeatAfterLastRowAchieve::CanBeatLikeCrownedChecker);
}

CheckersRulePtr CheckersRuleAsset::Load(const std::string& relativePath) {
  std::optional<std::string> text = engine::Resources::LoadFile(relativePath);
  if (!text) {
    engine::Log::Error("Rule set " + relativePath + " could not be read; skipped");
    return nullptr;
  }
  std::string error;
  std::optional<CheckersRule> rule = engine::FromJson<CheckersRule>(*text, &error);
  if (!rule) {
    engine::Log::Error("Rule set " + relativePath + " is not a rule record (" + error +
                       "); skipped");
    return nullptr;
  }
  if (!IsValid(*rule)) {
    engine::Log::Error("Rule set " + relativePath +
                       " has an unknown type or option value; skipped");
    return nullptr;
  }
  return std::make_shared<CheckersRule>(std::move(*rule));
}

std::vector<CheckersRulePtr> CheckersRuleAsset::LoadAll() {
  std::vector<CheckersRulePtr> rules;
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::path(engine::Resources::Root()) / Folder;
  std::vector<std::string> names;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (it->path().extension() == ".json") names.push_back(it->path().filename().string());
  }
  if (ec) engine::Log::Error("Rule sets folder " + folder.string() + " could not be listed");
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    if (CheckersRulePtr rule = Load(std::string(Folder) + "/" + name)) rules.push_back(rule);
  }
  std::stable_sort(
      rules.begin(), rules.end(),
      [](const CheckersRulePtr& a, const CheckersRulePtr& b) { return a->Type < b->Type; });
  return rules;
}

}  // namespace Checkers
