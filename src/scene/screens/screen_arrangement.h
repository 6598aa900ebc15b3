#pragma once
// The one division of the screen that the board's camera and the screens share, in canvas units
// (dp, grown a little on tablets). A tall screen keeps the board between a top row of controls
// and a bottom row; a wide one puts the board at the left, filling the height, and the controls
// in a column at the right. The ad strip along the bottom is kept free on both.
#include "engine/ui/canvas.h"
#include "src/scene/screens/theme.h"

namespace Checkers {

struct ScreenArrangement {
  bool Landscape = false;
  engine::UiRect Screen;    // the whole canvas
  engine::UiRect Safe;      // without notches, rounded corners and system bars
  float Banner = 0.0f;      // the ad strip's height along the safe area's bottom
  engine::UiRect Controls;  // tall: the safe area above the strip; wide: the column at the right
  engine::UiRect Board;     // where the board, its names and its stacks are framed
  float Unit = 1.0f;        // physical pixels per canvas unit
  float Density = 1.0f;     // physical pixels per dp

  // The screens' canvas scale: one unit a dp, a little more on tablets.
  static void Configure(engine::Canvas& canvas);
  // For the screen as it is now.
  static ScreenArrangement Current(const UiTheme& theme);
};

}  // namespace Checkers
