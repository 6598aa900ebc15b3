#pragma once
// The rule information panel: the description of the rule set that the next game would use.
#include "engine/ui/ui_text.h"
#include "src/ui/game_popup.h"

namespace Checkers {

class InfoPopup : public GamePopup {
 public:
  engine::UiText* _infoField = nullptr;  // set by the scene

  void UpdateView();

 protected:
  void OnEnable() override { UpdateView(); }
};

}  // namespace Checkers
