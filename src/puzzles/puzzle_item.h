#pragma once
// One button of the puzzle menu: the puzzle's number in the file, its title, the rule set it is
// played by, its status sprite, and the button that starts it.
#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace Checkers {

class PuzzleItem : public engine::Component {
 public:
  int ElementId = 0;
  engine::UiText* IdText = nullptr;
  engine::UiText* TitleText = nullptr;
  engine::UiText* RulesText = nullptr;  // the rule set the puzzle is played by
  engine::Button* PuzzleActionButton = nullptr;
  engine::UiImage* StatusImage = nullptr;
};

}  // namespace Checkers
