#pragma once
// The view of one square: its collider takes taps, its marker shows that the chosen piece may
// move there, and a second mark in its own colour shows that the computer's last move started
// or ended here. The board view controller assigns it to a square at every board preparation.
#include <memory>

#include "engine/input/pointer.h"
#include "engine/render/renderer.h"

namespace Checkers {

class SquareVisual : public engine::Component, public engine::PointerClickHandler {
 public:
  int Id = 0;
  std::shared_ptr<engine::Material> SquareMaterial;
  engine::MeshRenderer* ShadowRenderer = nullptr;
  engine::MeshRenderer* LastMoveRenderer = nullptr;

  void Init(int id);
  void OnPointerClick(const engine::PointerEventData& eventData) override;
};

}  // namespace Checkers
