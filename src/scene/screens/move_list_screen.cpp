// The move list: the game on the board in standard notation, its latest moves in numbered
// pairs, and the control that saves it as a PDN file.
#include "src/game/game_record.h"
#include "src/scene/screens/screen_kit.h"
#include "src/scene/screens/ui_scene_widgets.h"
#include "src/scene/ui_scene.h"
#include "src/ui/alert_pop_up_controller.h"
#include "src/ui/game_popup.h"
#include "src/ui/screen_flow.h"

namespace Checkers {

using engine::GameObject;
using engine::UiText;

namespace {

// Lines the list shows: the latest moves of a long game, so the dialog keeps its size.
constexpr std::size_t kShownLines = 10;

std::string MoveListText(const std::vector<std::string>& lines) {
  if (lines.empty()) return "No moves yet.";
  std::string text;
  const std::size_t first = lines.size() > kShownLines ? lines.size() - kShownLines : 0;
  if (first > 0) text = "...\n";
  for (std::size_t i = first; i < lines.size(); ++i)
    text += lines[i] + (i + 1 < lines.size() ? "\n" : "");
  return text;
}

}  // namespace

void UiScene::BuildMoveList(GameObject* canvas) {
  const UiTheme& theme = _kit.Theme();
  Dialog dialog = _kit.MakeDialog("MoveList", canvas, theme.WideButtonWidth + 40.0f);
  _moveList = dialog.Root->AddComponent<GamePopup>();
  _kit.Text("MoveListTitle", dialog.Card, "Moves", theme.TitleSize, theme.Ink,
            UiText::Anchor::MiddleCenter, {theme.WideButtonWidth, theme.TitleSize * 1.4f});
  _w->MoveListText = _kit.Text(
      "MoveListText", dialog.Card, "", theme.BodySize, theme.Ink, UiText::Anchor::UpperLeft,
      {theme.WideButtonWidth, theme.BodySize * theme.LineSpacing * (kShownLines + 1)});
  _w->MoveListText->LineSpacing = theme.LineSpacing;
  engine::Button* save = _kit.MakeButton("SavePdnButton", dialog.Card, "Save as PDN",
                                         theme.WideButton(), ButtonStyle::Secondary);
  save->OnClick.AddListener([] {
    const std::string saved = GameRecord::Instance()->ExportPdn();
    AlertPopUpController::ShowAlertPopUp(saved.empty() ? "The game could not be saved."
                                                       : "The game was saved as " + saved);
  });
  engine::Button* close =
      _kit.MakeButton("MoveListCloseButton", dialog.Card, "Back", theme.WideButton());
  close->OnClick.AddListener([this] {
    _moveList->Close();
    _flow->OpenMenu();
  });
}

void UiScene::OpenMoveList() {
  _w->MoveListText->Value = MoveListText(GameRecord::Instance()->MoveLines());
  _moveList->Open();
}

}  // namespace Checkers
