#pragma once
// The list of selectable rule sets, in the order the rules menu steps through them, with the
// default one and the one whose options are rewritten for combinations no listed set has.
// Read from assets/config/rules_container.json, which names the rule files.
#include <vector>

#include "src/rules/checkers_rule.h"

namespace Checkers {

struct CheckersRulesContainer {
  std::vector<CheckersRulePtr> Rules;
  CheckersRulePtr DefaultRule;
  CheckersRulePtr CustomRule;

  // Missing or bad files are logged and left out; a container without a usable default or
  // custom rule set falls back to the first listed one.
  static CheckersRulesContainer Load();
};

}  // namespace Checkers
