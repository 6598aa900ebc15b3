#include "src/game/game_rules_controller.h"

#include <algorithm>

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
  ChangeRuleEvent.Invoke();
}

void GameRulesController::SetPrevRule() {
  if (!RulesContainer || RulesContainer->Rules.empty()) return;
  const int count = static_cast<int>(RulesContainer->Rules.size());
  const int i = _ruleIndexInContainer == 0 ? count : _ruleIndexInContainer;
  CheckersRulePtr rule = RulesContainer->Rules[static_cast<std::size_t>(i - 1)];
  SetRule(rule);
  UpdateRulesParameters(rule->Options);
  ChangeRuleEvent.Invoke();
}

void GameRulesController::SetDefaultRule() {
  SetRule(RulesContainer ? RulesContainer->DefaultRule : nullptr);
}

CheckersRulePtr GameRulesController::GetRule() {
  if (!RulesContainer) return CurrentRule;
  for (const CheckersRulePtr& rule : RulesContainer->Rules) {
    const CheckersRuleOptions& o = rule->Options;
    if (o.DiagonalMoveRule == DiagonalMovesRule && o.BeatingRule == BeatingRule &&
        o.BackBeatingRule == BackBeatingRule &&
        o.ContinueBeatingLastRowRule == ContinueBeatingLastRowRule) {
      return rule;
    }
  }
  CheckersRulePtr custom = RulesContainer->CustomRule;
  if (!custom) return CurrentRule;
  custom->Options.DiagonalMoveRule = DiagonalMovesRule;
  custom->Options.BeatingRule = BeatingRule;
  custom->Options.BackBeatingRule = BackBeatingRule;
  custom->Options.ContinueBeatingLastRowRule = ContinueBeatingLastRowRule;
  SetRule(custom);
  return custom;
}

void GameRulesController::ChangeBackBeatAvailability() {
  if (BackBeatingRule == SimpleCheckersBackBeating::CanBeatBack) {
    BackBeatingRule = SimpleCheckersBackBeating::CanNotBeatBack;
  } else if (BackBeatingRule == SimpleCheckersBackBeating::CanNotBeatBack) {
    BackBeatingRule = SimpleCheckersBackBeating::CanBeatBack;
  }
  if (CheckersRulePtr rule = GetRule()) UpdateRulesParameters(rule->Options);
}

void GameRulesController::SetRuleFromProgress() {
  std::shared_ptr<UndoData> lastGame = UndoPerformer::Instance()->GetLastGame();
  std::shared_ptr<RuleRecord> record = lastGame ? lastGame->RuleRec : nullptr;
  if (record && record->Type != CheckersRuleType::Unknown && !record->RuleLabel.empty() &&
      RulesContainer) {
    CheckersRulePtr rule;
    if (record->Type == CheckersRuleType::Custom) {
      rule = RulesContainer->CustomRule;
      if (rule) {
        rule->Options.DiagonalMoveRule = record->DiagonalMoveRule;
        rule->Options.BeatingRule = record->BeatingRule;
        rule->Options.BackBeatingRule = record->BackBeatingRule;
        rule->Options.ContinueBeatingLastRowRule = record->ContinueBeatingLastRowRule;
      }
    } else {
      for (const CheckersRulePtr& r : RulesContainer->Rules) {
        if (r->Type == record->Type) {
          rule = r;
          break;
        }
      }
    }
    // A saved game is validated before it is offered, so a record naming no rule set does
    // not get here; the default keeps the controller usable all the same.
    if (rule) {
      SetRule(rule);
      return;
    }
  }
  SetDefaultRule();
}

}  // namespace Checkers
