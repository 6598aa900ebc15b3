#include "engine/ui/toggle_group.h"

#include <algorithm>

#include "engine/ui/toggle.h"

namespace engine {

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> live;
  for (const ObjectRef<Toggle>& ref : _toggles) {
    if (Toggle* t = ref.Get()) live.push_back(t);
  }
  return live;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> on = Toggles();
  std::erase_if(on, [](const Toggle* t) { return !t->IsOn(); });
  return on;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  const bool was = _forceSwitchOff;
  _forceSwitchOff = true;
  for (Toggle* t : Toggles()) t->Set(false, sendCallback);
  _forceSwitchOff = was;
}

void ToggleGroup::Register(Toggle* toggle) {
  for (const ObjectRef<Toggle>& ref : _toggles) {
    if (ref.Get() == toggle) return;
  }
  _toggles.emplace_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
  std::erase_if(_toggles, [toggle](const ObjectRef<Toggle>& ref) {
    Toggle* t = ref.Get();
    return !t || t == toggle;
  });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  const bool was = _forceSwitchOff;
  _forceSwitchOff = true;
  for (Toggle* t : Toggles()) {
    if (t != toggle) t->Set(false, sendCallback);
  }
  _forceSwitchOff = was;
}

}  // namespace engine
