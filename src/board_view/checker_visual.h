#pragma once
// The view of one piece: its body, the collider that takes taps, the highlight ring, the soft
// shadow it casts (kept on the surface under it by PieceShadows, not carried along with it),
// and for a king a second body stacked on the first with the crown on top,
// plain from every side. The board view controller assigns it to a piece at every board
// preparation; the fade waves hide and show it. Holds plain renderer components, so it works with
// or without a window: the renderer draws them when there is one.
#include "engine/input/collider.h"
#include "engine/input/pointer.h"
#include "engine/render/renderer.h"
#include "engine/tween/tween.h"

namespace Checkers {

class CheckerVisual : public engine::Component, public engine::PointerClickHandler {
 public:
  int Id = 0;
  engine::MeshRenderer* CheckerRenderer = nullptr;
  engine::Collider* CheckerCollider = nullptr;
  engine::SpriteRenderer* ChoosenCheckerRenderer = nullptr;
  engine::SpriteRenderer* SuperCheckerRenderer = nullptr;
  // The upper piece of a king; the crown sprite rides on it.
  engine::MeshRenderer* KingRenderer = nullptr;
  engine::SpriteRenderer* GroundShadowRenderer = nullptr;
  static constexpr float KingDropHeight = 0.6f;
  static constexpr float KingDropDuration = 0.25f;

  void Init(int id);
  void Show(float time = 0.0f);
  void Hide(float time = 0.0f);
  // Ends any fade where it stands and makes the piece opaque and tappable in this call.
  void ShowAtOnce();
  // Ends a hide under way as it would end, or hides at once a piece no hide has reached.
  void FinishHide();
  void SetEnableCollider(bool enable);
  // Stacks the upper piece on (or takes it off); `drop` lets a new one fall into place.
  void ShowKing(bool king, bool drop);
  bool IsShownAsKing() const { return KingRenderer && KingRenderer->Enabled(); }
  void BecomeCrownCheckerImmediately();

  void OnPointerClick(const engine::PointerEventData& eventData) override;

 private:
  // A hidden piece stands this much above its rest.
  static constexpr float HiddenLift = 0.2f;
  // The heights are the board's rest, not the piece's height of the moment: a piece caught in
  // the air by a fade (a move's arc) must come down on its square, not where it was caught.
  engine::SequenceHandle Fade(float height, float alpha, float time);

  engine::SequenceHandle _show;
  engine::SequenceHandle _hide;
  bool _hidden = false;  // the last fade asked for was a hide
};

}  // namespace Checkers
