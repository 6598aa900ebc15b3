#include "src/board_view/board_visual.h"

#include "src/game/game_rules_controller.h"

namespace Checkers {

void BoardVisual::UpdateView() {
  CheckersRulePtr rule = GameRulesController::Instance()->GetRule();
  const bool reversed = rule && rule->Options.IsReverseBoard;
  if (_boardRenderer && _boardRenderer->Material) {
    _boardRenderer->Material->SetTexture(_albedoFieldName, reversed ? _reverseTexture : _nonReverseTexture);
  }
}

}  // namespace Checkers
