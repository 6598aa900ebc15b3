#pragma once
// Builds the puzzle menu: every puzzle of the file as a numbered button on pages of
// PuzzlesInRow x PuzzlesInColumn, one page indicator per page, each button showing its
// puzzle's status by a sprite and a text colour. The progress controller refreshes a button
// whenever its puzzle's status changes. The parts are made from templates the scene provides.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite.h"
#include "engine/ui/toggle_group.h"
#include "src/game/singleton.h"
#include "src/puzzles/puzzle_controller.h"
#include "src/puzzles/puzzle_item.h"

namespace Checkers {

class PuzzlesMenuCreator : public Singleton<PuzzlesMenuCreator>, public IPuzzleMenu {
 public:
  // Makes a copy of a template under the given parent and returns its root.
  using Template = std::function<engine::GameObject*(engine::GameObject* parent)>;

  engine::ToggleGroup* PagesContainer = nullptr;
  Template ScrollItem;
  Template PageItem;
  Template PageIndicatorItem;
  Template RowItem;
  Template PuzzleItem;  // its root carries a PuzzleItem component
  engine::GameObject* MenuHolder = nullptr;
  int PuzzlesInRow = 5;
  int PuzzlesInColumn = 5;
  std::shared_ptr<engine::Sprite> DefaultSprite;
  std::shared_ptr<engine::Sprite> PassedSprite;
  std::shared_ptr<engine::Sprite> PassedWellSprite;
  engine::Color32 AvailableTextColor{40, 40, 40, 255};
  engine::Color32 NotAvailableTextColor{150, 150, 150, 255};
  std::vector<Checkers::PuzzleItem*> Items;
  // Raised when a button is clicked, before its puzzle starts.
  engine::Event<int> PuzzleChosen;

  void Create();
  void UpdatePuzzleItemStatus(int itemId, const PuzzleResult* result) override;
  std::shared_ptr<engine::Sprite> GetStatusSprite(PuzzleStatus status) const;

  int PageCount() const { return _pages; }

 private:
  void RemoveMenu();
  int _pages = 0;
};

}  // namespace Checkers
