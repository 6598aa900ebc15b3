#pragma once
// Keeps every piece's soft shadow on the surface under the piece, wherever the piece is and
// however high: the squares or the frame over the board, the table beside it, or the top of
// the stack of captured pieces it comes down on. A piece that rises casts a larger and fainter
// shadow (the same darkness spread wider); a piece below the surface it stands over (a view
// waiting under the table) casts none. The shadows are placed after the frame's tweens have
// moved the pieces, so they never trail them, and they fade with their pieces.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "src/board_view/checker_visual.h"

namespace Checkers {

class PieceShadows : public engine::Component {
 public:
  // Heights and half-widths, in world units, of what a shadow can lie on; the board is
  // centred on the origin.
  struct Surfaces {
    float SquaresTop = 0.0f;
    float SquaresHalfWidth = 4.0f;
    float FrameTop = 0.06f;
    float FrameHalfWidth = 4.6f;
    float Table = -0.35f;
  };
  // A piece's underside below its view's origin, the height of one piece body (a king is
  // two) and its radius.
  struct PieceSize {
    float BaseBelowOrigin = 0.28f;
    float Height = 0.16f;
    float Radius = 0.42f;
  };
  // How much wider the shadow grows for each unit the piece's underside is above the surface.
  static constexpr float SpreadPerUnit = 0.4f;
  // How far above the surface the shadow lies, clear of it in the depth test.
  static constexpr float Lift = 0.002f;
  // How far a piece may sink into what it stands on: a stack's pieces overlap a little.
  static constexpr float Overlap = 0.02f;

  void Configure(const Surfaces& surfaces, const PieceSize& piece) {
    _surfaces = surfaces;
    _piece = piece;
  }
  void AddPiece(CheckerVisual* view) { _pieces.push_back(view); }

 protected:
  void LateUpdate() override { PlaceShadows(); }

 private:
  void PlaceShadows();
  // The height of what lies under the point (x, z) of a piece whose underside is at `base`:
  // the board or the table, or the top of a piece stacked beside the board below it.
  float SurfaceUnder(glm::vec2 at, float base, const CheckerVisual* self) const;
  bool IsOverBoard(glm::vec2 at) const;
  float Top(const CheckerVisual& view) const;
  float Base(const CheckerVisual& view) const;

  Surfaces _surfaces;
  PieceSize _piece;
  std::vector<CheckerVisual*> _pieces;
};

}  // namespace Checkers
