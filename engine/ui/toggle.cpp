#include "engine/ui/toggle.h"

#include "engine/ui/toggle_group.h"

namespace engine {

void Toggle::Group(ToggleGroup* group) {
  ToggleGroup* old = _group.Get();
  if (old == group) return;
  if (old) old->Unregister(this);
  _group.Reset(group);
  if (group) {
    group->Register(this);
    if (_isOn) group->NotifyToggleOn(this, true);
  }
}

bool Toggle::Click() {
  if (!IsInteractable()) return false;
  return Set(!_isOn, true);
}

bool Toggle::Set(bool value, bool notify) {
  if (_isOn == value) return false;
  ToggleGroup* group = _group.Get();
  if (!value && group && !group->AllowSwitchOff && !group->_forceSwitchOff) return false;
  _isOn = value;
  ShowCheckmark();
  ObjectRef<Toggle> self(this);
  if (value && group) group->NotifyToggleOn(this, notify);
  if (notify) OnValueChanged.Invoke(_isOn);
  // A listener may have destroyed the toggle or its group.
  group = _group.Get();
  if (self && value && notify && group && _isOn) group->ActiveToggleChanged.Invoke(this);
  return true;
}

void Toggle::ShowCheckmark() {
  if (Graphic* mark = Checkmark.Get()) mark->Enabled(_isOn);
}

void Toggle::OnDestroy() {
  if (ToggleGroup* group = _group.Get()) group->Unregister(this);
}

}  // namespace engine
