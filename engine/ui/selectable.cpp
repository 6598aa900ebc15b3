#include "engine/ui/selectable.h"

namespace engine {

bool Selectable::IsInteractable() const { return Interactable && IsActiveAndEnabled(); }

Selectable::State Selectable::CurrentState() const {
  if (!IsInteractable()) return State::Disabled;
  return _pressed ? State::Pressed : State::Normal;
}

Color Selectable::StateColor() const {
  switch (CurrentState()) {
    case State::Pressed: return PressedColor;
    case State::Disabled: return DisabledColor;
    case State::Normal: break;
  }
  return NormalColor;
}

}  // namespace engine
