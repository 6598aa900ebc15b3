#pragma once
// A square's tap target. Seen at a slant from the player's side, the far row's squares are
// drawn too shallow on a phone to tap reliably, so a square on the board's edge reaches past
// the edge onto the frame and the table beyond it, where no other square lies: a tap there can
// only be meant for it. The reach is on the edges beyond the board's centre from where the
// camera stands, whichever they are as the view spins; the edges nearer the player have none.
#include "engine/input/collider.h"

namespace Checkers {

class SquareCollider : public engine::BoxCollider {
 public:
  // The square's own box: a unit square, thin.
  SquareCollider() : engine::BoxCollider(glm::vec3(1.0f, 0.02f, 1.0f)) {}

  // How far past the board's edge an edge square takes taps, in board units.
  float Reach = 0.0f;

  std::optional<float> Raycast(const engine::Ray& worldRay) const override;
};

}  // namespace Checkers
