#pragma once
// A named rule set, read from assets/rules/<name>.json. Shared by reference: the rule-set
// controller, the running game and the squares of its board all look at the same object.
#include <memory>
#include <string>

#include "src/rules/checkers_rule_options.h"

namespace Checkers {

struct CheckersRule {
  CheckersRuleType Type = CheckersRuleType::Unknown;
  std::string Label;
  std::string Info;
  std::string Preview;  // name of the preview picture among the textures
  CheckersRuleOptions Options;
};

using CheckersRulePtr = std::shared_ptr<CheckersRule>;

}  // namespace Checkers
