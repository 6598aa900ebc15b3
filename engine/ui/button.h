#pragma once
// A control the user clicks. Clicks reach listeners only while the button is interactable
// and its object is active; the canvas draws it, greyed out when not interactable and darker
// while pressed.
#include "engine/core/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  Event<> OnClick;

  // What a tap on the button does; false when the click was refused.
  bool Click() override;
};

}  // namespace engine
