#pragma once
// The colour chooser. Picking White or Black starts a game in that colour; the random draw
// flashes the two toggles faster and faster and settles on one (Black three times in five),
// which then starts the game through the same toggle notification a tap would raise. While the
// draw runs, taps on the popup and closing it do nothing.
#include "engine/routines/routine.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_image.h"
#include "src/rules/game_enums.h"
#include "src/ui/game_popup.h"

namespace Checkers {

class ChooseColorPopup : public GamePopup {
 public:
  engine::Toggle* WhiteToggle = nullptr;
  engine::Toggle* BlackToggle = nullptr;
  engine::ToggleGroup* Group = nullptr;
  engine::UiImage* BlockRaycastImage = nullptr;

  void OnColorToggleSet(UserColor userColor);
  void Close() override;
  void RandomizeColor();
  bool IsRandomColor() const { return _isRandomColor; }

 private:
  engine::Routine RandColor();
  void PlayRandomSound();

  engine::RoutineHandle _randColorCoroutine;
  bool _isRandomColor = false;
};

}  // namespace Checkers
