#include "src/board_view/covered_tops.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace Checkers {
namespace {

bool Opaque(const engine::MeshRenderer& body) {
  return body.IsActiveAndEnabled() && (!body.Material || !body.Material->IsTransparent());
}

}  // namespace

bool CoveredTops::StoodOn(const CheckerVisual& self, glm::vec2 at, float top) const {
  for (const CheckerVisual* other : _pieces) {
    if (other == &self || !other->CheckerRenderer || !Opaque(*other->CheckerRenderer)) continue;
    const glm::vec3 o = other->GetTransform().Position();
    if (glm::distance(glm::vec2(o.x, o.z), at) > OffAxis) continue;
    const float base = o.y - _bodies.BaseBelowOrigin;
    if (base <= top - Sunk && base >= top - MostSunk) return true;
  }
  return false;
}

void CoveredTops::LateUpdate() {
  if (!_bodies.Whole || !_bodies.WithoutTop) return;
  for (CheckerVisual* view : _pieces) {
    engine::MeshRenderer* body = view->CheckerRenderer;
    if (!body || !body->IsActiveAndEnabled()) continue;
    const glm::vec3 origin = view->GetTransform().Position();
    const glm::vec2 at(origin.x, origin.z);
    const float base = origin.y - _bodies.BaseBelowOrigin;
    engine::MeshRenderer* upper = view->KingRenderer;
    if (upper && upper->IsActiveAndEnabled()) {
      // The upper piece rests on the lower one once its drop has landed.
      const float rest = _bodies.Height - _bodies.BaseBelowOrigin;
      const bool landed = upper->GetTransform().LocalPosition.y <= rest + 1e-6f;
      body->Mesh = MeshFor(landed && Opaque(*upper));
      upper->Mesh = MeshFor(StoodOn(*view, at, base + 2.0f * _bodies.Height));
    } else {
      body->Mesh = MeshFor(StoodOn(*view, at, base + _bodies.Height));
    }
  }
}

}  // namespace Checkers
