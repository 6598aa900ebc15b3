#pragma once
// The board surface: shows the normal or the reversed colouring of the squares, following the
// rule set of the game on the board.
#include <memory>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace Checkers {

class BoardVisual : public engine::Component {
 public:
  // Given by the scene that builds the board: the surface's renderer and its two colourings.
  void SetSurface(engine::MeshRenderer* boardRenderer,
                  std::shared_ptr<engine::Texture> nonReverseTexture,
                  std::shared_ptr<engine::Texture> reverseTexture);
  void UpdateView();
  bool IsShowingReversedColouring() const;

 private:
  engine::MeshRenderer* _boardRenderer = nullptr;
  std::shared_ptr<engine::Texture> _nonReverseTexture;
  std::shared_ptr<engine::Texture> _reverseTexture;
  static constexpr const char* _albedoFieldName = "_MainTex";
};

}  // namespace Checkers
