// The HUD: the menu button, the rule badge and the row of game buttons on the canvas, and the
// names and piece counts flat on the table beside the board.
#include <array>

#include "engine/render/text_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "src/game/hint_controller.h"
#include "src/scene/screens/screen_kit.h"
#include "src/scene/screens/ui_scene_widgets.h"
#include "src/scene/ui_scene.h"
#include "src/ui/puzzle_caption.h"
#include "src/ui/screen_flow.h"
#include "src/ui/turn_banner.h"
#include "src/ui/ui_view_controller.h"

namespace Checkers {

using engine::GameObject;
using engine::RectTransform;
using engine::UiImage;
using engine::UiText;

void UiScene::BuildScoreMeshes() {
  UiViewController* hud = _scene.FindObjectOfType<UiViewController>();
  // Flat on the table along each side's edge of the board, the name and then its piece count;
  // the far side's are larger, as they are seen from further away.
  auto mesh = [this](const std::string& name, glm::vec3 at, float size, engine::TextAnchor anchor,
                     engine::Color color) {
    GameObject* object = _scene.CreateObject(name);
    object->GetTransform().LocalPosition = at;
    object->GetTransform().LocalEulerAngles(glm::vec3(90.0f, 0.0f, 0.0f));
    auto* text = object->AddComponent<engine::TextMesh>();
    text->CharacterSize = size;
    text->Anchor = anchor;
    text->Color = color;
    return text;
  };
  const engine::Color name = _kit.Theme().ScoreName;
  const engine::Color score = _kit.Theme().ScoreCount;
  hud->PlayerNameTextMesh =
      mesh("PlayerNameText", {-0.25f, 0.02f, -5.0f}, 0.6f, engine::TextAnchor::MiddleRight, name);
  hud->PlayerScoreTextMesh =
      mesh("PlayerScoreText", {0.25f, 0.02f, -5.0f}, 0.6f, engine::TextAnchor::MiddleLeft, score);
  hud->EnemyNameTextMesh =
      mesh("EnemyNameText", {-0.3f, 0.02f, 5.1f}, 0.8f, engine::TextAnchor::MiddleRight, name);
  hud->EnemyScoreTextMesh =
      mesh("EnemyScoreText", {0.3f, 0.02f, 5.1f}, 0.8f, engine::TextAnchor::MiddleLeft, score);
}

// Where the HUD switches a button on and off: a clear image over the button whose enabled state
// says whether the button is available, so the button itself keeps its look for both states.
UiImage* UiScene::AvailabilityImage(engine::Button* button) {
  GameObject* object = _kit.Element(button->Object().Name + "Availability", &button->Object());
  object->GetComponent<RectTransform>()->FillParent();
  UiImage* image = ScreenKit::Fill(object, {0.0f, 0.0f, 0.0f, 0.0f});
  image->RaycastTarget = false;
  return image;
}

void UiScene::BuildHud(GameObject* canvas, engine::Button* undoButton) {
  const UiTheme& theme = _kit.Theme();
  UiViewController* hud = _scene.FindObjectOfType<UiViewController>();
  GameObject* bar = _kit.Element("Hud", canvas);
  auto* barRect = bar->GetComponent<RectTransform>();
  barRect->FillParent({0.0f, theme.BannerSpace}, {0.0f, 0.0f});
  barRect->InsideSafeArea = true;

  engine::Button* menu = _kit.MakeIconButton("MenuButton", bar, "Menu", "menu", {220.0f, 120.0f});
  menu->Object().GetComponent<RectTransform>()->Place({0.0f, 1.0f}, {220.0f, 120.0f},
                                                      {30.0f, -30.0f});
  menu->OnClick.AddListener([this] { _flow->OpenMenu(); });
  hud->MainButttonImage = AvailabilityImage(menu);
  engine::Button* hint = _kit.MakeIconButton("HintButton", bar, "Hint", "hint", {220.0f, 120.0f});
  hint->Object().GetComponent<RectTransform>()->Place({0.0f, 1.0f}, {220.0f, 120.0f},
                                                      {270.0f, -30.0f});
  hint->OnClick.AddListener([] { HintController::Instance()->ShowHint(); });

  GameObject* rule = _kit.Element("RuleBadge", bar, {520.0f, 120.0f});
  rule->GetComponent<RectTransform>()->Place({1.0f, 1.0f}, {520.0f, 120.0f}, {-30.0f, -30.0f});
  ScreenKit::Plate(rule, theme.HudButton, theme.CornerRadius);
  GameObject* preview = _kit.Element("RuleImage", rule, {100.0f, 100.0f});
  preview->GetComponent<RectTransform>()->Place({0.0f, 0.5f}, {100.0f, 100.0f}, {10.0f, 0.0f});
  hud->RuleImage = ScreenKit::Fill(preview, theme.White);
  hud->RuleImage->PreserveAspect = true;
  hud->RuleLabel = _kit.Text("RuleLabel", rule, "Rule:", theme.BodySize, theme.White,
                             UiText::Anchor::MiddleLeft, {390.0f, 100.0f});
  hud->RuleLabel->Object().GetComponent<RectTransform>()->Place({0.0f, 0.5f}, {390.0f, 100.0f},
                                                                {125.0f, 0.0f});

  // Whose turn it is, under the top row so it never meets its buttons or the rule badge.
  GameObject* banner = _kit.Element("TurnBanner", bar, {700.0f, 90.0f});
  banner->GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {700.0f, 90.0f}, {0.0f, -175.0f});
  auto* turn = banner->AddComponent<TurnBanner>();
  turn->Plate = ScreenKit::Plate(banner, theme.HudButton, theme.CornerRadius);
  turn->Text = _kit.Text("TurnBannerText", banner, "", theme.BodySize, theme.White);

  // The puzzle being played, named under the turn.
  GameObject* captionBox = _kit.Element("PuzzleCaption", bar, {700.0f, 70.0f});
  captionBox->GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {700.0f, 70.0f}, {0.0f, -275.0f});
  auto* caption = captionBox->AddComponent<PuzzleCaption>();
  caption->Plate = ScreenKit::Fill(captionBox, theme.HudButton);
  caption->Plate->Enabled(false);  // until there is a caption
  caption->Text = _kit.Text("PuzzleCaptionText", captionBox, "", theme.NoteSize, theme.White);

  const glm::vec2 size{235.0f, 130.0f};
  // The scene's own undo control moves onto the HUD.
  GameObject* undoObject = &undoButton->Object();
  undoObject->SetParent(bar);
  undoObject->AddComponent<RectTransform>();
  ScreenKit::ClickSound(undoButton);
  _kit.DressIconButton(undoButton, "Undo", "undo");

  engine::Button* replay = _kit.MakeIconButton("ReplayButton", bar, "Replay", "replay", size);
  replay->OnClick.AddListener([hud] { hud->ReplayClicked(); });
  hud->ReplayImage = AvailabilityImage(replay);

  UiText* cameraLabel = nullptr;
  engine::Button* camera =
      _kit.MakeIconButton("CameraButton", bar, "Top view", "camera", size, &cameraLabel);
  _w->CameraLabel = cameraLabel;
  camera->OnClick.AddListener([hud] { hud->ChangeCameraClicked(); });

  engine::Button* reset =
      _kit.MakeIconButton("ResetCameraButton", bar, "Recentre", "recentre", size);
  hud->ResetCameraImage = AvailabilityImage(reset);

  const std::array<engine::Button*, 4> row{undoButton, replay, camera, reset};
  const std::array<std::pair<engine::Button*, UiImage*>, 3> switched{
      {{menu, hud->MainButttonImage}, {replay, hud->ReplayImage}, {reset, hud->ResetCameraImage}}};
  bar->AddComponent<Hook>()->Ticked = [row, size, switched] {
    // A row under the board on a tall screen; on a wide one, where the board reaches the bottom
    // edge, a column at the right-hand side.
    const engine::UiScreen& screen = engine::Canvas::ScreenInfo();
    const bool wide = screen.Width > screen.Height;
    for (std::size_t i = 0; i < row.size(); ++i) {
      const float offset = static_cast<float>(i) - 1.5f;
      RectTransform* rect = row[i]->Object().GetComponent<RectTransform>();
      if (wide) {
        rect->Place({1.0f, 0.5f}, size, {-30.0f, -offset * (size.y + 24.0f)});
      } else {
        rect->Place({0.5f, 0.0f}, size, {offset * (size.x + 15.0f), 30.0f});
      }
    }
    // A button the HUD switched off is unavailable: it shows so and takes no taps.
    for (const auto& [button, available] : switched) button->Interactable = available->Enabled();
  };
}

}  // namespace Checkers
