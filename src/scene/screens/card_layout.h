#pragma once
// How the screens arrange their controls on any screen: a dialog's card stacks its rows across
// its width in one column on a tall screen and in two side by side on a wide one, sized to its
// rows and kept inside the safe area above the ad strip; a row of controls shares its width
// equally among them.
#include <glm/vec2.hpp>
#include <optional>

#include "engine/core/component.h"
#include "engine/ui/ui_text.h"
#include "src/scene/screens/theme.h"

namespace Checkers {

// Marks a card's row: where it goes on a wide screen and how its height is found.
class CardRow : public engine::Component {
 public:
  bool SecondColumn = false;  // in the right-hand column on a wide screen
  bool Square = false;        // as tall as it is wide (a grid), shrunk to the height available
};

class CardLayout : public engine::Component {
 public:
  UiTheme Theme;
  // The widest a column grows; the card is this plus its padding on a tall screen.
  float ColumnWidth = 320.0f;

  // Places the rows and the card now; also done on every frame tick.
  void Arrange();

 protected:
  void OnEnable() override { Arrange(); }
  void Update() override { Arrange(); }
};

class RowLayout : public engine::Component {
 public:
  float Spacing = 8.0f;

  void Arrange();

 protected:
  void OnEnable() override { Arrange(); }
  void Update() override { Arrange(); }
};

// The size a text takes when laid out `width` canvas units wide, as the painter lays it out on
// a canvas of `unit` pixels per unit; nothing without a font.
std::optional<glm::vec2> MeasuredText(const engine::UiText& text, float width, float unit);

}  // namespace Checkers
