#include "src/game/checkers_rules_container.h"

#include <string>

#include "engine/core/log.h"
#include "engine/storage/json_record.h"
#include "engine/storage/resources.h"
#include "src/rules/checkers_rule_asset.h"

namespace Checkers {
namespace {

constexpr const char* ContainerFile = "config/rules_container.json";

struct ContainerFileRecord {
  std::vector<std::string> Rules;
  std::string DefaultRule;
  std::string CustomRule;
};
ENGINE_JSON_RECORD(ContainerFileRecord, Rules, DefaultRule, CustomRule)

}  // namespace

CheckersRulesContainer CheckersRulesContainer::Load() {
  CheckersRulesContainer container;
  ContainerFileRecord files;
  std::optional<std::string> text = engine::Resources::LoadFile(ContainerFile);
  std::string error;
  if (!text || !engine::ReadJsonInto(*text, files, &error)) {
    engine::Log::Error(std::string("The rule-set list ") + ContainerFile + " cannot be read" +
                       (error.empty() ? "" : " (" + error + ")") + "; no rule set is selectable.");
    return container;
  }
  // The same file named twice gives the same object, so the default is found in the list.
  for (const std::string& file : files.Rules) {
    CheckersRulePtr rule = CheckersRuleAsset::Load(file);
    if (!rule) continue;
    container.Rules.push_back(rule);
    if (file == files.DefaultRule) container.DefaultRule = rule;
  }
  if (!container.DefaultRule && !files.DefaultRule.empty()) {
    container.DefaultRule = CheckersRuleAsset::Load(files.DefaultRule);
  }
  if (!container.DefaultRule && !container.Rules.empty()) {
    engine::Log::Error("The default rule set cannot be read; the first listed one is used.");
    container.DefaultRule = container.Rules.front();
  }
  container.CustomRule = CheckersRuleAsset::Load(files.CustomRule);
  if (!container.CustomRule && container.DefaultRule) {
    engine::Log::Error("The custom rule set cannot be read; a copy of the default one is used.");
    container.CustomRule = std::make_shared<CheckersRule>(*container.DefaultRule);
    container.CustomRule->Type = CheckersRuleType::Custom;
    container.CustomRule->Label = "Custom";
  }
  return container;
}

}  // namespace Checkers
