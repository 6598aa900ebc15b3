#pragma once
// The order an overlay's quads are drawn in, with quads of one picture brought together so that
// they go in one draw: a quad goes ahead of quads painted before it only when it shares no pixel
// with any of them, so every pixel still blends its quads in the order they were painted.
#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/draw_list_2d.h"

namespace engine {

class OverlayBatches {
 public:
  // Indices into `quads` in drawing order; valid until the next call.
  const std::vector<std::size_t>& Order(const std::vector<Quad2D>& quads);

 private:
  struct Batch {
    const Texture* Image = nullptr;
    glm::vec2 Min{0.0f}, Max{0.0f};  // around all its quads
    std::vector<std::size_t> Quads;
  };
  // Kept from frame to frame with their storage.
  std::vector<Batch> _batches;
  std::size_t _used = 0;
  std::vector<std::size_t> _order;
};

}  // namespace engine
