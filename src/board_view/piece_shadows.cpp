#include "src/board_view/piece_shadows.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"

namespace Checkers {

bool PieceShadows::IsOverBoard(glm::vec2 at) const {
  return std::max(std::abs(at.x), std::abs(at.y)) <= _surfaces.FrameHalfWidth;
}

float PieceShadows::Base(const CheckerVisual& view) const {
  return view.GetTransform().Position().y - _piece.BaseBelowOrigin;
}

float PieceShadows::Top(const CheckerVisual& view) const {
  return Base(view) + _piece.Height * (view.IsShownAsKing() ? 2.0f : 1.0f);
}

float PieceShadows::SurfaceUnder(glm::vec2 at, float base, const CheckerVisual* self) const {
  if (std::max(std::abs(at.x), std::abs(at.y)) <= _surfaces.SquaresHalfWidth)
    return _surfaces.SquaresTop;
  if (IsOverBoard(at)) return _surfaces.FrameTop;
  // Beside the board only the stacks of captured pieces stand on the table.
  float surface = _surfaces.Table;
  for (const CheckerVisual* other : _pieces) {
    if (other == self || !other->CheckerRenderer || !other->CheckerRenderer->Enabled()) continue;
    const glm::vec3 o = other->GetTransform().Position();
    if (glm::distance(glm::vec2(o.x, o.z), at) > _piece.Radius) continue;
    const float top = Top(*other);
    if (top <= base + Overlap) surface = std::max(surface, top);
  }
  return surface;
}

void PieceShadows::PlaceShadows() {
  for (CheckerVisual* view : _pieces) {
    engine::SpriteRenderer* shadow = view->GroundShadowRenderer;
    if (!shadow) continue;
    const glm::vec3 origin = view->GetTransform().Position();
    const float base = origin.y - _piece.BaseBelowOrigin;
    const glm::vec2 at(origin.x, origin.z);
    const float surface = SurfaceUnder(at, base, view);
    const engine::MeshRenderer* body = view->CheckerRenderer;
    const bool casts = body && body->IsActiveAndEnabled() && base >= surface - Overlap;
    shadow->Enabled(casts);
    if (!casts) continue;
    const float spread = 1.0f + SpreadPerUnit * std::max(0.0f, base - surface);
    engine::Transform& transform = shadow->GetTransform();
    transform.Position({at.x, surface + Lift, at.y});
    transform.LocalScale = glm::vec3(spread, spread, 1.0f);
    // The darkness of the piece's shadow at rest, spread over the larger blob, and faded as
    // the piece is.
    const float opacity = body->Material ? body->Material->Color.a : 1.0f;
    shadow->Color.a = opacity / (spread * spread);
  }
}

}  // namespace Checkers
