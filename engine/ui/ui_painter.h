#pragma once
// Paints every canvas of a scene into the renderer's 2D overlay list, after the 3D pass:
// canvases by SortOrder, elements in hierarchy order, on each element its images and texts in
// the order of its components. Quads that share a texture follow each other, so the renderer
// draws runs of them in one call; masks become the list's clips. The platform feeds pointers
// and the screen to the UI; the painter is added as an overlay where the scene is set up:
//
//   engine::UiPainter painter;
//   platform.Renderer().AddOverlay([&](engine::DrawList2D& list) { painter.Paint(scene, list); });
// A control tints its TargetGraphic with its state's colour, and with it every other graphic on
// the control's object and below it (its label, its icon), so a pressed or disabled control
// looks the same whatever it is made of; the target should sit on the control's object or
// below it, where it is drawn after the control is seen.
//
// Text is laid out at the pixel size it lands on the screen (font size x canvas scale, which
// carries the device pixel ratio) and each layout is kept until its text, size or rectangle
// changes, or the atlas grows or starts over. An element's own scale stretches its glyphs
// instead of rasterising new sizes.
#include <memory>
#include <unordered_map>

#include "engine/render/draw_list_2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font_face.h"
#include "engine/ui/glyph_atlas.h"
#include "engine/ui/text_layout.h"

namespace engine {

class Scene;
class UiImage;
class UiText;

class UiPainter {
 public:
  // The font of every UI text that names none of its own; null means FontFace::Default().
  std::shared_ptr<const FontFace> Font;

  void Paint(const Scene& scene, DrawList2D& list);
  GlyphAtlas& Atlas() { return _atlas; }

 private:
  struct CachedLayout {
    std::string Value;
    bool Rich = true;
    TextStyle Style;
    const FontFace* Face = nullptr;
    int Generation = -1;
    LaidText Laid;
    bool Used = false;
  };

  void PaintImage(const UiImage& image, const UiPlace& place, const Color& state, DrawList2D& list);
  void PaintSliced(const glm::vec2& min, const glm::vec2& max, float edge,
                   const glm::vec2& uvTopLeft, const glm::vec2& uvBottomRight,
                   const glm::vec2& uvEdge, const Color& color,
                   const std::shared_ptr<Texture>& texture, DrawList2D& list);
  void PaintText(const UiText& text, const UiPlace& place, float canvasScale, const Color& state,
                 DrawList2D& list);
  const LaidText& Layout(const UiText& text, const TextStyle& style,
                         const std::shared_ptr<const FontFace>& face);

  GlyphAtlas _atlas;
  std::unordered_map<const UiText*, CachedLayout> _layouts;
};

}  // namespace engine
