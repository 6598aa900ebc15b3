#pragma once
// The main menu. Its continue button is offered only while a saved game exists and the menu
// is not open over a running game (that game is the saved one). Opened over a running game it
// clears the board's selection and fades the pieces out; closed again, it fades them back in
// and marks the pieces that may move.
#include <functional>

#include "engine/core/game_object.h"
#include "src/ui/game_popup.h"

namespace Checkers {

class MenuPopup : public GamePopup {
 public:
  void SetContinueButton(engine::GameObject* continueButton) { _continueButton = continueButton; }
  // The board's fade waves (the pieces container's Hide and Show, with the fade time of one
  // piece); set by the scene once the board's views exist.
  std::function<void(float)> HidePieces;
  std::function<void(float)> ShowPieces;

  void UpdateView() { UpdateContinueButtonState(); }
  void UpdateContinueButtonState();
  void OpenWhenGameActive();
  void CloseWhenGameActive();
  bool IsOpenedFromMainGame() const { return _isOpenedFromMainGame; }

 protected:
  void OnEnable() override { UpdateContinueButtonState(); }

 private:
  engine::GameObject* _continueButton = nullptr;
  bool _isOpenedFromMainGame = false;
};

}  // namespace Checkers
