#pragma once
// Holds the rule set the next game is played by: steps through the listed rule sets, toggles
// backward capture (which may turn the custom rule set into the working combination), restores
// the last chosen rule set at start-up, and announces every change. A running game keeps its
// own copy of its rule set, so nothing here reaches into it.
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "src/game/checkers_rules_container.h"
#include "src/game/rule_record.h"
#include "src/game/singleton.h"

namespace Checkers {

class GameRulesController : public Singleton<GameRulesController> {
 public:
  // The user's last choice in the rules menu, kept across launches.
  static constexpr const char* ChosenRuleKey = "ChosenRule";

  engine::Event<CheckersRulePtr> SetRuleEvent;
  engine::Event<> ChangeRuleEvent;
  CheckersRulePtr CurrentRule;
  std::shared_ptr<CheckersRulesContainer> RulesContainer;
  DiagonalMoves DiagonalMovesRule = DiagonalMoves::Unknown;
  Beating BeatingRule = Beating::Unknown;
  SimpleCheckersBackBeating BackBeatingRule = SimpleCheckersBackBeating::Unknown;
  ContinueBeatAfterLastRowAchieve ContinueBeatingLastRowRule =
      ContinueBeatAfterLastRowAchieve::Unknown;

  CheckersRulePtr GetRule();
  // What GetRule would return, with nothing selected or announced: the first listed rule set
  // with the working options, else the custom rule set with them.
  CheckersRulePtr PeekRule() const;
  // The rule set a stored record names, selecting nothing: the listed set of its type, or a
  // copy of the custom set with its options. None for an empty record or an unlisted type.
  CheckersRulePtr RuleOfRecord(const RuleRecord& record) const;
  // The listed rule set with this label, whatever its case, selecting nothing; none when no
  // listed set has it.
  CheckersRulePtr ListedRuleNamed(const std::string& label) const;
  void SetRule(CheckersRulePtr rule);
  void SetNextRule();
  void SetPrevRule();
  void SetDefaultRule();
  void SetRuleFromProgress();
  void ChangeBackBeatAvailability();
  void UpdateRulesParameters(const CheckersRuleOptions& options);

 private:
  bool IsWorkingCombination(const CheckersRuleOptions& options) const;
  CheckersRulePtr ListedWorkingRule() const;
  // Selects the rule set a record names; false when it names none.
  bool SelectRecord(const RuleRecord& record);
  void RememberChoice() const;

  int _ruleIndexInContainer = 0;
};

}  // namespace Checkers
