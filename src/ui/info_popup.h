#pragma once
// The rule information panel: the description of the rule set that the next game would use.
#include "engine/ui/ui_text.h"
#include "src/ui/game_popup.h"

namespace Checkers {

class InfoPopup : public GamePopup {
 public:
  void SetInfoField(engine::UiText* infoField) { _infoField = infoField; }
  void UpdateView();

 protected:
  void OnEnable() override { UpdateView(); }

 private:
  engine::UiText* _infoField = nullptr;
};

}  // namespace Checkers
