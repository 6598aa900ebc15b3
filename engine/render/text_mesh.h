#pragma once
// Text placed in the 3D scene, in the object's XY plane facing -Z, drawn unlit and
// transparent in Color (times the material's colour when one is set).
#include <memory>
#include <string>

#include "engine/core/text_anchor.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"

namespace engine {

class TextMesh : public Renderer {
 public:
  std::string Text;
  float CharacterSize = 0.5f;  // height of one line in world units
  TextAnchor Anchor = TextAnchor::MiddleCenter;
  TextAlignment Alignment = TextAlignment::Center;
  engine::Color Color;
  std::shared_ptr<engine::Font> Font;  // null: Font::Default()

  // The mesh for the current text, rebuilt when a field changed; null when no font exists.
  const std::shared_ptr<Mesh>& BuiltMesh();
  std::shared_ptr<engine::Font> UsedFont() const;

 private:
  std::shared_ptr<Mesh> _mesh;
  std::string _builtText;
  float _builtSize = -1.0f;
  TextAnchor _builtAnchor = TextAnchor::MiddleCenter;
  TextAlignment _builtAlignment = TextAlignment::Center;
  const engine::Font* _builtFont = nullptr;
};

}  // namespace engine
