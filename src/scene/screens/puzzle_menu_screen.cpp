// The puzzle menu: pages of puzzle buttons, the page navigation and the templates the puzzle
// menu creator fills them with.
#include "engine/render/texture_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_pager.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "src/board_view/board_controller.h"
#include "src/game/game_controller.h"
#include "src/puzzles/puzzle_controller.h"
#include "src/puzzles/puzzles_menu_creator.h"
#include "src/scene/screens/screen_kit.h"
#include "src/scene/screens/ui_scene_widgets.h"
#include "src/scene/ui_scene.h"
#include "src/ui/game_popup.h"
#include "src/ui/screen_flow.h"
#include "src/ui/stack_layout.h"

namespace Checkers {

using engine::GameObject;
using engine::RectTransform;
using engine::UiImage;
using engine::UiText;

void UiScene::BuildPuzzles(GameObject* canvas) {
  const UiTheme& theme = _kit.Theme();
  Dialog dialog = _kit.MakeDialog("PuzzlesMenu", canvas, 1000.0f);
  auto* popup = dialog.Root->AddComponent<GamePopup>();
  _puzzles = popup;
  _kit.Text("PuzzlesTitle", dialog.Card, "Puzzles", theme.TitleSize, theme.Ink,
            UiText::Anchor::MiddleCenter, {900.0f, 110.0f});
  _kit.Text("PuzzlesHint", dialog.Card,
            "Win against the computer. Silver: solved. Gold: in the fewest moves.", theme.BodySize,
            theme.MutedInk, UiText::Anchor::MiddleCenter, {900.0f, 130.0f});

  UiText* empty =
      _kit.Text("PuzzlesUnavailable", dialog.Card, "No puzzles are available.", theme.LabelSize,
                theme.Ink, UiText::Anchor::MiddleCenter, {900.0f, 300.0f});
  _w->PuzzlesUnavailable = &empty->Object();
  GameObject* viewport = _kit.Element("PuzzlePages", dialog.Card, {940.0f, 940.0f});
  _w->PuzzlePages = viewport;
  viewport->AddComponent<engine::RectMask>();
  ScreenKit::Fill(viewport, {0.0f, 0.0f, 0.0f, 0.0f});  // catches swipes between the buttons
  GameObject* content = _kit.Element("PuzzlePagesContent", viewport);
  content->GetComponent<RectTransform>()->FillParent();
  auto* pager = viewport->AddComponent<engine::ScrollPager>();
  pager->Content = content->GetComponent<RectTransform>();
  _w->Pager = pager;

  GameObject* nav = _kit.Element("PageNavigation", dialog.Card, {900.0f, 110.0f});
  _w->PageNavigation = nav;
  engine::Button* prev =
      _kit.MakeButton("PrevPageButton", nav, "<", {130.0f, 110.0f}, ButtonStyle::Secondary);
  prev->Object().GetComponent<RectTransform>()->Place({0.0f, 0.5f}, {130.0f, 110.0f});
  prev->OnClick.AddListener([pager] { pager->GoToPage(pager->CurrentPage() - 1); });
  engine::Button* next =
      _kit.MakeButton("NextPageButton", nav, ">", {130.0f, 110.0f}, ButtonStyle::Secondary);
  next->Object().GetComponent<RectTransform>()->Place({1.0f, 0.5f}, {130.0f, 110.0f});
  next->OnClick.AddListener([pager] { pager->GoToPage(pager->CurrentPage() + 1); });
  GameObject* dots = _kit.Element("PageIndicators", nav, {600.0f, 60.0f});
  auto* group = dots->AddComponent<engine::ToggleGroup>();
  pager->Indicators = group;

  engine::Button* back = _kit.MakeButton("PuzzlesBackButton", dialog.Card, "Back",
                                         theme.WideButton(), ButtonStyle::Secondary);
  back->OnClick.AddListener([this] { _flow->BackToMenu(*_puzzles); });

  _puzzleMenu = _scene.CreateObject("PuzzlesMenuCreator")->AddComponent<PuzzlesMenuCreator>();
  PuzzlesMenuCreator* menu = _puzzleMenu;
  menu->PagesContainer = group;
  menu->MenuHolder = content;
  menu->DefaultSprite = engine::TextureLibrary::GetSprite("ui_puzzle_open");
  menu->PassedSprite = engine::TextureLibrary::GetSprite("ui_puzzle_passed");
  menu->PassedWellSprite = engine::TextureLibrary::GetSprite("ui_puzzle_passed_well");
  menu->AvailableTextColor = theme.PuzzleOpenText;
  menu->NotAvailableTextColor = theme.PuzzleClosedText;
  const ScreenKit& kit = _kit;
  menu->ScrollItem = [kit](GameObject* parent) { return kit.Element("PuzzlePage", parent); };
  menu->PageItem = [kit](GameObject* parent) {
    GameObject* page = kit.Element("PuzzleGrid", parent);
    page->GetComponent<RectTransform>()->FillParent();
    auto* stack = page->AddComponent<StackLayout>();
    stack->Spacing = 18.0f;
    stack->TopPadding = 8.0f;
    stack->Arrange();
    return page;
  };
  menu->RowItem = [kit](GameObject* parent) {
    GameObject* row = kit.Element("PuzzleRow", parent, {940.0f, 170.0f});
    if (auto* stack = parent->GetComponent<StackLayout>()) stack->Arrange();
    return row;
  };
  menu->PuzzleItem = [kit, menu](GameObject* parent) {
    const float index = static_cast<float>(parent->Children().size());
    const float x = (index - static_cast<float>(menu->PuzzlesInRow - 1) * 0.5f) * 186.0f;
    GameObject* object = kit.Element("PuzzleItem", parent, {170.0f, 170.0f});
    object->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {170.0f, 170.0f}, {x, 0.0f});
    UiImage* image = ScreenKit::Fill(object, kit.Theme().White);
    auto* button = object->AddComponent<engine::Button>();
    button->TargetGraphic = image;
    kit.Look(button);
    ScreenKit::ClickSound(button);
    auto* item = object->AddComponent<Checkers::PuzzleItem>();
    item->StatusImage = image;
    item->PuzzleActionButton = button;
    item->IdText =
        kit.Text("PuzzleNumber", object, "", kit.Theme().PuzzleNumberSize, kit.Theme().Ink);
    item->TitleText = kit.Text("PuzzleTitle", object, "", kit.Theme().PuzzleRulesSize,
                               kit.Theme().Ink, UiText::Anchor::UpperCenter);
    item->TitleText->Object().GetComponent<RectTransform>()->FillParent({8.0f, 0.0f},
                                                                        {8.0f, 10.0f});
    item->RulesText = kit.Text("PuzzleRules", object, "", kit.Theme().PuzzleRulesSize,
                               kit.Theme().Ink, UiText::Anchor::LowerCenter);
    item->RulesText->Object().GetComponent<RectTransform>()->FillParent({0.0f, 10.0f},
                                                                        {0.0f, 0.0f});
    return object;
  };
  menu->PageIndicatorItem = [kit, group](GameObject* parent) {
    const float index = static_cast<float>(parent->Children().size());
    GameObject* dot = kit.Element("PageIndicator " + std::to_string(static_cast<int>(index) + 1),
                                  parent, {44.0f, 44.0f});
    dot->GetComponent<RectTransform>()->Place({0.0f, 0.5f}, {44.0f, 44.0f}, {index * 70.0f, 0.0f});
    UiImage* ring = ScreenKit::Plate(dot, kit.Theme().Secondary, 22.0f);  // round
    auto* toggle = dot->AddComponent<engine::Toggle>();
    toggle->TargetGraphic = ring;
    kit.Look(toggle);
    GameObject* fill = kit.Element("PageIndicatorFill", dot);
    fill->GetComponent<RectTransform>()->FillParent({8.0f, 8.0f}, {8.0f, 8.0f});
    toggle->Checkmark = ScreenKit::Plate(fill, kit.Theme().Primary, 14.0f);
    toggle->Checkmark->Enabled(false);
    toggle->Group(group);
    AudioEvent* sound = ScreenKit::ClickSound(dot);
    // The pager sets the dots without notification: a dot switched on with one was tapped.
    toggle->OnValueChanged.AddListener([sound](bool on) {
      if (on) sound->OnEvent();
    });
    // Centre the row of dots under the pages.
    auto* row = parent->GetComponent<RectTransform>();
    row->SizeDelta.x = (index + 1.0f) * 70.0f - 26.0f;
    return dot;
  };
  menu->PuzzleChosen.AddListener([this](int) {
    _puzzles->Close();
    GameController::Instance()->ChooseMode(GameMode::Puzzle);
    PuzzleController::Instance()->EnablePuzzleState();
    // The player is White in every puzzle, and the board draws the sides to match.
    BoardController::Instance()->SetColorPlayer(UserColor::White);
  });
  // Not through Instance(): the controllers register themselves only when loading ends.
  _scene.FindObjectOfType<PuzzleController>()->Menu = menu;
}

void UiScene::OpenPuzzleMenu() {
  _puzzleMenu->Create();
  // Open on the page of the first puzzle still to solve.
  int page = 0;
  const int perPage = _puzzleMenu->PuzzlesInRow * _puzzleMenu->PuzzlesInColumn;
  const auto& items = _puzzleMenu->Items;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const PuzzleResult* r = PuzzleController::Instance()->GetPuzzleResultById(items[i]->ElementId);
    if (r && r->Status == PuzzleStatus::Available) {
      page = static_cast<int>(i) / perPage;
      break;
    }
  }
  _w->PageNavigation->SetActive(_puzzleMenu->PageCount() > 1);
  _w->PuzzlePages->SetActive(!_puzzleMenu->Items.empty());
  _w->PuzzlesUnavailable->SetActive(_puzzleMenu->Items.empty());
  _puzzles->Open();
  _w->Pager->GoToPage(page, false);
}

}  // namespace Checkers
