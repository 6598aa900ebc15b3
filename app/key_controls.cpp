#include "app/key_controls.h"

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "src/board_view/camera_controller.h"
#include "src/game/game_controller.h"
#include "src/game/hint_controller.h"
#include "src/ui/ui_view_controller.h"

namespace app {

void KeyControls::Update() {
  using engine::Input;
  using engine::Key;
  if (Input::GetKeyDown(Key::U) && UndoButton) UndoButton->Click();
  if (Input::GetKeyDown(Key::H)) Checkers::HintController::Instance()->ShowHint();
  if (Input::GetKeyDown(Key::R)) {
    Checkers::GameController* game = Checkers::GameController::Instance();
    // The HUD's Replay, which asks before a game in progress is lost; before any game there is
    // nothing to replay.
    if (game && game->IsGameStart) Checkers::UiViewController::Instance()->ReplayClicked();
  }
  if (Input::GetKeyDown(Key::C) && Camera) Camera->SetCameraState();
  if (Input::GetKeyDown(Key::V) && Camera) Camera->ResetCamera();
  if (Input::GetKeyDown(Key::Escape)) engine::Application::Quit();
}

}  // namespace app
