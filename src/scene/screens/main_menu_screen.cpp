// The main menu: resume or continue, the mode buttons, the rules, the player's settings, rating
// and quitting.
#include "engine/core/application.h"
#include "engine/render/texture_library.h"
#include "engine/ui/rect_transform.h"
#include "src/board_view/board_controller.h"
#include "src/diagnostics/metrics_controller.h"
#include "src/game/game_controller.h"
#include "src/game/game_end_choices.h"
#include "src/scene/screens/card_layout.h"
#include "src/scene/screens/screen_kit.h"
#include "src/scene/screens/ui_scene_widgets.h"
#include "src/scene/ui_scene.h"
#include "src/ui/choose_color_popup.h"
#include "src/ui/menu_popup.h"
#include "src/ui/screen_flow.h"
#include "src/ui/stack_layout.h"
#include "src/ui/ui_view_controller.h"

namespace Checkers {

using engine::GameObject;
using engine::UiImage;
using engine::UiText;

void UiScene::BuildMenu(GameObject* canvas) {
  const UiTheme& theme = _kit.Theme();
  Dialog dialog = _kit.MakeDialog("MainMenu", canvas);
  _menu = dialog.Root->AddComponent<MenuPopup>();
  _kit.Text("MenuTitle", dialog.Card, "Checkers", theme.AppTitleSize, theme.Ink,
            UiText::Anchor::MiddleCenter, {theme.WideButtonWidth, theme.AppTitleSize * 1.3f})
      ->Font = _kit.TitleFace();

  engine::Button* resume =
      _kit.MakeButton("ResumeButton", dialog.Card, "Back to the game", theme.WideButton());
  resume->OnClick.AddListener([this] { _flow->LeaveMenu(); });
  _w->Resume = &resume->Object();

  // Only while a game against the computer or between two players runs.
  GameObject* endRow = _kit.Element("EndGameRow", dialog.Card, theme.WideButton());
  endRow->AddComponent<RowLayout>()->Spacing = theme.CardSpacing;
  _w->EndGameRow = endRow;
  engine::Button* draw = _kit.MakeButton("DrawButton", endRow, "", theme.WideButton(),
                                         ButtonStyle::Secondary, &_w->DrawLabel);
  draw->OnClick.AddListener([this] {
    _flow->CloseMenu();
    GameEndChoices::Instance()->OfferDraw();
  });
  engine::Button* resign = _kit.MakeButton("ResignButton", endRow, "", theme.WideButton(),
                                           ButtonStyle::Secondary, &_w->ResignLabel);
  resign->OnClick.AddListener([this] {
    _flow->CloseMenu();
    GameEndChoices::Instance()->Resign();
  });

  // The game on the board, running or ended, in standard notation.
  engine::Button* moves = _kit.MakeButton("MovesButton", dialog.Card, "Moves", theme.WideButton(),
                                          ButtonStyle::Secondary);
  moves->OnClick.AddListener([this] {
    _flow->CloseMenu();
    OpenMoveList();
  });
  _w->Moves = &moves->Object();

  engine::Button* cont =
      _kit.MakeButton("ContinueButton", dialog.Card, "Continue saved game", theme.WideButton());
  cont->OnClick.AddListener([this] {
    _menu->Close();
    GameController::Instance()->Continue();
  });
  _menu->SetContinueButton(&cont->Object());

  GameObject* modes = _kit.Element("ModeMenu", dialog.Card, theme.WideButton());
  _modes = modes->AddComponent<ModePopup>();
  auto* modeStack = modes->AddComponent<StackLayout>();
  modeStack->Spacing = theme.CardSpacing;
  modeStack->FitHeight = true;
  modeStack->StretchWidth = true;
  // On a wide screen the modes and the footer stand beside the title and the settings.
  ScreenKit::SecondColumn(modes);
  auto modeButton = [&](const std::string& name, const std::string& label, GameMode mode) {
    engine::Button* button = _kit.MakeButton(name, modes, label, theme.WideButton());
    auto* relay = button->Object().AddComponent<ButtonModeEvent>();
    relay->ModeType = mode;
    relay->Event.AddListener([this](GameMode chosen) { _flow->ChooseMode(chosen); });
    button->OnClick.AddListener([relay] { relay->OnEvent(); });
    return button;
  };
  engine::Button* computer =
      modeButton("PlayComputerButton", "Play the computer", GameMode::PlayerVsAI);
  engine::Button* friends = modeButton("TwoPlayersButton", "Two players", GameMode::PlayerVsPlayer);
  engine::Button* puzzles = modeButton("PuzzlesButton", "Puzzles", GameMode::Puzzle);
  for (engine::Button* chooser : {computer, friends}) {
    chooser->OnClick.AddListener([this] {
      _flow->CloseMenu();
      _color->Open();
    });
  }
  puzzles->OnClick.AddListener([this] {
    _flow->CloseMenu();
    OpenPuzzleMenu();
  });

  GameObject* settings = _kit.Element("SettingsRow", dialog.Card, theme.WideButton());
  settings->AddComponent<RowLayout>()->Spacing = theme.CardSpacing;
  auto setting = [&](const std::string& name, const std::string& icon, UiText** label,
                     UiImage** iconOut = nullptr) {
    engine::Button* button =
        _kit.MakeButton(name, settings, "", theme.WideButton(), ButtonStyle::Secondary, label);
    (*label)->FontSize = theme.SettingLabelSize;
    (*label)->Wrap = true;  // "Level: Master" takes two lines in a narrow third
    UiImage* picture = _kit.LeadingIcon(button, icon);
    if (iconOut) *iconOut = picture;
    return button;
  };
  setting("LevelButton", "level", &_w->Level)->OnClick.AddListener([this] {
    SetComputerLevel(NextLevel(_preferences.ComputerLevel));
  });
  setting("SoundButton", "sound", &_w->Sound, &_w->SoundIcon)->OnClick.AddListener([this] {
    SetSoundOn(!_preferences.SoundOn);
  });
  setting("StatsButton", "stats", &_w->Stats)->OnClick.AddListener([this] {
    _metrics->ActivateMetrics(!_metrics->IsFpsActive);
    RefreshMenu();
  });

  // The rules, rating and quitting share a row, which saves a phone's menu two; the rules fill
  // it alone where neither of the others is offered.
  GameObject* footer = _kit.Element("MenuFooter", dialog.Card, theme.WideButton());
  footer->AddComponent<RowLayout>()->Spacing = theme.CardSpacing;
  ScreenKit::SecondColumn(footer);
  engine::Button* rules =
      _kit.MakeButton("RulesButton", footer, "Rules", theme.WideButton(), ButtonStyle::Secondary);
  rules->OnClick.AddListener([this] {
    RefreshRules();
    _rules->Open();
  });
  // Offered only where the application has a store page to rate it on.
  engine::Button* rate = _kit.MakeButton("RateButton", footer, "Rate this game", theme.WideButton(),
                                         ButtonStyle::Secondary);
  rate->OnClick.AddListener([] { UiViewController::Instance()->LikeUs(""); });
  rate->Object().SetActive(UiViewController::IsStorePageAddress(_settings.StorePageUrl));

  engine::Button* quit =
      _kit.MakeButton("QuitButton", footer, "Quit", theme.WideButton(), ButtonStyle::Secondary);
  quit->OnClick.AddListener([] { engine::Application::Quit(); });
  // A phone's app is left with the system's own controls.
  quit->Object().SetActive(!engine::Application::IsMobilePlatform());
}

void UiScene::RefreshMenu() {
  GameController* game = GameController::Instance();
  _w->Resume->SetActive(game->IsGameStart);
  GameEndChoices* choices = GameEndChoices::Instance();
  _w->EndGameRow->SetActive(choices->IsOffered());
  _w->Moves->SetActive(game->IsGameStart && game->CoreInstance);
  const bool vsComputer = game->Mode == GameMode::PlayerVsAI;
  _w->DrawLabel->Value = !vsComputer                     ? "Agree a draw"
                         : choices->IsDrawOfferPending() ? "Draw offered"
                                                         : "Offer a draw";
  // Two players go by the colours they see, as the turn banner does.
  const bool seenWhite =
      choices->ResigningSide() == BoardController::Instance()->ChoosenCheckerColor();
  _w->ResignLabel->Value = vsComputer ? "Resign" : seenWhite ? "White resigns" : "Black resigns";
  _w->Level->Value = "Level: " + LevelLabel(_preferences.ComputerLevel);
  _w->Sound->Value = _preferences.SoundOn ? "Sound: On" : "Sound: Off";
  _w->SoundIcon->Sprite =
      engine::TextureLibrary::GetSprite(_preferences.SoundOn ? "icon_sound" : "icon_sound_off");
  _w->Stats->Value = _metrics->IsFpsActive ? "Stats: On" : "Stats: Off";
}

}  // namespace Checkers
