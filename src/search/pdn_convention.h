#pragma once
// How PDN writes down the games of a rule set, as its GameType tag spells it out:
// "type,start colour,width,height,notation,invert". The start colour moves first and is drawn
// at the bottom of the board the squares are numbered on; the notation names the corner of
// that board that holds square 1; the invert flag says the bottom-left corner is not a playing
// square. The standard's own numbers stand for the listed variants. A rule set the standard
// has no type for is written as the nearest type with every field spelled out (its own board
// colouring among them) and a Variant tag that names its options, so a reader that knows only
// the type still lays the board out and numbers the squares rightly.
#include <string>

#include "src/rules/checker_color.h"
#include "src/rules/checkers_rule.h"

namespace Checkers {

struct PdnConvention {
  enum class Corner : int { BottomLeft = 0, BottomRight = 1, TopLeft = 2, TopRight = 3 };

  int GameType = 21;
  CheckerColor StartColor = CheckerColor::Black;
  Corner SquareOne = Corner::BottomRight;
  bool Inverted = false;
  // The type number alone stands for all of the above; otherwise the tag spells each out.
  bool TypeSaysAll = true;
  // The options of a rule set the standard has no type for; empty for the standard ones.
  std::string Variant;

  std::string GameTypeTag() const;

  static PdnConvention For(const CheckersRule& rule);
};

}  // namespace Checkers
