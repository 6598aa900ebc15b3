#pragma once
// Screen-space quads drawn over the 3D view: the layer a UI canvas paints into. Coordinates
// are pixels of Screen with (0, 0) at the top-left corner and y running down. A list is filled
// anew for every frame (see GlRenderer::AddOverlay).
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/color.h"
#include "engine/render/font.h"
#include "engine/render/texture.h"

namespace engine {

struct Quad2D {
  glm::vec2 Min{0.0f}, Max{0.0f};
  glm::vec2 UvMin{0.0f}, UvMax{1.0f};
  Color Tint;
  std::shared_ptr<Texture> Image;  // null: a plain colour
};

class DrawList2D {
 public:
  void Clear() { _quads.clear(); }
  void Rect(const glm::vec2& min, const glm::vec2& max, Color color,
            std::shared_ptr<Texture> image = nullptr, glm::vec2 uvMin = glm::vec2(0.0f),
            glm::vec2 uvMax = glm::vec2(1.0f));
  // Text with its top-left corner at `topLeft`, one line `lineHeight` pixels high. Returns the
  // size the text took.
  glm::vec2 Text(const Font& font, const std::string& utf8, const glm::vec2& topLeft,
                 float lineHeight, Color color, TextAlignment alignment = TextAlignment::Left);
  const std::vector<Quad2D>& Quads() const { return _quads; }

 private:
  std::vector<Quad2D> _quads;
};

}  // namespace engine
