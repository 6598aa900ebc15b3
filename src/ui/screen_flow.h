#pragma once
// Which screen follows which around the main menu. Opened over a running game the menu pauses
// it (the pieces fade out) and is left back into it; opened over a finished game it takes the
// result's place, and the result comes back when the menu is left. A chooser reached from the
// menu (colour, puzzles) sets the mode of the next game at once, so the mode it was opened
// with is remembered and its Back gives it back to the game still on the board.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "src/rules/game_enums.h"

namespace Checkers {

class GamePopup;
class MenuPopup;

class ScreenFlow : public engine::Component {
 public:
  MenuPopup* Menu = nullptr;      // set by the scene
  GamePopup* WinPanel = nullptr;  // set by the scene
  engine::Event<> MenuOpened;     // after every OpenMenu, for the menu's own labels

  void OpenMenu();
  // On the way to another screen; pieces the menu hid come back.
  void CloseMenu();
  // Back to the game the menu was opened over, or to its result when it has ended.
  void LeaveMenu();
  // A mode button: remembers the mode in force, then chooses this one for the next game.
  void ChooseMode(GameMode mode);
  // Back out of a chooser: closes it, gives back the remembered mode, reopens the menu.
  void BackToMenu(GamePopup& chooser);
  // The mode (and puzzle state) in force before the last ChooseMode, given back.
  void GiveModeBack();

 private:
  bool GameRunning() const;
  bool GameEnded() const;

  GameMode _savedMode = GameMode::PlayerVsAI;
  bool _savedPuzzleState = false;
};

}  // namespace Checkers
