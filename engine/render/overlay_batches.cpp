#include "engine/render/overlay_batches.h"

namespace engine {
namespace {

// Rectangles that only touch share no pixel: a pixel centre on the common edge belongs to one.
bool Overlap(const glm::vec2& aMin, const glm::vec2& aMax, const glm::vec2& bMin,
             const glm::vec2& bMax) {
  return aMin.x < bMax.x && bMin.x < aMax.x && aMin.y < bMax.y && bMin.y < aMax.y;
}

}  // namespace

const std::vector<std::size_t>& OverlayBatches::Order(const std::vector<Quad2D>& quads) {
  _used = 0;
  for (std::size_t i = 0; i < quads.size(); ++i) {
    const Quad2D& quad = quads[i];
    // The latest batch of the same picture that no batch after it stands in the way of.
    Batch* join = nullptr;
    for (std::size_t k = _used; k-- > 0;) {
      Batch& batch = _batches[k];
      if (batch.Image == quad.Image.get()) {
        join = &batch;
        break;
      }
      if (!Overlap(quad.Min, quad.Max, batch.Min, batch.Max)) continue;
      bool blocked = false;
      for (std::size_t other : batch.Quads) {
        if (Overlap(quad.Min, quad.Max, quads[other].Min, quads[other].Max)) {
          blocked = true;
          break;
        }
      }
      if (blocked) break;
    }
    if (!join) {
      if (_used == _batches.size()) _batches.emplace_back();
      join = &_batches[_used++];
      join->Image = quad.Image.get();
      join->Min = quad.Min;
      join->Max = quad.Max;
      join->Quads.clear();
    }
    join->Min = glm::min(join->Min, quad.Min);
    join->Max = glm::max(join->Max, quad.Max);
    join->Quads.push_back(i);
  }
  _order.clear();
  for (std::size_t k = 0; k < _used; ++k)
    _order.insert(_order.end(), _batches[k].Quads.begin(), _batches[k].Quads.end());
  return _order;
}

}  // namespace engine
