#pragma once
// What buttons and toggles share: the interactable switch and the look of the three states.
// The canvas tints TargetGraphic (the control's own image, usually) with the state's colour,
// so a pressed control darkens and a disabled one greys out.
#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace engine {

class Selectable : public Component {
 public:
  enum class State { Normal, Pressed, Disabled };

  bool Interactable = true;
  ObjectRef<Graphic> TargetGraphic;
  Color NormalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  // Interactable, active and enabled: a tap would act.
  bool IsInteractable() const;
  State CurrentState() const;
  Color StateColor() const;

  // The pressed look, shown between a press on the control and its release; UiInput sets it.
  bool Pressed() const { return _pressed && IsInteractable(); }
  void Pressed(bool pressed) { _pressed = pressed; }

  // What a completed tap does; false when refused (not interactable, inactive).
  virtual bool Click() = 0;

 protected:
  void OnDisable() override { _pressed = false; }

 private:
  bool _pressed = false;
};

}  // namespace engine
