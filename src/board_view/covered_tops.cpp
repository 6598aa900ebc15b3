#include "src/board_view/covered_tops.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace Checkers {
namespace {

bool Opaque(const engine::MeshRenderer& body) {
  return body.IsActiveAndEnabled() && (!body.Material || !body.Material->IsTransparent());
}

}  // namespace

bool CoveredTops::StoodOn(std::size_t self, glm::vec2 at, float top) const {
  for (std::size_t i = 0; i < _places.size(); ++i) {
    const Place& other = _places[i];
    if (i == self || !other.OpaqueBody) continue;
    if (glm::distance(glm::vec2(other.Origin.x, other.Origin.z), at) > OffAxis) continue;
    const float base = other.Origin.y - _bodies.BaseBelowOrigin;
    if (base <= top - Sunk && base >= top - MostSunk) return true;
  }
  return false;
}

void CoveredTops::LateUpdate() {
  if (!_bodies.Whole || !_bodies.WithoutTop) return;
  _places.resize(_pieces.size());
  for (std::size_t i = 0; i < _pieces.size(); ++i) {
    const CheckerVisual& view = *_pieces[i];
    _places[i].OpaqueBody = view.CheckerRenderer && Opaque(*view.CheckerRenderer);
    _places[i].Origin = view.GetTransform().Position();
  }
  for (std::size_t i = 0; i < _pieces.size(); ++i) {
    CheckerVisual* view = _pieces[i];
    engine::MeshRenderer* body = view->CheckerRenderer;
    if (!body || !body->IsActiveAndEnabled()) continue;
    const glm::vec3 origin = _places[i].Origin;
    const glm::vec2 at(origin.x, origin.z);
    const float base = origin.y - _bodies.BaseBelowOrigin;
    engine::MeshRenderer* upper = view->KingRenderer;
    if (upper && upper->IsActiveAndEnabled()) {
      // The upper piece rests on the lower one once its drop has landed.
      const float rest = _bodies.Height - _bodies.BaseBelowOrigin;
      const bool landed = upper->GetTransform().LocalPosition.y <= rest + 1e-6f;
      body->Mesh = MeshFor(landed && Opaque(*upper));
      upper->Mesh = MeshFor(StoodOn(i, at, base + 2.0f * _bodies.Height));
    } else {
      body->Mesh = MeshFor(StoodOn(i, at, base + _bodies.Height));
    }
  }
}

}  // namespace Checkers
