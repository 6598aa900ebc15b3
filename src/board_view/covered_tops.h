#pragma once
// Draws a piece that another piece stands on without its top: under a king's upper piece, and
// under a piece stacked on it beside the board, the top lies inside the piece above, where no
// camera sees it, yet the software driver would still set up and bin every triangle of it. A
// piece above that is still coming down, or fading, leaves the top drawn.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/render/mesh.h"
#include "src/board_view/checker_visual.h"

namespace Checkers {

class CoveredTops : public engine::Component {
 public:
  struct Bodies {
    std::shared_ptr<engine::Mesh> Whole, WithoutTop;
    float BaseBelowOrigin = 0.28f;  // a body's underside below its view's origin
    float Height = 0.16f;           // of one body; a king is two
  };
  // How far a piece must have sunk into the one under it before that one's top is left out:
  // the piece's rounded lower edge then reaches past the whole top.
  static constexpr float Sunk = 0.005f;
  // How far a stack's pieces may sink into each other, and stand off their common axis.
  static constexpr float MostSunk = 0.02f;
  static constexpr float OffAxis = 0.005f;

  void Configure(const Bodies& bodies) { _bodies = bodies; }
  void AddPiece(CheckerVisual* view) { _pieces.push_back(view); }

 protected:
  void LateUpdate() override;

 private:
  // Whether an opaque body of another piece than the `self`th stands on the top at `top`,
  // over `at`.
  bool StoodOn(std::size_t self, glm::vec2 at, float top) const;
  const std::shared_ptr<engine::Mesh>& MeshFor(bool covered) const {
    return covered ? _bodies.WithoutTop : _bodies.Whole;
  }

  Bodies _bodies;
  std::vector<CheckerVisual*> _pieces;
  // Each piece's place this frame, found once: every piece is compared with every other.
  struct Place {
    glm::vec3 Origin{0.0f};
    bool OpaqueBody = false;
  };
  std::vector<Place> _places;
};

}  // namespace Checkers
