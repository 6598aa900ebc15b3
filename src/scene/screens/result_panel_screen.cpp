// The result panel over the final position: the result, for a won puzzle its stars and the moves
// it took against the fewest, then play again, the next puzzle, the menu.
#include "engine/render/texture_library.h"
#include "engine/ui/rect_transform.h"
#include "src/game/game_controller.h"
#include "src/puzzles/puzzle_controller.h"
#include "src/puzzles/puzzle_grade.h"
#include "src/scene/screens/screen_kit.h"
#include "src/scene/screens/ui_scene_widgets.h"
#include "src/scene/ui_scene.h"
#include "src/ui/game_popup.h"
#include "src/ui/screen_flow.h"
#include "src/ui/ui_view_controller.h"

namespace Checkers {

using engine::GameObject;
using engine::RectTransform;
using engine::UiImage;
using engine::UiText;

void UiScene::BuildWin(GameObject* canvas) {
  const UiTheme& theme = _kit.Theme();
  UiViewController* hud = _scene.FindObjectOfType<UiViewController>();
  Dialog dialog = _kit.MakeDialog("WinPanel", canvas);
  // The final position stays visible behind a lighter veil.
  dialog.Root->GetComponent<UiImage>()->Color = theme.ResultVeil;
  _win = dialog.Root->AddComponent<WinPopup>();
  hud->WinPanel = _win;
  // The progress of a won puzzle is written after the panel opens, so the offer follows it.
  dialog.Root->AddComponent<Hook>()->Ticked = [this] { RefreshWin(); };
  hud->WinMessageText = _kit.Text("WinMessageText", dialog.Card, "", theme.ResultSize, theme.Ink,
                                  UiText::Anchor::MiddleCenter, {theme.WideButtonWidth, 80.0f});
  _w->PuzzleGrade = _kit.Element("PuzzleGrade", dialog.Card, {theme.WideButtonWidth, 92.0f});
  for (std::size_t i = 0; i < _w->Stars.size(); ++i) {
    GameObject* star = _kit.Element("PuzzleStar" + std::to_string(i + 1), _w->PuzzleGrade);
    // The middle star stands a little higher and larger, as on a podium.
    const bool middle = i == 1;
    const float side = middle ? 60.0f : 48.0f;
    star->GetComponent<RectTransform>()->Place(
        {0.5f, 1.0f}, {side, side},
        {(static_cast<float>(i) - 1.0f) * 64.0f, middle ? 0.0f : -8.0f});
    _w->Stars[i] = ScreenKit::Picture(star, "star_full", theme.StarFilled);
  }
  _w->PuzzleMoves = _kit.Text("PuzzleMovesText", _w->PuzzleGrade, "", theme.BodySize,
                              theme.MutedInk, UiText::Anchor::MiddleCenter);
  RectTransform* moves = _w->PuzzleMoves->Object().GetComponent<RectTransform>();
  moves->AnchorMin = {0.0f, 0.0f};
  moves->AnchorMax = {1.0f, 0.0f};
  moves->Pivot = {0.5f, 0.0f};
  moves->SizeDelta = {0.0f, 26.0f};
  moves->AnchoredPosition = {0.0f, 0.0f};
  hud->WinStatisticsText =
      _kit.Text("WinStatisticsText", dialog.Card, "", theme.BodySize, theme.MutedInk,
                UiText::Anchor::MiddleCenter, {theme.WideButtonWidth, 30.0f});
  engine::Button* again =
      _kit.MakeButton("WinReplayButton", dialog.Card, "Play again", theme.WideButton());
  ScreenKit::SecondColumn(&again->Object());
  again->OnClick.AddListener([] { GameController::Instance()->Restart(); });
  engine::Button* next =
      _kit.MakeButton("NextPuzzleButton", dialog.Card, "Next puzzle", theme.WideButton());
  ScreenKit::SecondColumn(&next->Object());
  next->OnClick.AddListener([] { PuzzleController::Instance()->StartNextPuzzle(); });
  _w->NextPuzzle = &next->Object();
  engine::Button* menu = _kit.MakeButton("WinMenuButton", dialog.Card, "Menu", theme.WideButton(),
                                         ButtonStyle::Secondary);
  ScreenKit::SecondColumn(&menu->Object());
  menu->OnClick.AddListener([this] { _flow->OpenMenu(); });
}

void UiScene::RefreshWin() {
  GameController* game = GameController::Instance();
  const bool won = game->Mode == GameMode::Puzzle && game->Result() == GameResult::Won;
  PuzzleController* puzzles = PuzzleController::Instance();
  _w->NextPuzzle->SetActive(won && puzzles->IsNextPuzzleOpen());
  _w->PuzzleGrade->SetActive(won && game->CoreInstance);
  // A puzzle has no statistics line.
  UiText* statistics = UiViewController::Instance()->WinStatisticsText;
  statistics->Object().SetActive(!statistics->Value.empty());
  if (!won || !game->CoreInstance) return;
  const int moves = game->CoreInstance->PassedMoves;
  const int fewest = puzzles->CurrentPuzzleOptimalMoves();
  const int stars = PuzzleStars(moves, fewest);
  const UiTheme& theme = _kit.Theme();
  for (int i = 0; i < MaxPuzzleStars; ++i) {
    UiImage* star = _w->Stars[static_cast<std::size_t>(i)];
    const bool earned = i < stars;
    star->Sprite = engine::TextureLibrary::GetSprite(earned ? "star_full" : "star_empty");
    star->Color = earned ? theme.StarFilled : theme.StarEmpty;
  }
  _w->PuzzleMoves->Value = "Solved in " + std::to_string(moves) +
                           (moves == 1 ? " move" : " moves") +
                           " (fewest: " + std::to_string(fewest) + ")";
}

}  // namespace Checkers
