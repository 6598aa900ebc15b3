// The alert template: a message and an OK button, made wherever an alert is raised.
#include "engine/storage/templates.h"
#include "src/scene/screens/screen_kit.h"
#include "src/scene/ui_scene.h"
#include "src/ui/alert_pop_up_controller.h"

namespace Checkers {

using engine::GameObject;
using engine::UiText;

void UiScene::RegisterAlertTemplate() {
  engine::Templates::Register(
      AlertPopUpController::TemplateName,
      [theme = _kit.Theme()](engine::Scene& scene, GameObject* parent) {
        const ScreenKit kit(scene, theme);
        Dialog dialog = kit.MakeDialog("AlertPopUp", parent);
        auto* alert = dialog.Root->AddComponent<AlertPopUpController>();
        alert->AlertPopUpMessage =
            kit.Text("AlertPopUpMessage", dialog.Card, "", theme.BodySize, theme.Ink,
                     UiText::Anchor::MiddleCenter, {theme.WideButtonWidth, 60.0f});
        engine::Button* ok = kit.MakeButton("AlertOkButton", dialog.Card, "OK", theme.WideButton());
        GameObject* root = dialog.Root;
        // Gone at once, though its objects are freed only at the end of the frame.
        ok->OnClick.AddListener([root] {
          root->SetActive(false);
          root->GetScene().Destroy(root);
        });
        return root;
      });
}

}  // namespace Checkers
