#pragma once
// The rule-set assets: one JSON file per rule set under the resource root's rules/ folder,
// read at start. A file that is missing, not JSON, or names an option value that does not
// exist is logged and skipped; the game never plays by a half-read rule set.
#include <string>
#include <vector>

#include "src/rules/checkers_rule.h"

namespace Checkers {

class CheckersRuleAsset {
 public:
  static constexpr const char* Folder = "rules";

  // The rule set in a file below the resource root ("rules/american.json"), or none (logged).
  static CheckersRulePtr Load(const std::string& relativePath);
  // Every rules/*.json that reads cleanly, ordered by Type.
  static std::vector<CheckersRulePtr> LoadAll();
  // All four enumerated options hold one of their defined values (not Unknown), and the type
  // is a defined one.
  static bool IsValid(const CheckersRule& rule);
};

}  // namespace Checkers
