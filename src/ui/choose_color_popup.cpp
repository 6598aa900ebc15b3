#include "src/ui/choose_color_popup.h"

#include "engine/core/random.h"
#include "src/board_view/board_controller.h"
#include "src/game/game_controller.h"
#include "src/ui/audio_controller.h"

namespace Checkers {

void ChooseColorPopup::OnColorToggleSet(UserColor userColor) {
  if (_isRandomColor) return;
  BoardController* board = BoardController::Instance();
  board->SetColorPlayer(userColor);
  if (GameController* game = board->GameControllerComponent) game->StartGame();
  Close();
}

void ChooseColorPopup::Close() {
  if (_isRandomColor) return;
  if (Group) Group->SetAllTogglesOff(true);
  GamePopup::Close();
}

void ChooseColorPopup::RandomizeColor() {
  if (_randColorCoroutine) StopRoutine(_randColorCoroutine);
  _randColorCoroutine = StartRoutine(RandColor());
}

void ChooseColorPopup::PlayRandomSound() {
  AudioController::PlayOneShot(AudioController::AudioType::Random);
}

engine::Routine ChooseColorPopup::RandColor() {
  _isRandomColor = true;
  if (BlockRaycastImage) BlockRaycastImage->Enabled(true);
  co_await engine::WaitForSeconds(0.5);

  const int count = engine::Random::Range(5, 10);
  for (int i = 1; i <= count; ++i) {
    PlayRandomSound();
    if (WhiteToggle) WhiteToggle->IsOn(true);
    co_await engine::WaitForSeconds(0.5 / i);
    PlayRandomSound();
    if (BlackToggle) BlackToggle->IsOn(true);
    co_await engine::WaitForSeconds(0.5 / i);
  }
  co_await engine::WaitForSeconds(0.5 / count);

  _isRandomColor = false;
  if (Group) Group->SetAllTogglesOff(true);
  PlayRandomSound();
  engine::Toggle* drawn = count % 2 == 1 ? BlackToggle : WhiteToggle;
  // Its notification normally starts the game and closes the popup, which ends this routine.
  if (drawn) drawn->IsOn(true);
  if (BlockRaycastImage) BlockRaycastImage->Enabled(false);
  co_await engine::WaitForSeconds(0.5);

  if (GameController* game = BoardController::Instance()->GameControllerComponent)
    game->StartGame();
  Close();
}

}  // namespace Checkers
