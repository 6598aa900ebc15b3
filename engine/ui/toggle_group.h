#pragma once
// Makes its toggles exclusive: at most one is on. With AllowSwitchOff false a tap cannot switch
// the last toggle off (SetAllTogglesOff still can, as a reset). ActiveToggleChanged is raised
// after a member has switched on and said so.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool AllowSwitchOff = false;
  Event<Toggle*> ActiveToggleChanged;

  // Members in the order they joined; destroyed ones are left out.
  std::vector<Toggle*> Toggles() const;
  std::vector<Toggle*> ActiveToggles() const;
  bool AnyTogglesOn() const;
  // Switches every member off, raising each one's notification unless told not to.
  void SetAllTogglesOff(bool sendCallback = true);

 private:
  friend class Toggle;
  void Register(Toggle* toggle);
  void Unregister(Toggle* toggle);
  // Switches the other members off.
  void NotifyToggleOn(Toggle* toggle, bool sendCallback);

  std::vector<ObjectRef<Toggle>> _toggles;
  bool _forceSwitchOff = false;
};

}  // namespace engine
