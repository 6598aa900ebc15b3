#include "src/board_view/board_visual.h"

#include "src/game/game_controller.h"
#include "src/game/game_rules_controller.h"

namespace Checkers {

void BoardVisual::UpdateView() {
  // The colouring of the game on the board: a choice in the rules menu waits for the next game.
  const CorePtr& core = GameController::Instance()->CoreInstance;
  const CheckersRulePtr rule = core ? core->GameRule : GameRulesController::Instance()->PeekRule();
  const bool reversed = rule && rule->Options.IsReverseBoard;
  if (_boardRenderer && _boardRenderer->Material) {
    _boardRenderer->Material->SetTexture(_albedoFieldName,
                                         reversed ? _reverseTexture : _nonReverseTexture);
  }
}

}  // namespace Checkers
