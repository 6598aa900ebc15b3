#pragma once
// The menus are popups: panels shown by activating their scene object and hidden by
// deactivating it, which also ends the routines running on them. The mode menu, the rules
// menu, the win panel and the title screen need nothing beyond opening and closing; their
// classes mark them.
#include "engine/ui/popup.h"

namespace Checkers {

class GamePopup : public engine::Popup {
 public:
  void Open() override { engine::Popup::Open(); }
  void Close() override { engine::Popup::Close(); }
};

class ModePopup : public GamePopup {};
class RulesPopup : public GamePopup {};
class WinPopup : public GamePopup {};
class TitlePopup : public GamePopup {};

}  // namespace Checkers
