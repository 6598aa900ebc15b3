#pragma once
// A control the user clicks. Clicks reach listeners only while the button is interactable
// and its object is active; the canvas draws it, greyed out when not interactable.
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {

class Button : public Component {
 public:
  bool Interactable = true;
  Event<> OnClick;

  // What a tap on the button does; false when the click was refused.
  bool Click();
};

}  // namespace engine
