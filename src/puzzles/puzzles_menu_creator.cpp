#include "src/puzzles/puzzles_menu_creator.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace Checkers {
namespace {

engine::Color ToColor(engine::Color32 c) {
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

void DestroyChildren(engine::GameObject* parent) {
  if (!parent) return;
  const std::vector<engine::GameObject*> children = parent->Children();
  for (engine::GameObject* child : children) parent->GetScene().DestroyImmediate(child);
}

}  // namespace

void PuzzlesMenuCreator::RemoveMenu() {
  DestroyChildren(MenuHolder);
  // The indicators of the old pages go too, or every rebuild would add a further set.
  if (PagesContainer) DestroyChildren(&PagesContainer->Object());
  Items.clear();
  _pages = 0;
}

void PuzzlesMenuCreator::Create() {
  RemoveMenu();
  PuzzleController* puzzles = PuzzleController::Instance();
  const std::vector<PuzzleFormat>& list = puzzles->Data.Puzzles;
  if (list.empty()) return;
  if (PuzzlesInRow < 1 || PuzzlesInColumn < 1 || !ScrollItem || !PageItem || !RowItem ||
      !PuzzleItem || !MenuHolder) {
    engine::Log::Error("The puzzle menu cannot be built: its grid or templates are not set.");
    return;
  }
  const std::size_t perPage =
      static_cast<std::size_t>(PuzzlesInRow) * static_cast<std::size_t>(PuzzlesInColumn);
  engine::GameObject* page = nullptr;
  engine::GameObject* row = nullptr;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i % perPage == 0) {
      engine::GameObject* scroll = ScrollItem(MenuHolder);
      page = PageItem(scroll);
      if (PagesContainer && PageIndicatorItem) PageIndicatorItem(&PagesContainer->Object());
      ++_pages;
    }
    if (i % static_cast<std::size_t>(PuzzlesInRow) == 0) row = RowItem(page);
    engine::GameObject* made = PuzzleItem(row);
    auto* item = made ? made->GetComponent<Checkers::PuzzleItem>() : nullptr;
    if (!item) {
      engine::Log::Error("The puzzle item template has no PuzzleItem.");
      return;
    }
    const PuzzleFormat& format = list[i];
    const PuzzleResult* entry = puzzles->GetPuzzleResultById(format.PuzzleId);
    item->ElementId = format.PuzzleId;
    const std::string number = std::to_string(i + 1);
    made->Name = "PuzzleItem: " + number;
    if (item->IdText) item->IdText->Value = number;
    if (item->TitleText) item->TitleText->Value = format.Title;
    if (item->RulesText) item->RulesText->Value = PuzzleRules(format);
    if (item->PuzzleActionButton) {
      const int id = format.PuzzleId;
      // The record is copied: a later reload of the file must not leave the button dangling.
      item->PuzzleActionButton->OnClick.AddListener([this, id, format] {
        PuzzleChosen.Invoke(id);
        PuzzleController::Instance()->StartPuzzle(format);
      });
    }
    Items.push_back(item);
    UpdatePuzzleItemStatus(format.PuzzleId, entry);
  }
}

void PuzzlesMenuCreator::UpdatePuzzleItemStatus(int itemId, const PuzzleResult* result) {
  for (Checkers::PuzzleItem* item : Items) {
    if (item->ElementId != itemId) continue;
    const bool open = result && result->Status != PuzzleStatus::NonAvailable;
    if (item->StatusImage) {
      item->StatusImage->Sprite =
          GetStatusSprite(result ? result->Status : PuzzleStatus::NonAvailable);
    }
    const engine::Color ink = ToColor(open ? AvailableTextColor : NotAvailableTextColor);
    if (item->IdText) item->IdText->Color = ink;
    if (item->TitleText) item->TitleText->Color = ink;
    if (item->RulesText) item->RulesText->Color = ink;
    if (item->PuzzleActionButton) item->PuzzleActionButton->Interactable = open;
    return;
  }
}

std::shared_ptr<engine::Sprite> PuzzlesMenuCreator::GetStatusSprite(PuzzleStatus status) const {
  switch (status) {
    case PuzzleStatus::PassedWell: return PassedWellSprite;
    case PuzzleStatus::Passed: return PassedSprite;
    default: return DefaultSprite;
  }
}

}  // namespace Checkers
