#pragma once
// The copy of a rule set kept in the saved game: its label, type and the four options a game
// is played by. The board colouring is not kept; a restored rule set brings its own.
#include <string>

#include "engine/storage/json_record.h"
#include "src/rules/checkers_rule.h"

namespace Checkers {

struct RuleRecord {
  std::string RuleLabel;
  CheckersRuleType Type = static_cast<CheckersRuleType>(0);
  DiagonalMoves DiagonalMoveRule = static_cast<DiagonalMoves>(0);
  Beating BeatingRule = static_cast<Beating>(0);
  SimpleCheckersBackBeating BackBeatingRule = static_cast<SimpleCheckersBackBeating>(0);
  ContinueBeatAfterLastRowAchieve ContinueBeatingLastRowRule =
      static_cast<ContinueBeatAfterLastRowAchieve>(0);

  RuleRecord() = default;
  explicit RuleRecord(const CheckersRule& rule)
      : RuleLabel(rule.Label),
        Type(rule.Type),
        DiagonalMoveRule(rule.Options.DiagonalMoveRule),
        BeatingRule(rule.Options.BeatingRule),
        BackBeatingRule(rule.Options.BackBeatingRule),
        ContinueBeatingLastRowRule(rule.Options.ContinueBeatingLastRowRule) {}
};

ENGINE_JSON_RECORD(RuleRecord, RuleLabel, Type, DiagonalMoveRule, BeatingRule, BackBeatingRule,
                   ContinueBeatingLastRowRule)

// A record read from the store names a known type and known option values (a custom rule set
// is rebuilt from these options).
inline bool RuleRecordValuesKnown(const RuleRecord& rule) {
  auto in = [](auto value, int low, int high) {
    const int v = static_cast<int>(value);
    return v >= low && v <= high;
  };
  return in(rule.Type, -1, 4) && in(rule.DiagonalMoveRule, -1, 2) && in(rule.BeatingRule, -1, 2) &&
         in(rule.BackBeatingRule, -1, 1) && in(rule.ContinueBeatingLastRowRule, -1, 2);
}

}  // namespace Checkers
