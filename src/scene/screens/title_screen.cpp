// The title screen a player sees on opening the game: the name in the game's own font over a
// table lit from above, a black and a white piece, and Play, which leads to the main menu.
#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "src/scene/screens/screen_arrangement.h"
#include "src/scene/screens/screen_kit.h"
#include "src/scene/ui_scene.h"
#include "src/ui/game_popup.h"
#include "src/ui/menu_popup.h"
#include "src/ui/screen_flow.h"

namespace Checkers {

using engine::GameObject;
using engine::RectTransform;
using engine::UiImage;
using engine::UiText;

void UiScene::BuildTitle(GameObject* canvas) {
  const UiTheme& theme = _kit.Theme();
  GameObject* root = _kit.Element("TitleScreen", canvas);
  root->GetComponent<RectTransform>()->FillParent();
  _title = root->AddComponent<TitlePopup>();
  ScreenKit::Fill(root, theme.TitleBackground);  // opaque: it swallows taps as well
  auto layer = [&](const std::string& name, const std::string& sprite, engine::Color color) {
    GameObject* object = _kit.Element(name, root);
    object->GetComponent<RectTransform>()->FillParent();
    UiImage* image = ScreenKit::Picture(object, sprite, color);
    image->PreserveAspect = false;
  };
  layer("TitleLight", "ui_glow", theme.TitleGlow);
  layer("TitleShade", "ui_vignette", theme.TitleShade);

  GameObject* content = _kit.Element("TitleContent", root, {340.0f, 300.0f});
  // Two pieces leaning on each other above the name.
  auto piece = [&](const std::string& name, glm::vec2 at, engine::Color color) {
    GameObject* object = _kit.Element(name, content, {84.0f, 84.0f});
    object->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {84.0f, 84.0f}, at);
    ScreenKit::Picture(object, "ui_piece", color);
  };
  piece("TitleBlackPiece", {-26.0f, 96.0f}, theme.BlackPiece);
  piece("TitleWhitePiece", {26.0f, 85.0f}, theme.WhitePiece);
  UiText* name = _kit.Text("TitleName", content, "Checkers", theme.TitleScreenSize, theme.TitleInk,
                           UiText::Anchor::MiddleCenter, {340.0f, 84.0f});
  name->Wrap = false;
  name->Font = _kit.TitleFace();
  name->Object().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {340.0f, 84.0f});

  engine::Button* play = _kit.MakeButton("TitlePlayButton", content, "Play", theme.WideButton());
  play->Object().GetComponent<RectTransform>()->Place({0.5f, 0.5f}, theme.WideButton(),
                                                      {0.0f, -96.0f});
  play->OnClick.AddListener([this] {
    _title->Close();
    _flow->OpenMenu();
  });
  // Centred on the safe area above the ad strip, shrunk where that is lower than the content.
  root->AddComponent<Hook>()->Ticked = [content, theme] {
    const ScreenArrangement screen = ScreenArrangement::Current(theme);
    const glm::vec2 min{screen.Safe.Min.x, screen.Safe.Min.y + screen.Banner};
    const glm::vec2 room = screen.Safe.Max - min;
    auto* rect = content->GetComponent<RectTransform>();
    const glm::vec2 size = rect->SizeDelta;
    const float fit = std::min({1.0f, room.x / size.x, room.y / size.y});
    rect->Place({0.0f, 0.0f}, size, min + room * 0.5f - screen.Screen.Min);
    rect->Pivot = glm::vec2(0.5f);
    content->GetTransform().LocalScale = {fit, fit, 1.0f};
  };
  _title->Close();
}

void UiScene::ShowTitle() {
  _menu->Close();
  _title->Open();
}

}  // namespace Checkers
