#include "src/board_view/square_collider.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace Checkers {

std::optional<float> SquareCollider::Raycast(const engine::Ray& worldRay) const {
  // Squares stand one unit apart about the board's centre, so the edge rows and columns are
  // those more than three units out; each grows outwards only.
  // The reach is on the edges beyond the board's centre as the viewer stands (the far edge); a
  // tap on the table in front of the near edge stays a tap on the table.
  constexpr float EdgeBeyond = 3.0f;
  const glm::vec3 at = GetTransform().LocalPosition;
  // From the viewer to the board's centre, in the square's own space.
  const glm::vec3 viewer =
      glm::vec3(GetTransform().WorldToLocalMatrix() * glm::vec4(worldRay.Origin, 1.0f));
  const glm::vec3 ahead = -at - viewer;
  glm::vec3 center = Center, size = Size;
  for (int axis : {0, 2}) {
    if (std::abs(at[axis]) <= EdgeBeyond || at[axis] * ahead[axis] <= 0.0f) continue;
    size[axis] += Reach;
    center[axis] += (at[axis] > 0.0f ? 0.5f : -0.5f) * Reach;
  }
  return RaycastBox(worldRay, center, size);
}

}  // namespace Checkers
