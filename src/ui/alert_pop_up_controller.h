#pragma once
// A one-off message popup made from the "Prefabs/AlertPopUp" template on the scene's first
// canvas. Each call makes a further popup; the template's own button dismisses it.
#include <string>

#include "engine/core/component.h"
#include "engine/ui/ui_text.h"

namespace Checkers {

class AlertPopUpController : public engine::Component {
 public:
  static constexpr const char* TemplateName = "Prefabs/AlertPopUp";

  engine::UiText* AlertPopUpMessage = nullptr;

  // The popup made, or nullptr (logged) when the template or the canvas is missing.
  static AlertPopUpController* ShowAlertPopUp(const std::string& msg);
  void InitAlertPopUp(const std::string& message) {
    if (AlertPopUpMessage) AlertPopUpMessage->Value = message;
  }
};

}  // namespace Checkers
