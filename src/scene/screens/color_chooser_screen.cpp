// The colour chooser: White or Black, or a random draw, before a game against the computer or a
// friend.
#include "engine/render/texture_library.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "src/scene/screens/card_layout.h"
#include "src/scene/screens/screen_kit.h"
#include "src/scene/screens/ui_scene_widgets.h"
#include "src/scene/ui_scene.h"
#include "src/ui/choose_color_popup.h"
#include "src/ui/screen_flow.h"

namespace Checkers {

using engine::GameObject;
using engine::RectTransform;
using engine::UiImage;
using engine::UiText;

void UiScene::BuildColorPopup(GameObject* canvas) {
  const UiTheme& theme = _kit.Theme();
  Dialog dialog = _kit.MakeDialog("ColorPopup", canvas);
  _color = dialog.Root->AddComponent<ChooseColorPopup>();
  _kit.Text("ColorTitle", dialog.Card, "Choose your colour", theme.HeadingSize, theme.Ink,
            UiText::Anchor::MiddleCenter, {theme.WideButtonWidth, theme.HeadingSize * 1.5f});
  _kit.Text("ColorHint", dialog.Card, "White moves first.", theme.BodySize, theme.MutedInk,
            UiText::Anchor::MiddleCenter, {theme.WideButtonWidth, theme.BodySize * 1.5f});

  GameObject* row = _kit.Element("ColorRow", dialog.Card, {theme.WideButtonWidth, 150.0f});
  row->AddComponent<RowLayout>()->Spacing = theme.CardSpacing * 2.0f;
  ScreenKit::SecondColumn(row);
  auto* group = row->AddComponent<engine::ToggleGroup>();
  _color->Group = group;
  auto colourToggle = [&](const std::string& name, const std::string& label, UserColor color,
                          engine::Color piece, engine::Color ink) {
    GameObject* object = _kit.Element(name, row);
    UiImage* back = ScreenKit::Plate(object, theme.Secondary, theme.CornerRadius);
    auto* toggle = object->AddComponent<engine::Toggle>();
    toggle->TargetGraphic = back;
    _kit.Look(toggle);
    GameObject* mark = _kit.Element(name + "Check", object);
    mark->GetComponent<RectTransform>()->FillParent({4.0f, 4.0f}, {4.0f, 4.0f});
    UiImage* check = ScreenKit::Plate(mark, theme.Highlight, theme.CornerRadius - 3.0f);
    toggle->Checkmark = check;
    check->Enabled(false);
    GameObject* disc = _kit.Element(name + "Piece", object, {84.0f, 84.0f});
    disc->GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {84.0f, 84.0f}, {0.0f, -14.0f});
    UiImage* discImage = ScreenKit::Fill(disc, piece);
    discImage->Sprite = engine::TextureLibrary::GetSprite("ui_piece");
    discImage->PreserveAspect = true;
    UiText* text = _kit.Text(name + "Label", object, label, theme.LabelSize, ink,
                             UiText::Anchor::MiddleCenter);
    RectTransform* textRect = text->Object().GetComponent<RectTransform>();
    textRect->AnchorMin = {0.0f, 0.0f};
    textRect->AnchorMax = {1.0f, 0.0f};
    textRect->Pivot = {0.5f, 0.0f};
    textRect->SizeDelta = {-8.0f, theme.LabelSize * 1.6f};
    textRect->AnchoredPosition = {0.0f, 8.0f};
    toggle->Group(group);
    auto* relay = object->AddComponent<ToggleColorEvent>();
    relay->ColorType = color;
    relay->Event.AddListener([this](UserColor chosen) { _color->OnColorToggleSet(chosen); });
    AudioEvent* sound = ScreenKit::ClickSound(object);
    toggle->OnValueChanged.AddListener([this, relay, sound](bool on) {
      // The draw's flashes have their own sound.
      if (on && !_color->IsRandomColor()) sound->OnEvent();
      relay->OnEvent(on);
    });
    return toggle;
  };
  _color->WhiteToggle =
      colourToggle("WhiteToggle", "White", UserColor::White, theme.WhitePiece, theme.Ink);
  _color->BlackToggle =
      colourToggle("BlackToggle", "Black", UserColor::Black, theme.BlackPiece, theme.Ink);

  engine::Button* random =
      _kit.MakeButton("RandomColorButton", dialog.Card, "Random colour", theme.WideButton());
  random->OnClick.AddListener([this] { _color->RandomizeColor(); });
  engine::Button* back = _kit.MakeButton("ColorBackButton", dialog.Card, "Back", theme.WideButton(),
                                         ButtonStyle::Secondary);
  back->OnClick.AddListener([this] { _flow->BackToMenu(*_color); });

  // Over everything while the draw runs.
  GameObject* blocker = _kit.Element("ColorBlocker", dialog.Root);
  blocker->GetComponent<RectTransform>()->FillParent();
  _color->BlockRaycastImage = ScreenKit::Fill(blocker, {0.0f, 0.0f, 0.0f, 0.0f});
  _color->BlockRaycastImage->Enabled(false);
}

}  // namespace Checkers
