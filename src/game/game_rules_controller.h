#pragma once
// Holds the rule set the next game is played by: steps through the listed rule sets, toggles
// backward capture (which may turn the custom rule set into the working combination), restores
// the saved game's rule set at start-up, and announces every change.
#include <memory>

#include "engine/core/event.h"
#include "src/game/checkers_rules_container.h"
#include "src/game/singleton.h"

namespace Checkers {

class GameRulesController : public Singleton<GameRulesController> {
 public:
  engine::Event<CheckersRulePtr> SetRuleEvent;
  engine::Event<> ChangeRuleEvent;
  CheckersRulePtr CurrentRule;
  std::shared_ptr<CheckersRulesContainer> RulesContainer;
  DiagonalMoves DiagonalMovesRule = DiagonalMoves::Unknown;
  Beating BeatingRule = Beating::Unknown;
  SimpleCheckersBackBeating BackBeatingRule = SimpleCheckersBackBeating::Unknown;
  ContinueBeatAfterLastRowAchieve ContinueBeatingLastRowRule = ContinueBeatAfterLastRowAchieve::Unknown;

  CheckersRulePtr GetRule();
  void SetRule(CheckersRulePtr rule);
  void SetNextRule();
  void SetPrevRule();
  void SetDefaultRule();
  void SetRuleFromProgress();
  void ChangeBackBeatAvailability();
  void UpdateRulesParameters(const CheckersRuleOptions& options);

 private:
  int _ruleIndexInContainer = 0;
};

}  // namespace Checkers
