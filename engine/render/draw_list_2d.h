#pragma once
// Screen-space quads drawn over the 3D view: the layer a UI canvas paints into. Coordinates
// are physical pixels of Screen with the origin at the bottom-left and y up, like pointer
// positions. A list is filled anew for every frame (see GlRenderer::AddOverlay); quads are
// drawn in the order they were added, later ones on top.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/font.h"
#include "engine/render/texture.h"

namespace engine {

struct Quad2D {
  glm::vec2 Min{0.0f}, Max{0.0f};
  glm::vec2 UvMin{0.0f}, UvMax{1.0f};  // UvMin at Min: (0,0) is the image's top-left for a
                                       // quad whose UvMin.y is given for its top edge
  Color Tint;
  std::shared_ptr<Texture> Image;  // null: a plain colour
};

class DrawList2D {
 public:
  void Clear();
  // A picture stretched over the rectangle, upright: the image's top row at max.y.
  void Rect(const glm::vec2& min, const glm::vec2& max, Color color,
            std::shared_ptr<Texture> image = nullptr, glm::vec2 uvTopLeft = glm::vec2(0.0f),
            glm::vec2 uvBottomRight = glm::vec2(1.0f));
  // Text whose block's top-left corner is at `topLeft`, one line `lineHeight` pixels high.
  // Returns the size the text took.
  glm::vec2 Text(const Font& font, const std::string& utf8, const glm::vec2& topLeft,
                 float lineHeight, Color color, TextAlignment alignment = TextAlignment::Left);

  // Everything added until the matching PopClip is cut to this rectangle (and to the clips
  // pushed before it).
  void PushClip(const glm::vec2& min, const glm::vec2& max);
  void PopClip();

  const std::vector<Quad2D>& Quads() const { return _quads; }

 private:
  void Add(Quad2D quad);
  std::vector<Quad2D> _quads;
  std::vector<std::pair<glm::vec2, glm::vec2>> _clips;
};

}  // namespace engine
