#include "src/ui/info_popup.h"

#include "src/game/game_rules_controller.h"

namespace Checkers {

void InfoPopup::UpdateView() {
  if (!_infoField) return;
  const CheckersRulePtr rule = GameRulesController::Instance()->GetRule();
  _infoField->Value = rule ? rule->Info : std::string();
}

}  // namespace Checkers
