#pragma once
// Relays from a control to an event that carries a fixed argument: a mode button, a colour
// toggle, a click sound. The scene binds the control's notification to OnEvent and the event
// to the operation that takes that argument.
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "src/rules/game_enums.h"
#include "src/ui/audio_controller.h"

namespace Checkers {

using ButtonModeEventByParameter = engine::Event<GameMode>;
using ToggleColorEventByParameter = engine::Event<UserColor>;
using AudioEventByParameter = engine::Event<AudioController::AudioType>;

class ButtonModeEvent : public engine::Component {
 public:
  GameMode ModeType = GameMode::PlayerVsAI;
  ButtonModeEventByParameter Event;
  void OnEvent() { Event.Invoke(ModeType); }
};

class ToggleColorEvent : public engine::Component {
 public:
  UserColor ColorType = UserColor::White;
  ToggleColorEventByParameter Event;
  // Switching a toggle off says nothing.
  void OnEvent(bool _event) {
    if (_event) Event.Invoke(ColorType);
  }
};

class AudioEvent : public engine::Component {
 public:
  AudioController::AudioType AudioType = AudioController::AudioType::ClickButton;
  AudioEventByParameter Event;
  void OnEvent() { Event.Invoke(AudioType); }
};

}  // namespace Checkers
