#include "engine/render/draw_list_2d.h"

namespace engine {

void DrawList2D::Rect(const glm::vec2& min, const glm::vec2& max, Color color,
                      std::shared_ptr<Texture> image, glm::vec2 uvMin, glm::vec2 uvMax) {
  _quads.push_back({min, max, uvMin, uvMax, color, std::move(image)});
}

glm::vec2 DrawList2D::Text(const Font& font, const std::string& utf8, const glm::vec2& topLeft,
                           float lineHeight, Color color, TextAlignment alignment) {
  const TextLayout layout = font.Layout(utf8, alignment);
  const float scale = lineHeight / font.LineHeight();
  for (const GlyphQuad& q : layout.Quads) {
    _quads.push_back({topLeft + q.Min * scale, topLeft + q.Max * scale, q.UvMin, q.UvMax, color,
                      font.Atlas()});
  }
  return layout.Size * scale;
}

}  // namespace engine
