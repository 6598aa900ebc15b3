#pragma once
// The line over the board that names the puzzle being played: its number in the menu and its
// title. Empty, its backing hidden, when no puzzle is on the board.
#include <string>

#include "engine/core/component.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace Checkers {

class GameController;
class PuzzleController;

class PuzzleCaption : public engine::Component {
 public:
  engine::UiText* Text = nullptr;
  engine::UiImage* Plate = nullptr;  // shown only while there is text

  // The caption for the game as it stands; empty when no puzzle is played.
  static std::string CaptionText(const GameController& game, const PuzzleController& puzzles);

 protected:
  void Start() override { Refresh(); }
  void Update() override { Refresh(); }

 private:
  void Refresh();
};

}  // namespace Checkers
