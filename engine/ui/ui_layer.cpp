#include "engine/ui/ui_layer.h"

#include "engine/render/screen.h"

namespace engine {

void UiLayer::SyncScreen() const {
  UiScreen screen;
  screen.Width = static_cast<float>(Screen::Width());
  screen.Height = static_cast<float>(Screen::Height());
  screen.DevicePixelRatio = DevicePixelRatio;
  screen.SafeLeft = SafeLeft;
  screen.SafeBottom = SafeBottom;
  screen.SafeRight = SafeRight;
  screen.SafeTop = SafeTop;
  Canvas::ScreenInfo(screen);
}

void UiLayer::Paint(DrawList2D& list) {
  SyncScreen();
  _painter.Paint(*_scene, list);
}

bool UiLayer::OnPointer(const PointerEventData& event, PointerPhase phase) {
  SyncScreen();
  switch (phase) {
    case PointerPhase::Down:
      return _input.PointerDown(event.PointerId, event.Position);
    case PointerPhase::Move:
      _input.PointerMove(event.PointerId, event.Position);
      return true;
    case PointerPhase::Up:
      _input.PointerUp(event.PointerId, event.Position);
      return true;
  }
  return false;
}

}  // namespace engine
