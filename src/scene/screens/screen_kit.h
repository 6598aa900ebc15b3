#pragma once
// The pieces every screen is built from, in the theme's look: rectangles, fills, rounded plates,
// texts, buttons that play the click sound (with an icon over the label where one is named) and
// dialogs (a dimmed full-screen panel with a card of rows). Every control gets the theme's
// pressed and disabled tints, so each state looks the same on every screen.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/component.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/font_face.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "src/scene/screens/theme.h"
#include "src/ui/input_relays.h"

namespace Checkers {

enum class ButtonStyle { Primary, Secondary, Hud };

// Runs scene-wiring code at a component's first frame and on every frame tick while active.
class Hook : public engine::Component {
 public:
  std::function<void()> Started;
  std::function<void()> Ticked;

 protected:
  void Start() override {
    if (Started) Started();
  }
  void OnEnable() override {
    if (Ticked) Ticked();
  }
  void Update() override {
    if (Ticked) Ticked();
  }
};

struct Dialog {
  engine::GameObject* Root;
  engine::GameObject* Card;
};

// Holds the scene and a copy of the theme, so builders stored in templates outlive nothing.
class ScreenKit {
 public:
  ScreenKit(engine::Scene& scene, UiTheme theme) : _scene(&scene), _theme(std::move(theme)) {}

  engine::Scene& Scene() const { return *_scene; }
  const UiTheme& Theme() const { return _theme; }
  // The face the game's name is set in; null (logged once) when it is neither shipped nor
  // installed, and the name takes the interface's face.
  std::shared_ptr<const engine::FontFace> TitleFace() const;

  engine::GameObject* Element(const std::string& name, engine::GameObject* parent,
                              glm::vec2 size = glm::vec2(100.0f)) const;
  static engine::UiImage* Fill(engine::GameObject* object, engine::Color color);
  // A rounded rectangle of `color` whose corners are `radius` canvas units.
  static engine::UiImage* Plate(engine::GameObject* object, engine::Color color, float radius);
  // A picture from the textures, tinted and kept in shape; it takes no taps of its own.
  static engine::UiImage* Picture(engine::GameObject* object, const std::string& sprite,
                                  engine::Color color);
  // The theme's pressed and disabled tints on a control.
  void Look(engine::Selectable* control) const;
  // A text filling its parent, or of the size of `box` when one is given.
  engine::UiText* Text(const std::string& name, engine::GameObject* parent,
                       const std::string& value, float size, engine::Color color,
                       engine::UiText::Anchor anchor = engine::UiText::Anchor::MiddleCenter,
                       glm::vec2 box = glm::vec2(0.0f)) const;
  engine::Button* MakeButton(const std::string& name, engine::GameObject* parent,
                             const std::string& label, glm::vec2 size,
                             ButtonStyle style = ButtonStyle::Primary,
                             engine::UiText** labelOut = nullptr) const;
  // A button with the icon "icon_<icon>" over a smaller label.
  engine::Button* MakeIconButton(const std::string& name, engine::GameObject* parent,
                                 const std::string& label, const std::string& icon, glm::vec2 size,
                                 engine::UiText** labelOut = nullptr) const;
  // An icon at the button's left edge, its label in the rest; the icon is tinted as the label.
  engine::UiImage* LeadingIcon(engine::Button* button, const std::string& icon) const;
  // Gives a button made elsewhere the look of an icon button.
  void DressIconButton(engine::Button* button, const std::string& label, const std::string& icon,
                       engine::UiText** labelOut = nullptr) const;
  // A full-screen dimmed panel that swallows taps, with a card in the middle stacking its rows
  // (see CardLayout) in columns at most `columnWidth` wide (0: the theme's wide button).
  Dialog MakeDialog(const std::string& name, engine::GameObject* canvas,
                    float columnWidth = 0.0f) const;
  // Puts a card's row in the right-hand column on a wide screen.
  static void SecondColumn(engine::GameObject* row);

  // Every control says it was used with the click sound, through its sound relay.
  static AudioEvent* ClickSound(engine::GameObject* control);
  static void ClickSound(engine::Button* button);

 private:
  engine::Scene* _scene;
  UiTheme _theme;
  mutable std::shared_ptr<const engine::FontFace> _titleFace;
  mutable bool _titleFaceLoaded = false;
};

}  // namespace Checkers
