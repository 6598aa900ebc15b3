#include "src/board_view/board_visual.h"

#include <utility>

#include "src/game/game_controller.h"
#include "src/game/game_rules_controller.h"

namespace Checkers {

void BoardVisual::SetSurface(engine::MeshRenderer* boardRenderer,
                             std::shared_ptr<engine::Texture> nonReverseTexture,
                             std::shared_ptr<engine::Texture> reverseTexture) {
  _boardRenderer = boardRenderer;
  _nonReverseTexture = std::move(nonReverseTexture);
  _reverseTexture = std::move(reverseTexture);
}

bool BoardVisual::IsShowingReversedColouring() const {
  return _boardRenderer && _boardRenderer->Material && _reverseTexture &&
         _boardRenderer->Material->MainTexture() == _reverseTexture;
}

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
