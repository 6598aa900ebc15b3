#include "src/game/game_rules_controller.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/storage/settings_store.h"
#include "src/game/undo_performer.h"

namespace Checkers {

void GameRulesController::UpdateRulesParameters(const CheckersRuleOptions& options) {
  DiagonalMovesRule = options.DiagonalMoveRule;
  BeatingRule = options.BeatingRule;
  BackBeatingRule = options.BackBeatingRule;
  ContinueBeatingLastRowRule = options.ContinueBeatingLastRowRule;
}

void GameRulesController::SetRule(CheckersRulePtr rule) {
  CurrentRule = rule;
  _ruleIndexInContainer = 0;
  if (RulesContainer) {
    auto& rules = RulesContainer->Rules;
    auto it = std::find(rules.begin(), rules.end(), rule);
    if (it != rules.end()) _ruleIndexInContainer = static_cast<int>(it - rules.begin());
  }
  if (rule) UpdateRulesParameters(rule->Options);
  SetRuleEvent.Invoke(rule);
}

void GameRulesController::SetNextRule() {
  if (!RulesContainer || RulesContainer->Rules.empty()) return;
  const int count = static_cast<int>(RulesContainer->Rules.size());
  const int i = _ruleIndexInContainer < count - 1 ? _ruleIndexInContainer + 1 : 0;
  CheckersRulePtr rule = RulesContainer->Rules[static_cast<std::size_t>(i)];
  SetRule(rule);
  UpdateRulesParameters(rule->Options);
  RememberChoice();
  ChangeRuleEvent.Invoke();
}

void GameRulesController::SetPrevRule() {
  if (!RulesContainer || RulesContainer->Rules.empty()) return;
  const int count = static_cast<int>(RulesContainer->Rules.size());
  const int i = _ruleIndexInContainer == 0 ? count : _ruleIndexInContainer;
  CheckersRulePtr rule = RulesContainer->Rules[static_cast<std::size_t>(i - 1)];
  SetRule(rule);
  UpdateRulesParameters(rule->Options);
  RememberChoice();
  ChangeRuleEvent.Invoke();
}

void GameRulesController::SetDefaultRule() {
  SetRule(RulesContainer ? RulesContainer->DefaultRule : nullptr);
}

bool GameRulesController::IsWorkingCombination(const CheckersRuleOptions& o) const {
  return o.DiagonalMoveRule == DiagonalMovesRule && o.BeatingRule == BeatingRule &&
         o.BackBeatingRule == BackBeatingRule &&
         o.ContinueBeatingLastRowRule == ContinueBeatingLastRowRule;
}

CheckersRulePtr GameRulesController::ListedWorkingRule() const {
  if (!RulesContainer) return nullptr;
  for (const CheckersRulePtr& rule : RulesContainer->Rules) {
    if (IsWorkingCombination(rule->Options)) return rule;
  }
  return nullptr;
}

CheckersRulePtr GameRulesController::GetRule() {
  if (!RulesContainer) return CurrentRule;
  if (CheckersRulePtr listed = ListedWorkingRule()) return listed;
  CheckersRulePtr custom = RulesContainer->CustomRule;
  if (!custom) return CurrentRule;
  custom->Options.DiagonalMoveRule = DiagonalMovesRule;
  custom->Options.BeatingRule = BeatingRule;
  custom->Options.BackBeatingRule = BackBeatingRule;
  custom->Options.ContinueBeatingLastRowRule = ContinueBeatingLastRowRule;
  SetRule(custom);
  return custom;
}

CheckersRulePtr GameRulesController::PeekRule() const {
  if (!RulesContainer) return CurrentRule;
  if (CheckersRulePtr listed = ListedWorkingRule()) return listed;
  const CheckersRulePtr& custom = RulesContainer->CustomRule;
  if (!custom) return CurrentRule;
  if (IsWorkingCombination(custom->Options)) return custom;
  auto copy = std::make_shared<CheckersRule>(*custom);
  copy->Options.DiagonalMoveRule = DiagonalMovesRule;
  copy->Options.BeatingRule = BeatingRule;
  copy->Options.BackBeatingRule = BackBeatingRule;
  copy->Options.ContinueBeatingLastRowRule = ContinueBeatingLastRowRule;
  return copy;
}

CheckersRulePtr GameRulesController::RuleOfRecord(const RuleRecord& record) const {
  if (record.RuleLabel.empty() || record.Type == CheckersRuleType::Unknown || !RulesContainer)
    return nullptr;
  if (record.Type == CheckersRuleType::Custom) {
    if (!RulesContainer->CustomRule) return nullptr;
    auto copy = std::make_shared<CheckersRule>(*RulesContainer->CustomRule);
    copy->Options.DiagonalMoveRule = record.DiagonalMoveRule;
    copy->Options.BeatingRule = record.BeatingRule;
    copy->Options.BackBeatingRule = record.BackBeatingRule;
    copy->Options.ContinueBeatingLastRowRule = record.ContinueBeatingLastRowRule;
    return copy;
  }
  for (const CheckersRulePtr& rule : RulesContainer->Rules) {
    if (rule->Type == record.Type) return rule;
  }
  return nullptr;
}

CheckersRulePtr GameRulesController::ListedRuleNamed(const std::string& label) const {
  if (!RulesContainer) return nullptr;
  for (const CheckersRulePtr& rule : RulesContainer->Rules) {
    if (engine::EqualsIgnoreCase(rule->Label, label)) return rule;
  }
  return nullptr;
}

void GameRulesController::ChangeBackBeatAvailability() {
  if (BackBeatingRule == SimpleCheckersBackBeating::CanBeatBack) {
    BackBeatingRule = SimpleCheckersBackBeating::CanNotBeatBack;
  } else if (BackBeatingRule == SimpleCheckersBackBeating::CanNotBeatBack) {
    BackBeatingRule = SimpleCheckersBackBeating::CanBeatBack;
  }
  if (CheckersRulePtr rule = GetRule()) UpdateRulesParameters(rule->Options);
  RememberChoice();
}

void GameRulesController::RememberChoice() const {
  if (CheckersRulePtr rule = PeekRule()) {
    engine::Settings::Store().Set(ChosenRuleKey, engine::ToJson(RuleRecord(*rule)));
  }
}

bool GameRulesController::SelectRecord(const RuleRecord& record) {
  CheckersRulePtr rule = RuleOfRecord(record);
  if (!rule) return false;
  // The menu works on the custom rule set itself, not on a copy of it.
  if (rule->Type == CheckersRuleType::Custom) {
    CheckersRulePtr custom = RulesContainer->CustomRule;
    custom->Options.DiagonalMoveRule = rule->Options.DiagonalMoveRule;
    custom->Options.BeatingRule = rule->Options.BeatingRule;
    custom->Options.BackBeatingRule = rule->Options.BackBeatingRule;
    custom->Options.ContinueBeatingLastRowRule = rule->Options.ContinueBeatingLastRowRule;
    rule = custom;
  }
  SetRule(rule);
  return true;
}

void GameRulesController::SetRuleFromProgress() {
  // The last choice in the rules menu; before one was made, the saved game's rule set.
  if (std::optional<std::string> text = engine::Settings::Store().Get(ChosenRuleKey)) {
    std::string error;
    auto chosen = engine::FromJson<RuleRecord>(*text, &error);
    if (chosen && RuleRecordValuesKnown(*chosen) && SelectRecord(*chosen)) return;
    if (chosen) error = "no such rule set";
    engine::Log::Error("The chosen rule set cannot be restored (" + error + "); it is dropped.");
    engine::Settings::Store().Delete(ChosenRuleKey);
  }
  std::shared_ptr<UndoData> lastGame = UndoPerformer::Instance()->GetLastGame();
  // A saved game is validated before it is offered, so a record naming no rule set does not
  // get here; the default keeps the controller usable all the same. A puzzle's rule set is
  // its own, never a choice the user made.
  if (lastGame && lastGame->Type != GameMode::Puzzle && lastGame->RuleRec &&
      SelectRecord(*lastGame->RuleRec)) {
    return;
  }
  SetDefaultRule();
}

}  // namespace Checkers
