#pragma once
// The one division of the screen that the board's camera and the screens share, in canvas units
// (dp, grown a little on tablets). A tall screen keeps the board between a top row of controls
// with the turn banner (and a puzzle's caption) under it and a bottom row; a wide one puts the
// board at the left, filling the height, and the controls in a column at the right. The ad strip
// along the bottom is kept free on both. While the statistics overlay is shown it gets a place of
// its own, off the board: in the column beside the board where that has room, else a strip along
// the top of the board's part, which the board gives up.
#include "engine/ui/canvas.h"
#include "src/scene/screens/theme.h"

namespace Checkers {

struct ScreenArrangement {
  bool Landscape = false;
  engine::UiRect Screen;    // the whole canvas
  engine::UiRect Safe;      // without notches, rounded corners and system bars
  float Banner = 0.0f;      // the ad strip's height along the safe area's bottom
  engine::UiRect Controls;  // tall: the safe area above the strip; wide: the column at the right
  engine::UiRect Turn;      // the turn banner
  // A puzzle's caption: under the turn, or beside it where the row has room for both.
  engine::UiRect Caption;
  engine::UiRect Board;          // where the board, its names and its stacks are framed
  float Unit = 1.0f;             // physical pixels per canvas unit
  float Density = 1.0f;          // physical pixels per dp
  engine::UiRect Statistics;     // the statistics overlay while shown, else empty
  bool StatisticsStrip = false;  // a wide strip, not a column

  // The statistics overlay's measures, in canvas units.
  struct StatisticsMeasures {
    float Line, Pad;
    glm::vec2 Reset;
    float RatesWidth;      // the rates' and the memory's lines
    float BadFramesWidth;  // the slow frames' lines
    glm::vec2 Column;      // the whole overlay as a column
    // Four lines, each ending in a line break.
    float BadFramesHeight() const { return 4.5f * Line; }
  };
  static StatisticsMeasures MeasureStatistics(const UiTheme& theme);
  // Whether the statistics overlay is on screen; the overlay says so as it shows and hides.
  static void StatisticsShown(bool shown);
  // Whether a puzzle's caption is on screen; the HUD says so as it comes and goes. On a tall
  // screen too narrow for the caption beside the turn, the board gives it room under the turn.
  static void CaptionShown(bool shown);

  static constexpr float TurnWidth = 360.0f;  // the widest the turn banner grows
  // The least the turn banner and the caption each take when they share a row.
  static constexpr float SharedTurnWidth = 240.0f;

  // The screens' canvas scale: one unit a dp, a little more on tablets.
  static void Configure(engine::Canvas& canvas);
  // For the screen as it is now.
  static ScreenArrangement Current(const UiTheme& theme);

 private:
  static void PlaceTurnAndCaption(ScreenArrangement& a, const UiTheme& theme);
  static void PlaceStatistics(ScreenArrangement& a, const UiTheme& theme);
};

}  // namespace Checkers
