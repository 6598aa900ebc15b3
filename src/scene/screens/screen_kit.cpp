#include "src/scene/screens/screen_kit.h"

#include "engine/core/log.h"
#include "engine/render/font.h"
#include "engine/render/texture_library.h"
#include "engine/ui/rect_transform.h"
#include "src/scene/screens/card_layout.h"
#include "src/ui/audio_controller.h"

namespace Checkers {

using engine::GameObject;
using engine::RectTransform;
using engine::UiImage;
using engine::UiText;

GameObject* ScreenKit::Element(const std::string& name, GameObject* parent, glm::vec2 size) const {
  GameObject* object = _scene->CreateObject(name, parent);
  object->AddComponent<RectTransform>()->SizeDelta = size;
  return object;
}

UiImage* ScreenKit::Fill(GameObject* object, engine::Color color) {
  auto* image = object->AddComponent<UiImage>();
  image->Color = color;
  return image;
}

std::shared_ptr<const engine::FontFace> ScreenKit::TitleFace() const {
  if (_titleFaceLoaded) return _titleFace;
  _titleFaceLoaded = true;
  const std::string path = engine::Font::FindFont(_theme.TitleFont);
  if (path.empty()) {
    engine::Log::Error("Title font not found: " + _theme.TitleFont +
                       "; the interface's font is used.");
  } else {
    _titleFace = engine::FontFace::Load(path);
  }
  return _titleFace;
}

UiImage* ScreenKit::Plate(GameObject* object, engine::Color color, float radius) {
  UiImage* image = Fill(object, color);
  image->Sprite = engine::TextureLibrary::GetSprite("ui_plate");
  // The plate's corners are the outer 32 of its 72 texels, drawn at the radius asked for.
  image->SliceBorder = 32.0f;
  image->SliceSize = radius;
  return image;
}

UiImage* ScreenKit::Picture(GameObject* object, const std::string& sprite, engine::Color color) {
  UiImage* image = Fill(object, color);
  image->Sprite = engine::TextureLibrary::GetSprite(sprite);
  image->PreserveAspect = true;
  image->RaycastTarget = false;
  return image;
}

void ScreenKit::Look(engine::Selectable* control) const {
  control->PressedColor = _theme.PressedTint;
  control->DisabledColor = _theme.DisabledTint;
}

UiText* ScreenKit::Text(const std::string& name, GameObject* parent, const std::string& value,
                        float size, engine::Color color, UiText::Anchor anchor,
                        glm::vec2 box) const {
  GameObject* object = Element(name, parent, box);
  if (box == glm::vec2(0.0f)) object->GetComponent<RectTransform>()->FillParent();
  auto* text = object->AddComponent<UiText>();
  text->Value = value;
  text->FontSize = size;
  text->Color = color;
  text->Alignment = anchor;
  return text;
}

AudioEvent* ScreenKit::ClickSound(GameObject* control) {
  auto* relay = control->AddComponent<AudioEvent>();
  relay->AudioType = AudioController::AudioType::ClickButton;
  relay->Event.AddListener(
      [](AudioController::AudioType type) { AudioController::PlayOneShot(type); });
  return relay;
}

void ScreenKit::ClickSound(engine::Button* button) {
  AudioEvent* relay = ClickSound(&button->Object());
  button->OnClick.AddListener([relay] { relay->OnEvent(); });
}

engine::Button* ScreenKit::MakeButton(const std::string& name, GameObject* parent,
                                      const std::string& label, glm::vec2 size, ButtonStyle style,
                                      UiText** labelOut) const {
  GameObject* object = Element(name, parent, size);
  const engine::Color fill = style == ButtonStyle::Primary     ? _theme.Primary
                             : style == ButtonStyle::Secondary ? _theme.Secondary
                                                               : _theme.HudButton;
  const engine::Color ink = style == ButtonStyle::Secondary ? _theme.Ink : _theme.White;
  UiImage* image = Plate(object, fill, _theme.CornerRadius);
  auto* button = object->AddComponent<engine::Button>();
  button->TargetGraphic = image;
  Look(button);
  ClickSound(button);
  UiText* text = Text(name + "Label", object, label,
                      style == ButtonStyle::Hud ? _theme.BodySize : _theme.LabelSize, ink);
  text->Wrap = false;
  if (labelOut) *labelOut = text;
  return button;
}

engine::Button* ScreenKit::MakeIconButton(const std::string& name, GameObject* parent,
                                          const std::string& label, const std::string& icon,
                                          glm::vec2 size, UiText** labelOut) const {
  auto* button = Element(name, parent, size)->AddComponent<engine::Button>();
  ClickSound(button);
  DressIconButton(button, label, icon, labelOut);
  return button;
}

UiImage* ScreenKit::LeadingIcon(engine::Button* button, const std::string& icon) const {
  GameObject* object = &button->Object();
  const float pad = _theme.IconPadding;
  const float side = _theme.LeadingIconSize;
  GameObject* picture = Element(object->Name + "Icon", object, {side, side});
  picture->GetComponent<RectTransform>()->Place({0.0f, 0.5f}, {side, side}, {pad * 1.5f, 0.0f});
  UiText* label = object->FindChild(object->Name + "Label")->GetComponent<UiText>();
  label->Object().GetComponent<RectTransform>()->FillParent({side + pad * 2.0f, 0.0f}, {pad, 0.0f});
  return Picture(picture, "icon_" + icon, label->Color);
}

void ScreenKit::DressIconButton(engine::Button* button, const std::string& label,
                                const std::string& icon, UiText** labelOut) const {
  GameObject* object = &button->Object();
  button->TargetGraphic = Plate(object, _theme.HudButton, _theme.CornerRadius);
  Look(button);
  // The icon over the upper part, the label under it.
  const float pad = _theme.IconPadding;
  GameObject* picture = Element(object->Name + "Icon", object);
  auto* pictureRect = picture->GetComponent<RectTransform>();
  pictureRect->FillParent({pad, 0.0f}, {pad, pad});
  pictureRect->AnchorMin.y = _theme.IconLabelShare;
  Picture(picture, "icon_" + icon, _theme.White);
  UiText* text = Text(object->Name + "Label", object, label, _theme.IconLabelSize, _theme.White);
  auto* textRect = text->Object().GetComponent<RectTransform>();
  textRect->FillParent({0.0f, pad * 0.5f}, {0.0f, 0.0f});
  textRect->AnchorMax.y = _theme.IconLabelShare;
  text->Wrap = false;
  if (labelOut) *labelOut = text;
}

Dialog ScreenKit::MakeDialog(const std::string& name, GameObject* canvas, float columnWidth) const {
  GameObject* root = Element(name, canvas);
  root->GetComponent<RectTransform>()->FillParent();
  Fill(root, _theme.Backdrop);
  GameObject* card = Element(name + "Card", root);
  Plate(card, _theme.Card, _theme.CardRadius);
  auto* layout = card->AddComponent<CardLayout>();
  layout->Theme = _theme;
  layout->ColumnWidth = columnWidth > 0.0f ? columnWidth : _theme.WideButtonWidth;
  return {root, card};
}

void ScreenKit::SecondColumn(GameObject* row) {
  auto* mark = row->GetComponent<CardRow>();
  if (!mark) mark = row->AddComponent<CardRow>();
  mark->SecondColumn = true;
}

}  // namespace Checkers
