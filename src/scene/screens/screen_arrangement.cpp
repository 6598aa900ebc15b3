#include "src/scene/screens/screen_arrangement.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/local_ad_mediation.h"

namespace Checkers {

namespace {
bool statisticsShown = false;
bool captionShown = false;
}  // namespace

void ScreenArrangement::StatisticsShown(bool shown) { statisticsShown = shown; }
void ScreenArrangement::CaptionShown(bool shown) { captionShown = shown; }

ScreenArrangement::StatisticsMeasures ScreenArrangement::MeasureStatistics(const UiTheme& theme) {
  StatisticsMeasures m;
  m.Line = std::round(theme.MetricsSize * 1.3f);
  m.Pad = 6.0f;
  m.Reset = {52.0f, 48.0f};
  m.RatesWidth = 14.5f * theme.MetricsSize;      // "Memory:", seven digits and a device's MB
  m.BadFramesWidth = 10.0f * theme.MetricsSize;  // "BF500 ms count: " and two digits
  // Five lines of rates and memory, the button beside the first three (short ones), then the
  // slow frames.
  m.Column = {m.RatesWidth + 2.0f * m.Pad, 2.0f * m.Pad + 5.0f * m.Line + m.BadFramesHeight()};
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
    // Above the bottom row; its top comes under the turn banner.
    a.Board.Min.y += m + theme.HudButtonHeight + m;
  }
  PlaceTurnAndCaption(a, theme);
  if (statisticsShown) PlaceStatistics(a, theme);
  return a;
}

void ScreenArrangement::PlaceTurnAndCaption(ScreenArrangement& a, const UiTheme& theme) {
  const engine::UiRect& c = a.Controls;
  const float m = theme.ScreenMargin;
  const float h = theme.HudButtonHeight;
  const float w = c.Size().x - 2.0f * m;
  const float captionHeight = theme.NoteSize * 1.8f;
  auto box = [](float x, float y, float width, float height) {
    return engine::UiRect{{x, y}, {x + width, y + height}};
  };
  if (a.Landscape) {
    // In the column, under the menu and hint and the rule set, the caption right under it.
    const float y = c.Max.y - 3.0f * m - 2.0f * h - theme.TurnBannerHeight;
    a.Turn = box(c.Min.x + m, y, w, theme.TurnBannerHeight);
    a.Caption = box(c.Min.x + m, y - captionHeight, w, captionHeight);
    return;
  }
  // Under the top row, the caption beside the turn where the row has room for both, else under
  // it, where the board gives it room while it shows.
  const float y = c.Max.y - 2.0f * m - h - theme.TurnBannerHeight;
  if (w >= 2.0f * SharedTurnWidth + m) {
    const float each = std::min((w - m) * 0.5f, TurnWidth);
    const float x = c.Center().x - each - m * 0.5f;
    a.Turn = box(x, y, each, theme.TurnBannerHeight);
    a.Caption = box(x + each + m, y, each, theme.TurnBannerHeight);
    a.Board.Max.y = y - m;
    return;
  }
  const float width = std::min(w, TurnWidth);
  a.Turn = box(c.Center().x - width * 0.5f, y, width, theme.TurnBannerHeight);
  a.Caption = box(a.Turn.Min.x, y - captionHeight, width, captionHeight);
  a.Board.Max.y = (captionShown ? a.Caption.Min.y : y) - m;
}

void ScreenArrangement::PlaceStatistics(ScreenArrangement& a, const UiTheme& theme) {
  const StatisticsMeasures s = MeasureStatistics(theme);
  const float m = theme.ScreenMargin;
  if (a.Landscape) {
    // The column's free height: under its top rows (menu and hint, the rule set, the turn with
    // its caption) and over the two rows of game buttons at its foot.
    const engine::UiRect& c = a.Controls;
    const float top = a.Caption.Min.y - m;
    const float foot = c.Min.y + 3.0f * m + 2.0f * theme.HudButtonHeight;
    if (top - foot >= s.Column.y && c.Size().x - 2.0f * m >= s.Column.x) {
      const glm::vec2 corner{c.Center().x - s.Column.x * 0.5f, (top + foot - s.Column.y) * 0.5f};
      a.Statistics = {corner, corner + s.Column};
      return;
    }
  }
  // Else along the top of the board's part, which gives the room up: as a strip, the rates and
  // the memory with the button as in the column and the slow frames beside them, or, where that
  // is too narrow, as the column.
  float inner = a.Board.Size().x - 2.0f * m - 2.0f * s.Pad;
  const float stripInner = s.RatesWidth + s.Pad + s.BadFramesWidth;
  if (a.Landscape && inner < stripInner) {
    // The column beside the board narrows as far as it may to make room for the strip.
    const float grow = std::min(stripInner - inner, a.Controls.Size().x - theme.SidePanelMin);
    if (grow > 0.0f) {
      a.Controls.Min.x += grow;
      a.Board.Max.x += grow;
      inner += grow;
    }
  }
  a.StatisticsStrip = inner >= stripInner - 0.01f;
  const float height = a.StatisticsStrip ? 2.0f * s.Pad + 5.0f * s.Line : s.Column.y;
  const float width = a.StatisticsStrip ? a.Board.Size().x - 2.0f * m : s.Column.x;
  const float top = a.Board.Max.y;
  a.Statistics = {{a.Board.Min.x + m, top - height}, {a.Board.Min.x + m + width, top}};
  a.Board.Max.y = top - height - m;
}

}  // namespace Checkers
