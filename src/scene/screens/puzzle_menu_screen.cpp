// The puzzle menu: pages of puzzle buttons, the page navigation and the templates the puzzle
// menu creator fills them with.
#include <algorithm>
#include <optional>

#include "engine/render/texture_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_pager.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "src/board_view/board_controller.h"
#include "src/game/game_controller.h"
#include "src/puzzles/puzzle_controller.h"
#include "src/puzzles/puzzles_menu_creator.h"
#include "src/scene/screens/card_layout.h"
#include "src/scene/screens/screen_arrangement.h"
#include "src/scene/screens/screen_kit.h"
#include "src/scene/screens/ui_scene_widgets.h"
#include "src/scene/ui_scene.h"
#include "src/ui/game_popup.h"
#include "src/ui/screen_flow.h"

namespace Checkers {

using engine::GameObject;
using engine::RectTransform;
using engine::UiImage;
using engine::UiText;

namespace {

// Square buttons with a small gap, as many across and down as the page holds, filling `side`.
// A rule set's name as large as the theme says, or smaller until it fits across its button.
void FitCaption(GameObject& caption, float cell, float unit, float captionSize) {
  auto* text = caption.GetComponent<UiText>();
  if (!text) return;
  text->FontSize = captionSize;
  const float room = cell - 4.0f;
  if (std::optional<glm::vec2> size = MeasuredText(*text, 0.0f, unit); size && size->x > room)
    text->FontSize = std::max(9.0f, captionSize * room / size->x);
}

void ArrangePuzzleGrid(GameObject& content, float side, int across, float unit, float captionSize) {
  constexpr float gap = 4.0f;
  const float n = static_cast<float>(std::max(1, across));
  const float cell = std::max(1.0f, (side - gap * (n - 1.0f)) / n);
  const bool showTitles = cell >= 80.0f;
  for (GameObject* page : content.Children()) {
    for (GameObject* grid : page->Children()) {
      float y = 0.0f;
      for (GameObject* row : grid->Children()) {
        row->GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {side, cell}, {0.0f, -y});
        y += cell + gap;
        float x = 0.0f;
        for (GameObject* item : row->Children()) {
          const float centre = (x - (n - 1.0f) * 0.5f) * (cell + gap);
          item->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {cell, cell}, {centre, 0.0f});
          // A phone's buttons are too small for a title; the game shows it while it is played.
          if (GameObject* title = item->FindChild("PuzzleTitle")) title->SetActive(showTitles);
          if (GameObject* rules = item->FindChild("PuzzleRules"))
            FitCaption(*rules, cell, unit, captionSize);
          x += 1.0f;
        }
      }
    }
  }
}

}  // namespace

void UiScene::BuildPuzzles(GameObject* canvas) {
  const UiTheme& theme = _kit.Theme();
  Dialog dialog = _kit.MakeDialog("PuzzlesMenu", canvas, theme.WideButtonWidth + 20.0f);
  auto* popup = dialog.Root->AddComponent<GamePopup>();
  _puzzles = popup;
  _kit.Text("PuzzlesTitle", dialog.Card, "Puzzles", theme.TitleSize, theme.Ink,
            UiText::Anchor::MiddleCenter, {theme.WideButtonWidth, theme.TitleSize * 1.4f});
  _kit.Text("PuzzlesHint", dialog.Card,
            "Win against the computer. Silver: solved. Gold: in the fewest moves.", theme.BodySize,
            theme.MutedInk, UiText::Anchor::MiddleCenter, {theme.WideButtonWidth, 44.0f});

  UiText* empty =
      _kit.Text("PuzzlesUnavailable", dialog.Card, "No puzzles are available.", theme.LabelSize,
                theme.Ink, UiText::Anchor::MiddleCenter, {theme.WideButtonWidth, 60.0f});
  _w->PuzzlesUnavailable = &empty->Object();
  GameObject* viewport = _kit.Element("PuzzlePages", dialog.Card);
  viewport->AddComponent<CardRow>()->Square = true;
  ScreenKit::SecondColumn(viewport);
  _w->PuzzlePages = viewport;
  viewport->AddComponent<engine::RectMask>();
  ScreenKit::Fill(viewport, {0.0f, 0.0f, 0.0f, 0.0f});  // catches swipes between the buttons
  GameObject* content = _kit.Element("PuzzlePagesContent", viewport);
  content->GetComponent<RectTransform>()->FillParent();
  auto* pager = viewport->AddComponent<engine::ScrollPager>();
  pager->Content = content->GetComponent<RectTransform>();
  _w->Pager = pager;

  const float arrow = theme.WideButtonHeight;
  GameObject* nav =
      _kit.Element("PageNavigation", dialog.Card, {theme.WideButtonWidth, theme.WideButtonHeight});
  _w->PageNavigation = nav;
  engine::Button* prev =
      _kit.MakeButton("PrevPageButton", nav, "<", {arrow, arrow}, ButtonStyle::Secondary);
  prev->Object().GetComponent<RectTransform>()->Place({0.0f, 0.5f}, {arrow, arrow});
  prev->OnClick.AddListener([pager] { pager->GoToPage(pager->CurrentPage() - 1); });
  engine::Button* next =
      _kit.MakeButton("NextPageButton", nav, ">", {arrow, arrow}, ButtonStyle::Secondary);
  next->Object().GetComponent<RectTransform>()->Place({1.0f, 0.5f}, {arrow, arrow});
  next->OnClick.AddListener([pager] { pager->GoToPage(pager->CurrentPage() + 1); });
  GameObject* dots = _kit.Element("PageIndicators", nav, {arrow, arrow});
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
    return page;
  };
  menu->RowItem = [kit](GameObject* parent) { return kit.Element("PuzzleRow", parent); };
  menu->PuzzleItem = [kit](GameObject* parent) {
    GameObject* object = kit.Element("PuzzleItem", parent);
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
    item->TitleText->Wrap = false;
    item->TitleText->Object().GetComponent<RectTransform>()->FillParent({3.0f, 0.0f}, {3.0f, 3.0f});
    item->RulesText = kit.Text("PuzzleRules", object, "", kit.Theme().PuzzleRulesSize,
                               kit.Theme().Ink, UiText::Anchor::LowerCenter);
    item->RulesText->Wrap = false;
    item->RulesText->Object().GetComponent<RectTransform>()->FillParent({2.0f, 3.0f}, {2.0f, 0.0f});
    // The number above the rule set's name.
    item->IdText->Object().GetComponent<RectTransform>()->FillParent({0.0f, 12.0f}, {0.0f, 0.0f});
    return object;
  };
  menu->PageIndicatorItem = [kit, group, arrow](GameObject* parent) {
    const float index = static_cast<float>(parent->Children().size());
    // A dot to see, in a square as large as a finger needs.
    GameObject* dot = kit.Element("PageIndicator " + std::to_string(static_cast<int>(index) + 1),
                                  parent, {arrow, arrow});
    dot->GetComponent<RectTransform>()->Place({0.0f, 0.5f}, {arrow, arrow},
                                              {index * (arrow + 4.0f), 0.0f});
    ScreenKit::Fill(dot, {0.0f, 0.0f, 0.0f, 0.0f});
    GameObject* ringObject = kit.Element("PageIndicatorRing", dot, {22.0f, 22.0f});
    UiImage* ring = ScreenKit::Plate(ringObject, kit.Theme().Secondary, 11.0f);  // round
    ring->RaycastTarget = false;
    auto* toggle = dot->AddComponent<engine::Toggle>();
    toggle->TargetGraphic = ring;
    kit.Look(toggle);
    GameObject* fill = kit.Element("PageIndicatorFill", ringObject);
    fill->GetComponent<RectTransform>()->FillParent({5.0f, 5.0f}, {5.0f, 5.0f});
    toggle->Checkmark = ScreenKit::Plate(fill, kit.Theme().Primary, 6.0f);
    toggle->Checkmark->RaycastTarget = false;
    toggle->Checkmark->Enabled(false);
    toggle->Group(group);
    AudioEvent* sound = ScreenKit::ClickSound(dot);
    // The pager sets the dots without notification: a dot switched on with one was tapped.
    toggle->OnValueChanged.AddListener([sound](bool on) {
      if (on) sound->OnEvent();
    });
    // Centre the row of dots under the pages.
    auto* row = parent->GetComponent<RectTransform>();
    row->SizeDelta.x = (index + 1.0f) * (arrow + 4.0f) - 4.0f;
    return dot;
  };
  // The grid follows the pages' square, whatever size the card gives it.
  viewport->AddComponent<Hook>()->Ticked = [theme, menu, viewport, content] {
    auto* rect = viewport->GetComponent<RectTransform>();
    ArrangePuzzleGrid(*content, rect->SizeDelta.x,
                      std::max(menu->PuzzlesInRow, menu->PuzzlesInColumn),
                      ScreenArrangement::Current(theme).Unit, theme.PuzzleRulesSize);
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
