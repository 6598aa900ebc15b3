#include "src/scene/screens/screen_arrangement.h"

#include <algorithm>

#include "engine/ads/local_ad_mediation.h"

namespace Checkers {

void ScreenArrangement::Configure(engine::Canvas& canvas) {
  canvas.Scaling = engine::Canvas::ScaleMode::DensityIndependent;
  canvas.GrowthStart = 360.0f;
  canvas.GrowthLimit = 1.5f;
  canvas.MinimumShortSide = 320.0f;
}

ScreenArrangement ScreenArrangement::Current(const UiTheme& theme) {
  engine::Canvas probe;
  Configure(probe);
  const engine::UiScreen& screen = engine::Canvas::ScreenInfo();
  ScreenArrangement a;
  a.Unit = probe.Scale();
  a.Density = screen.Density > 0.0f ? screen.Density : 1.0f;
  a.Screen = probe.Rect();
  a.Safe = probe.SafeRect();
  a.Landscape = a.Screen.Size().x > a.Screen.Size().y;
  a.Banner = engine::LocalAdMediation::BannerHeight(screen.Height / screen.Density) *
             screen.Density / a.Unit;
  const float m = theme.ScreenMargin;
  a.Controls = a.Safe;
  a.Controls.Min.y += a.Banner;
  a.Board = a.Controls;
  if (a.Landscape) {
    const float side = std::clamp(a.Controls.Size().x - a.Controls.Size().y, theme.SidePanelMin,
                                  theme.SidePanelMax);
    a.Controls.Min.x = a.Controls.Max.x - side;
    a.Board.Max.x = a.Controls.Min.x;
  } else {
    // Under the top row and the turn banner, above the bottom row.
    a.Board.Max.y -= m + theme.HudButtonHeight + m + theme.TurnBannerHeight + m;
    a.Board.Min.y += m + theme.HudButtonHeight + m;
  }
  return a;
}

}  // namespace Checkers
