#include "src/board_view/checker_visual.h"

#include <functional>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "src/board_view/board_controller.h"
#include "src/game/game_controller.h"

namespace Checkers {

void CheckerVisual::Init(int id) {
  Id = id;
  Object().Name = "Checker: " + std::to_string(id);
}

void CheckerVisual::OnPointerClick(const engine::PointerEventData& /*eventData*/) {
  if (BoardController* board = BoardController::Instance()) board->OnCheckerClicked(Id);
}

engine::SequenceHandle CheckerVisual::Fade(float height, float alpha, float time) {
  engine::Transform& t = GetTransform();
  engine::SequenceHandle sequence = engine::Tween::Sequence();
  sequence.LinkTo(Object());
  sequence.Append(engine::Tween::LocalMoveY(t, height, time));
  auto joinAlpha = [&](std::function<engine::Color*()> color) {
    sequence.Join(engine::Tween::To([color] { return color()->a; },
                                    [color](float a) { color()->a = a; }, alpha, time)
                      .LinkTo(Object()));
  };
  // The body's material is this view's own copy, so fading it touches no other piece. The
  // tween holds the material it fades: a later preparation may give the view a new one.
  if (CheckerRenderer && CheckerRenderer->Material) {
    std::shared_ptr<engine::Material> material = CheckerRenderer->Material;
    joinAlpha([material] { return &material->Color; });
  }
  // The sprites live on this view's child objects, destroyed only with it (the link drops
  // the tween then). The shadow follows the body's alpha (PieceShadows).
  for (engine::SpriteRenderer* sprite : {ChoosenCheckerRenderer, SuperCheckerRenderer}) {
    if (sprite) joinAlpha([sprite] { return &sprite->Color; });
  }
  return sequence;
}

void CheckerVisual::Show(float time) {
  _hidden = false;
  _show.Kill(false);
  SetEnableCollider(true);
  _show = Fade(BoardController::RestHeight, 1.0f, time);
}

void CheckerVisual::Hide(float time) {
  _hidden = true;
  _hide.Kill(false);
  SetEnableCollider(false);
  _hide = Fade(BoardController::RestHeight + HiddenLift, 0.0f, time);
}

void CheckerVisual::FinishHide() {
  if (_hide.IsActive()) {
    _hide.Kill(true);
  } else if (!_hidden) {
    Hide(0.0f);
  }
}

void CheckerVisual::ShowAtOnce() {
  _hidden = false;
  _show.Kill(false);
  _hide.Kill(false);
  SetEnableCollider(true);
  if (CheckerRenderer && CheckerRenderer->Material) CheckerRenderer->Material->Color.a = 1.0f;
  for (engine::SpriteRenderer* sprite : {ChoosenCheckerRenderer, SuperCheckerRenderer}) {
    if (sprite) sprite->Color.a = 1.0f;
  }
}

void CheckerVisual::SetEnableCollider(bool enable) {
  if (CheckerCollider) CheckerCollider->Enabled(enable);
}

void CheckerVisual::ShowKing(bool king, bool drop) {
  if (!KingRenderer) return;
  engine::Transform& top = KingRenderer->GetTransform();
  // A drop still falling lands first, so the piece's resting height is where it stands.
  engine::Tween::Kill(&top, true);
  const bool wasKing = KingRenderer->Enabled();
  KingRenderer->Enabled(king);
  if (!king) return;
  // The same material as the lower piece, so fades and colours take both.
  if (CheckerRenderer) KingRenderer->Material = CheckerRenderer->Material;
  if (wasKing || !drop) return;
  const float rest = top.LocalPosition.y;
  top.LocalPosition.y = rest + KingDropHeight;
  engine::Tween::LocalMoveY(top, rest, KingDropDuration).SetEase(engine::Ease::InExpo);
}

void CheckerVisual::BecomeCrownCheckerImmediately() {
  const CorePtr& core = GameController::Instance()->CoreInstance;
  if (!core) return;
  CheckerPtr checker = core->GetChecker(Id);
  if (!checker) return;
  checker->IsSuperChecker = true;
  BoardController::Instance()->SetCrownChecker(checker);
}

}  // namespace Checkers
