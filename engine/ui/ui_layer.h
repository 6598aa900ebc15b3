#pragma once
// The UI of one scene as the platform sees it: it paints the canvases after the 3D pass and
// takes pointer events before the 3D board does. Hook it up once the platform is open:
//
//   engine::UiLayer ui(scene);
//   platform.Renderer().AddOverlay([&](engine::DrawList2D& list) { ui.Paint(list); });
//   platform.Pointers()->SetOverlayHandler(
//       [&](const engine::PointerEventData& e, engine::PointerPhase p) { return ui.OnPointer(e, p);
//       });
//
// The screen size comes from Screen (drawable pixels) at every paint and pointer event; the
// device pixel ratio and the safe-area insets are the platform's to set here.
#include "engine/input/pointer_input.h"
#include "engine/render/draw_list_2d.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_painter.h"

namespace engine {

class Scene;

class UiLayer {
 public:
  explicit UiLayer(Scene& scene) : _scene(&scene), _input(scene) {}

  float DevicePixelRatio = 1.0f;
  float SafeLeft = 0.0f, SafeBottom = 0.0f, SafeRight = 0.0f, SafeTop = 0.0f;  // physical pixels

  void Paint(DrawList2D& list);
  // True when the UI takes the press (PointerInput then starts no tap or drag under it).
  bool OnPointer(const PointerEventData& event, PointerPhase phase);

  UiInput& Input() { return _input; }
  UiPainter& Painter() { return _painter; }

 private:
  void SyncScreen() const;

  Scene* _scene;
  UiInput _input;
  UiPainter _painter;
};

}  // namespace engine
