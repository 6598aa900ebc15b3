#include "src/scene/screens/screen_arrangement.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/local_ad_mediation.h"

namespace Checkers {

namespace {
bool statisticsShown = false;
}  // namespace

void ScreenArrangement::StatisticsShown(bool shown) { statisticsShown = shown; }

ScreenArrangement::StatisticsMeasures ScreenArrangement::MeasureStatistics(const UiTheme& theme) {
  StatisticsMeasures m;
  m.Line = std::round(theme.MetricsSize * 1.3f);
  m.Pad = 6.0f;
  m.Reset = {64.0f, 48.0f};
  m.RatesWidth = 15.0f * theme.MetricsSize;  // "Memory:" and seven digits of MB
  // Five lines of rates and memory, the button beside the first three (short ones), then four
  // lines of slow frames.
  m.Column = {m.RatesWidth + 2.0f * m.Pad, 2.0f * m.Pad + 9.0f * m.Line};
  return m;
}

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
  if (statisticsShown) PlaceStatistics(a, theme);
  return a;
}

void ScreenArrangement::PlaceStatistics(ScreenArrangement& a, const UiTheme& theme) {
  const StatisticsMeasures s = MeasureStatistics(theme);
  const float m = theme.ScreenMargin;
  if (a.Landscape) {
    // The column's free height: under its top rows (menu and hint, the rule set, the turn with
    // its caption) and over the two rows of game buttons at its foot.
    const engine::UiRect& c = a.Controls;
    const float top = c.Max.y - 3.0f * m - 2.0f * theme.HudButtonHeight - theme.TurnBannerHeight -
                      theme.NoteSize * 1.8f - m;
    const float foot = c.Min.y + 3.0f * m + 2.0f * theme.HudButtonHeight;
    if (top - foot >= s.Column.y && c.Size().x - 2.0f * m >= s.Column.x) {
      const glm::vec2 corner{c.Center().x - s.Column.x * 0.5f, (top + foot - s.Column.y) * 0.5f};
      a.Statistics = {corner, corner + s.Column};
      return;
    }
  }
  // A strip across the board's part at its top: the rates and the memory with the button as in
  // the column, the slow frames beside them.
  a.StatisticsStrip = true;
  const float height = 2.0f * s.Pad + 5.0f * s.Line;
  // Tall, under the puzzle's caption, which stands just under the turn.
  const float top = a.Board.Max.y - (a.Landscape ? 0.0f : theme.NoteSize * 1.8f);
  a.Statistics = {{a.Board.Min.x + m, top - height}, {a.Board.Max.x - m, top}};
  a.Board.Max.y = top - height - m;
}

}  // namespace Checkers
