// The diagnostics overlay: frame rates, memory and bad frames.
#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"
#include "src/diagnostics/metrics_controller.h"
#include "src/scene/screens/screen_arrangement.h"
#include "src/scene/screens/screen_kit.h"
#include "src/scene/ui_scene.h"

namespace Checkers {

using engine::GameObject;
using engine::RectTransform;
using engine::UiText;

void UiScene::BuildMetrics(GameObject* canvas) {
  const UiTheme& theme = _kit.Theme();
  GameObject* holder = _scene.CreateObject("MetricsController");
  _metrics = holder->AddComponent<MetricsController>();
  const float line = std::round(theme.MetricsSize * 1.3f);
  const float width = 220.0f;
  const float pad = 6.0f;
  const glm::vec2 resetSize{64.0f, 48.0f};
  const float badFrames = 4.0f * line;
  const glm::vec2 size{width, 2.0f * pad + 5.0f * line + badFrames};
  GameObject* panel = _kit.Element("MetricsOverlay", canvas, size);
  ScreenKit::Fill(panel, theme.MetricsPanel)->RaycastTarget = false;
  float y = -pad;
  auto text = [&](const std::string& name, float height, float textWidth) {
    UiText* t = _kit.Text(name, panel, "", theme.MetricsSize, theme.White,
                          UiText::Anchor::UpperLeft, {textWidth, height});
    t->Wrap = false;
    t->Object().GetComponent<RectTransform>()->Place({0.0f, 1.0f}, {textWidth, height}, {pad, y});
    y -= height;
    return t;
  };
  // The short rates share their lines with the reset button at the right.
  const float full = width - 2.0f * pad;
  const float beside = full - resetSize.x - pad;
  _metrics->FpsText = text("FpsText", line, beside);
  _metrics->MomentalFpsText = text("MomentalFpsText", line, beside);
  _metrics->AverageFpsText = text("AverageFpsText", line, beside);
  _metrics->MinMaxFpsText = text("MinMaxFpsText", line, full);
  _metrics->MemoryText = text("MemoryText", line, full);
  _metrics->BadFramesText = text("BadFramesText", badFrames, full);
  engine::Button* reset =
      _kit.MakeButton("MetricsResetButton", panel, "Reset", resetSize, ButtonStyle::Hud);
  reset->Object().GetComponent<RectTransform>()->Place({1.0f, 1.0f}, resetSize, {-pad, -pad});
  reset->OnClick.AddListener([this] { _metrics->Reset(); });
  // Out of the board's way where the screen has room for it: in the column beside the board,
  // between the turn and the game buttons. Elsewhere in the corner of the board's part that the
  // board leaves most free: the far side's right-hand one when tall (its left holds the captured
  // stack), the top left when wide.
  panel->AddComponent<Hook>()->Ticked = [theme, panel, size] {
    const ScreenArrangement screen = ScreenArrangement::Current(theme);
    const engine::UiRect& board = screen.Board;
    const engine::UiRect& side = screen.Controls;
    const float m = theme.ScreenMargin;
    // The side column's controls take three rows and the turn with its caption at the top, two
    // rows at the foot.
    const float top = side.Max.y - 3.0f * m - 2.0f * theme.HudButtonHeight -
                      theme.TurnBannerHeight - theme.NoteSize * 1.8f - m;
    const float foot = side.Min.y + 3.0f * m + 2.0f * theme.HudButtonHeight;
    glm::vec2 corner;
    if (screen.Landscape && top - foot >= size.y && side.Size().x - 2.0f * m >= size.x) {
      corner = {side.Center().x - size.x * 0.5f, (top + foot - size.y) * 0.5f};
    } else if (screen.Landscape) {
      corner = {board.Min.x + m, board.Max.y - m - size.y};
    } else {
      corner = {board.Max.x - m - size.x, board.Max.y - m - size.y};
    }
    panel->GetComponent<RectTransform>()->Place({0.0f, 0.0f}, size, corner);
  };
  _metrics->MetricsContainer = panel;
  _metrics->ActivateMetrics(_settings.MetricsOnAtStart);
}

}  // namespace Checkers
