#pragma once
// The view of one square: its collider takes taps, its marker shows that the chosen piece may
// move there. The board view controller assigns it to a square at every board preparation.
#include <memory>

#include "engine/input/pointer.h"
#include "engine/render/renderer.h"

namespace Checkers {

class SquareVisual : public engine::Component, public engine::PointerClickHandler {
 public:
  int Id = 0;
  std::shared_ptr<engine::Material> SquareMaterial;
  engine::MeshRenderer* ShadowRenderer = nullptr;

  void Init(int id);
  void OnPointerClick(const engine::PointerEventData& eventData) override;
};

}  // namespace Checkers
