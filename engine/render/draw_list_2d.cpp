#include "engine/render/draw_list_2d.h"

#include <algorithm>

namespace engine {

void DrawList2D::Clear() {
  _quads.clear();
  _clips.clear();
}

void DrawList2D::PushClip(const glm::vec2& min, const glm::vec2& max) {
  glm::vec2 lo = min, hi = max;
  if (!_clips.empty()) {
    lo = glm::max(lo, _clips.back().first);
    hi = glm::min(hi, _clips.back().second);
  }
  _clips.emplace_back(lo, glm::max(lo, hi));
}

void DrawList2D::PopClip() {
  if (!_clips.empty()) _clips.pop_back();
}

void DrawList2D::Add(Quad2D q) {
  if (!_clips.empty()) {
    // Cut the quad on the CPU so clipped quads still batch; texture coordinates follow.
    const auto [lo, hi] = _clips.back();
    const glm::vec2 min = glm::max(q.Min, lo), max = glm::min(q.Max, hi);
    if (min.x >= max.x || min.y >= max.y) return;
    const glm::vec2 size = q.Max - q.Min;
    auto uvAt = [&](const glm::vec2& p) {
      const glm::vec2 t((p.x - q.Min.x) / size.x, (p.y - q.Min.y) / size.y);
      return q.UvMin + (q.UvMax - q.UvMin) * t;
    };
    const glm::vec2 uvMin = uvAt(min), uvMax = uvAt(max);
    q.Min = min;
    q.Max = max;
    q.UvMin = uvMin;
    q.UvMax = uvMax;
  }
  if (q.Min.x >= q.Max.x || q.Min.y >= q.Max.y) return;
  _quads.push_back(std::move(q));
}

void DrawList2D::Rect(const glm::vec2& min, const glm::vec2& max, Color color,
                      std::shared_ptr<Texture> image, glm::vec2 uvTopLeft,
                      glm::vec2 uvBottomRight) {
  // Min is the bottom-left corner, where the image's bottom-left texel goes.
  Add({min,
       max,
       {uvTopLeft.x, uvBottomRight.y},
       {uvBottomRight.x, uvTopLeft.y},
       color,
       std::move(image)});
}

glm::vec2 DrawList2D::Text(const Font& font, const std::string& utf8, const glm::vec2& topLeft,
                           float lineHeight, Color color, TextAlignment alignment) {
  const TextLayout layout = font.Layout(utf8, alignment);
  const float scale = lineHeight / font.LineHeight();
  for (const GlyphQuad& q : layout.Quads) {
    // Layout rows run down from the top; screen y runs up.
    const glm::vec2 min(topLeft.x + q.Min.x * scale, topLeft.y - q.Max.y * scale);
    const glm::vec2 max(topLeft.x + q.Max.x * scale, topLeft.y - q.Min.y * scale);
    Add({min, max, {q.UvMin.x, q.UvMax.y}, {q.UvMax.x, q.UvMin.y}, color, font.Atlas()});
  }
  return layout.Size * scale;
}

}  // namespace engine
