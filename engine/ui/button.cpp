#include "engine/ui/button.h"

namespace engine {

bool Button::Click() {
  if (!Interactable || !IsActiveAndEnabled()) return false;
  OnClick.Invoke();
  return true;
}

}  // namespace engine
