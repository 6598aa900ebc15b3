// The HUD: the menu button, the rule badge and the row of game buttons on the canvas, and the
// names and piece counts flat on the table beside the board.
#include <algorithm>
#include <array>

#include "engine/render/text_mesh.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "src/game/hint_controller.h"
#include "src/scene/camera_framing.h"
#include "src/scene/screens/screen_arrangement.h"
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
  // In a layer of their own, which the camera's framing may turn for the top-down view.
  GameObject* layer = _scene.CreateObject("TableNames");
  if (auto* framing = _scene.FindObjectOfType<CameraFraming>())
    framing->Names = &layer->GetTransform();
  auto mesh = [this, layer](const std::string& name, glm::vec3 at, float size,
                            engine::TextAnchor anchor, engine::Color color) {
    GameObject* object = _scene.CreateObject(name);
    object->SetParent(layer);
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

namespace {

// Puts an element at a rectangle of the canvas (the HUD's element spans the whole canvas).
void PlaceAt(engine::GameObject& object, const engine::UiRect& r) {
  object.GetComponent<RectTransform>()->Place({0.0f, 0.0f}, r.Size(), r.Min);
}

engine::UiRect Box(float x, float y, float w, float h) { return {{x, y}, {x + w, y + h}}; }

}  // namespace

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
  bar->GetComponent<RectTransform>()->FillParent();
  const glm::vec2 size{theme.HudButtonWidth, theme.HudButtonHeight};

  engine::Button* menu = _kit.MakeIconButton("MenuButton", bar, "Menu", "menu", size);
  menu->OnClick.AddListener([this] { _flow->OpenMenu(); });
  hud->MainButttonImage = AvailabilityImage(menu);
  engine::Button* hint = _kit.MakeIconButton("HintButton", bar, "Hint", "hint", size);
  hint->OnClick.AddListener([] { HintController::Instance()->ShowHint(); });

  GameObject* rule = _kit.Element("RuleBadge", bar, size);
  ScreenKit::Plate(rule, theme.HudButton, theme.CornerRadius);
  const float picture = theme.HudButtonHeight - 12.0f;
  GameObject* preview = _kit.Element("RuleImage", rule, {picture, picture});
  preview->GetComponent<RectTransform>()->Place({0.0f, 0.5f}, {picture, picture}, {6.0f, 0.0f});
  hud->RuleImage = ScreenKit::Fill(preview, theme.White);
  hud->RuleImage->PreserveAspect = true;
  hud->RuleLabel = _kit.Text("RuleLabel", rule, "Rule:", theme.BodySize, theme.White,
                             UiText::Anchor::MiddleLeft);
  hud->RuleLabel->Object().GetComponent<RectTransform>()->FillParent({picture + 14.0f, 0.0f},
                                                                     {6.0f, 0.0f});

  GameObject* banner = _kit.Element("TurnBanner", bar);
  auto* turn = banner->AddComponent<TurnBanner>();
  turn->Plate = ScreenKit::Plate(banner, theme.HudButton, theme.CornerRadius);
  turn->Text = _kit.Text("TurnBannerText", banner, "", theme.BodySize, theme.White);

  // The puzzle being played, named under the turn.
  GameObject* captionBox = _kit.Element("PuzzleCaption", bar);
  auto* caption = captionBox->AddComponent<PuzzleCaption>();
  caption->Plate = ScreenKit::Plate(captionBox, theme.HudButton, theme.CornerRadius);
  caption->Plate->Enabled(false);  // until there is a caption
  caption->Text = _kit.Text("PuzzleCaptionText", captionBox, "", theme.NoteSize, theme.White);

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
  GameObject* menuObject = &menu->Object();
  GameObject* hintObject = &hint->Object();
  ScreenArrangement::CaptionShown(false);
  bar->AddComponent<Hook>()->Ticked = [theme, row, switched, menuObject, hintObject, rule, banner,
                                       captionBox, caption] {
    ScreenArrangement::CaptionShown(caption->Plate->Enabled());
    const ScreenArrangement screen = ScreenArrangement::Current(theme);
    const engine::UiRect c = screen.Controls;
    const float m = theme.ScreenMargin;
    const float h = theme.HudButtonHeight;
    const float w = c.Size().x - 2.0f * m;
    if (screen.Landscape) {
      // A column beside the board: menu and hint, the rule set, whose turn it is, and the game
      // buttons two by two at the foot.
      const float half = (w - m) * 0.5f;
      float top = c.Max.y - m - h;
      PlaceAt(*menuObject, Box(c.Min.x + m, top, half, h));
      PlaceAt(*hintObject, Box(c.Min.x + m + half + m, top, half, h));
      top -= m + h;
      PlaceAt(*rule, Box(c.Min.x + m, top, w, h));
      for (std::size_t i = 0; i < row.size(); ++i) {
        const float x = c.Min.x + m + static_cast<float>(i % 2) * (half + m);
        const float y = c.Min.y + m + static_cast<float>(1 - i / 2) * (h + m);
        PlaceAt(row[i]->Object(), Box(x, y, half, h));
      }
    } else {
      // The menu, hint and rule set along the top with whose turn it is under them, the game
      // buttons along the bottom, the board between.
      const float top = c.Max.y - m - h;
      PlaceAt(*menuObject, Box(c.Min.x + m, top, theme.HudButtonWidth, h));
      PlaceAt(*hintObject,
              Box(c.Min.x + 2.0f * m + theme.HudButtonWidth, top, theme.HudButtonWidth, h));
      const float badge = c.Min.x + 3.0f * m + 2.0f * theme.HudButtonWidth;
      PlaceAt(*rule, Box(badge, top, c.Max.x - m - badge, h));
      const float cell = (w - 3.0f * m) / 4.0f;
      for (std::size_t i = 0; i < row.size(); ++i) {
        PlaceAt(row[i]->Object(),
                Box(c.Min.x + m + static_cast<float>(i) * (cell + m), c.Min.y + m, cell, h));
      }
    }
    PlaceAt(*banner, screen.Turn);
    PlaceAt(*captionBox, screen.Caption);
    // A button the HUD switched off is unavailable: it shows so and takes no taps.
    for (const auto& [button, available] : switched) button->Interactable = available->Enabled();
  };
}

}  // namespace Checkers
