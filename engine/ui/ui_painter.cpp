#include "engine/ui/ui_painter.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/scene.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace engine {

namespace {

Color Multiply(const Color& a, const Color& b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

LineAlign HorizontalOf(TextAnchor anchor) {
  static constexpr LineAlign kByColumn[] = {LineAlign::Left, LineAlign::Center, LineAlign::Right};
  return kByColumn[AnchorColumn(anchor)];
}

}  // namespace

void UiPainter::Paint(const Scene& scene, DrawList2D& list) {
  _atlas.BeginFrame();
  for (auto& [text, cached] : _layouts) cached.Used = false;
  for (const Canvas* canvas : Canvas::RootCanvases(scene)) {
    std::unordered_map<const Graphic*, Color> stateTints;
    // The state of the nearest control at or above each element: a control's label and icon
    // press and grey out with it, so every control shows its state one way.
    std::unordered_map<const GameObject*, Color> controlTints;
    const float canvasScale = canvas->Scale();
    canvas->Walk([&](GameObject& element, const UiPlace& place) {
      std::optional<Color> controlTint;
      if (auto above = controlTints.find(element.Parent()); above != controlTints.end())
        controlTint = above->second;
      for (const auto& component : element.Components()) {
        if (component->IsDestroyed() || !component->Enabled()) continue;
        if (auto* control = dynamic_cast<const Selectable*>(component.get())) {
          controlTint = control->StateColor();
          if (const Graphic* target = control->TargetGraphic.Get()) {
            stateTints[target] = *controlTint;
          }
        }
      }
      if (controlTint) controlTints[&element] = *controlTint;
      // Children are not clipped by their parent's rectangle, so the walk goes on below
      // elements that are themselves out of sight.
      if (!place.Visible()) return true;
      list.PushClip(place.Clip.Min, place.Clip.Max);
      for (const auto& component : element.Components()) {
        if (component->IsDestroyed() || !component->Enabled()) continue;
        const auto* graphic = dynamic_cast<const Graphic*>(component.get());
        if (!graphic) continue;
        auto tint = stateTints.find(graphic);
        const Color state = tint != stateTints.end() ? tint->second : controlTint.value_or(Color{});
        if (auto* image = dynamic_cast<const UiImage*>(graphic))
          PaintImage(*image, place, state, list);
        if (auto* text = dynamic_cast<const UiText*>(graphic)) {
          PaintText(*text, place, canvasScale, state, list);
        }
      }
      list.PopClip();
      return true;
    });
  }
  std::erase_if(_layouts, [](const auto& entry) { return !entry.second.Used; });
  _atlas.AtlasTexture();  // hands new glyphs to the renderer
}

void UiPainter::PaintImage(const UiImage& image, const UiPlace& place, const Color& state,
                           DrawList2D& list) {
  const Color color = Multiply(image.Color, state);
  if (color.a <= 0.0f) return;
  glm::vec2 min = place.Rect.Min, max = place.Rect.Max;
  glm::vec2 uvTopLeft(0.0f), uvBottomRight(1.0f);
  std::shared_ptr<Texture> texture;
  const Sprite* sprite = image.Sprite.get();
  if (sprite && sprite->Texture) {
    texture = sprite->Texture;
    uvTopLeft = sprite->UvMin;
    uvBottomRight = sprite->UvMax;
    const glm::vec2 texels =
        glm::abs(uvBottomRight - uvTopLeft) *
        glm::vec2(static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
    if (image.SliceBorder > 0.0f && image.SliceSize > 0.0f && texels.x > 0 && texels.y > 0) {
      // The edges keep their size on screen, at most half the rectangle's shorter side.
      const glm::vec2 size = glm::abs(max - min);
      const float edge = std::min(image.SliceSize * std::abs(place.Mapping.Scale.y),
                                  0.5f * std::min(size.x, size.y));
      const glm::vec2 uvEdge = (uvBottomRight - uvTopLeft) * (image.SliceBorder / texels);
      PaintSliced(min, max, edge, uvTopLeft, uvBottomRight, uvEdge, color, texture, list);
      return;
    }
    if (image.PreserveAspect) {
      const glm::vec2 size = max - min;
      if (texels.x > 0 && texels.y > 0 && size.x > 0 && size.y > 0) {
        const float fit = std::min(size.x / texels.x, size.y / texels.y);
        const glm::vec2 shown = texels * fit;
        min += (size - shown) * 0.5f;
        max = min + shown;
      }
    }
  }
  list.Rect(min, max, color, std::move(texture), uvTopLeft, uvBottomRight);
}

void UiPainter::PaintSliced(const glm::vec2& min, const glm::vec2& max, float edge,
                            const glm::vec2& uvTopLeft, const glm::vec2& uvBottomRight,
                            const glm::vec2& uvEdge, const Color& color,
                            const std::shared_ptr<Texture>& texture, DrawList2D& list) {
  // Columns left to right and rows top to bottom; the screen's y runs up.
  const float xs[4] = {min.x, min.x + edge, max.x - edge, max.x};
  const float ys[4] = {max.y, max.y - edge, min.y + edge, min.y};
  const float us[4] = {uvTopLeft.x, uvTopLeft.x + uvEdge.x, uvBottomRight.x - uvEdge.x,
                       uvBottomRight.x};
  const float vs[4] = {uvTopLeft.y, uvTopLeft.y + uvEdge.y, uvBottomRight.y - uvEdge.y,
                       uvBottomRight.y};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      if (xs[column + 1] <= xs[column] || ys[row] <= ys[row + 1]) continue;
      list.Rect({xs[column], ys[row + 1]}, {xs[column + 1], ys[row]}, color, texture,
                {us[column], vs[row]}, {us[column + 1], vs[row + 1]});
    }
  }
}

const LaidText& UiPainter::Layout(const UiText& text, const TextStyle& style,
                                  const std::shared_ptr<const FontFace>& face) {
  CachedLayout& cached = _layouts[&text];
  cached.Used = true;
  const bool same =
      cached.Value == text.Value && cached.Rich == text.RichText && cached.Face == face.get() &&
      cached.Generation == _atlas.Generation() && cached.Style.PixelSize == style.PixelSize &&
      cached.Style.MaxWidth == style.MaxWidth && cached.Style.LineSpacing == style.LineSpacing &&
      cached.Style.Align == style.Align;
  if (!same) {
    cached.Value = text.Value;
    cached.Rich = text.RichText;
    cached.Face = face.get();
    cached.Style = style;
    cached.Laid = LayOutText(face, text.Runs(), style, &_atlas);
    // Read after laying out: the atlas may have grown meanwhile, and the UVs are its new ones.
    const bool complete = std::all_of(cached.Laid.Glyphs.begin(), cached.Laid.Glyphs.end(),
                                      [](const LaidGlyph& g) { return g.Stored; });
    cached.Generation = complete ? _atlas.Generation() : -1;
  }
  return cached.Laid;
}

void UiPainter::PaintText(const UiText& text, const UiPlace& place, float canvasScale,
                          const Color& state, DrawList2D& list) {
  if (text.Value.empty()) return;
  const std::shared_ptr<const FontFace> face = text.Font ? text.Font
                                               : Font    ? Font
                                                         : FontFace::Default();
  if (!face) return;
  // Glyphs are rasterised at the canvas's scale; an element's own scale (a popup growing in)
  // only stretches the quads, so animations do not fill the atlas with passing sizes.
  const float pixels = std::round(text.FontSize * canvasScale);
  const float stretch = std::abs(place.Mapping.Scale.y) / canvasScale;
  if (pixels < 1.0f || stretch <= 0.0f) return;
  const glm::vec2 size = glm::abs(place.Rect.Size()) / stretch;
  TextStyle style;
  style.PixelSize = static_cast<int>(pixels);
  // Half a pixel of slack: a text measured to fit exactly must not wrap from rounding.
  style.MaxWidth = text.Wrap ? std::max(1.0f, size.x + 0.5f) : 0.0f;
  style.LineSpacing = text.LineSpacing;
  style.Align = HorizontalOf(text.Alignment);
  const LaidText& laid = Layout(text, style, face);

  // The block's offset from the rectangle's top-left corner, in unstretched pixels; the
  // layout's rows run down, the screen's y up.
  glm::vec2 offset(0.0f);
  if (style.Align == LineAlign::Center) offset.x = (size.x - laid.Size.x) * 0.5f;
  if (style.Align == LineAlign::Right) offset.x = size.x - laid.Size.x;
  const int vertical = AnchorRow(text.Alignment);
  if (vertical == 1) offset.y = (size.y - laid.Size.y) * 0.5f;
  if (vertical == 2) offset.y = size.y - laid.Size.y;
  const glm::vec2 corner(place.Rect.Min.x, place.Rect.Max.y);
  const bool crisp = std::abs(stretch - 1.0f) < 1e-4f;
  const glm::vec2 origin = crisp ? glm::round(corner + glm::vec2(offset.x, -offset.y)) : corner;
  const float k = crisp ? 1.0f : stretch;
  const glm::vec2 shift = crisp ? glm::vec2(0.0f) : offset;

  const std::vector<TextRun>& runs = text.Runs();
  const std::shared_ptr<Texture>& atlas = _atlas.AtlasTexture();
  for (const LaidGlyph& glyph : laid.Glyphs) {
    if (!glyph.Stored || glyph.Run >= runs.size()) continue;
    Color color = text.Color;
    if (const std::optional<Color>& tint = runs[glyph.Run].Tint) {
      color = *tint;
      color.a *= text.Color.a;
    }
    color = Multiply(color, state);
    if (color.a <= 0.0f) continue;
    const glm::vec2 min = shift + glyph.Min, max = shift + glyph.Max;
    list.Rect({origin.x + min.x * k, origin.y - max.y * k},
              {origin.x + max.x * k, origin.y - min.y * k}, color, atlas, glyph.UvMin, glyph.UvMax);
  }
}

}  // namespace engine
