#pragma once
// Components that put something on screen. The render backend draws every active, enabled
// renderer with its object's world matrix: opaque ones first, then transparent ones by
// SortingOrder and, within one order, farthest first.
#include <memory>

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/sprite.h"

namespace engine {

class Renderer : public Component {
 public:
  std::shared_ptr<engine::Material> Material;
  int SortingOrder = 0;
};

class MeshRenderer : public Renderer {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material) {
    Mesh = std::move(mesh);
    Material = std::move(material);
  }
  std::shared_ptr<engine::Mesh> Mesh;
};

// A textured quad in the object's XY plane, facing -Z, always drawn as transparent and unlit.
// Its colour multiplies the sprite's pixels (and the material's colour, when one is set).
class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::shared_ptr<engine::Sprite> sprite) : Sprite(std::move(sprite)) {}
  std::shared_ptr<engine::Sprite> Sprite;
  engine::Color Color;
};

}  // namespace engine
