// The information panel about the chosen rule set.
#include "src/scene/screens/screen_kit.h"
#include "src/scene/ui_scene.h"
#include "src/ui/info_popup.h"
#include "src/ui/ui_view_controller.h"

namespace Checkers {

using engine::GameObject;
using engine::UiText;

void UiScene::BuildInfo(GameObject* canvas) {
  const UiTheme& theme = _kit.Theme();
  UiViewController* hud = _scene.FindObjectOfType<UiViewController>();
  Dialog dialog = _kit.MakeDialog("InfoPanel", canvas, theme.WideButtonWidth + 40.0f);
  _info = dialog.Root->AddComponent<InfoPopup>();
  hud->InfoPanel = _info;
  _kit.Text("InfoTitle", dialog.Card, "About this rule set", theme.TitleSize, theme.Ink,
            UiText::Anchor::MiddleCenter, {theme.WideButtonWidth, theme.TitleSize * 1.4f});
  UiText* infoText = _kit.Text("InfoText", dialog.Card, "", theme.BodySize, theme.Ink,
                               UiText::Anchor::UpperLeft, {theme.WideButtonWidth, 200.0f});
  infoText->LineSpacing = theme.LineSpacing;
  _info->SetInfoField(infoText);
  ScreenKit::SecondColumn(&infoText->Object());
  engine::Button* ok = _kit.MakeButton("InfoCloseButton", dialog.Card, "OK", theme.WideButton());
  ok->OnClick.AddListener([this] { _info->Close(); });
}

}  // namespace Checkers
