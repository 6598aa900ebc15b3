#pragma once
// An on/off control. Changing the value raises OnValueChanged with the new value (never when
// the value stays the same); a tap flips it. In a ToggleGroup, switching one toggle on
// switches the others off, each with its own notification, before the toggle's own
// notification; a group that does not allow switching off keeps its last toggle on.
// Checkmark, when set, is enabled exactly while the toggle is on.
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
 public:
  Event<bool> OnValueChanged;
  ObjectRef<Graphic> Checkmark;

  bool IsOn() const { return _isOn; }
  void IsOn(bool value) { Set(value, true); }
  void SetIsOnWithoutNotify(bool value) { Set(value, false); }

  ToggleGroup* Group() const { return _group.Get(); }
  // Joins the group (leaving the previous one); nullptr leaves it.
  void Group(ToggleGroup* group);

  // Flips the value; false when refused (not interactable, or the group keeps it on).
  bool Click() override;

 protected:
  void OnDestroy() override;

 private:
  friend class ToggleGroup;
  // Returns whether the value changed.
  bool Set(bool value, bool notify);
  void ShowCheckmark();

  bool _isOn = false;
  ObjectRef<ToggleGroup> _group;
};

}  // namespace engine
