// The diagnostics overlay: frame rates, memory and bad frames, in the place the screen's
// arrangement keeps for it, off the board: a column beside the board, or a strip over it.
#include <array>

#include "engine/ui/rect_transform.h"
#include "src/diagnostics/metrics_controller.h"
#include "src/scene/screens/screen_arrangement.h"
#include "src/scene/screens/screen_kit.h"
#include "src/scene/ui_scene.h"

namespace Checkers {

using engine::GameObject;
using engine::RectTransform;
using engine::UiText;

namespace {

// Tells the arrangement while the overlay is on screen, so the board gives it room.
class StatisticsPlace : public engine::Component {
 protected:
  void OnEnable() override { ScreenArrangement::StatisticsShown(true); }
  void OnDisable() override { ScreenArrangement::StatisticsShown(false); }
};

void Put(GameObject& object, const glm::vec2& corner, const glm::vec2& size) {
  object.GetComponent<RectTransform>()->Place({0.0f, 1.0f}, size, corner);
}

}  // namespace

void UiScene::BuildMetrics(GameObject* canvas) {
  const UiTheme& theme = _kit.Theme();
  GameObject* holder = _scene.CreateObject("MetricsController");
  _metrics = holder->AddComponent<MetricsController>();
  const ScreenArrangement::StatisticsMeasures s = ScreenArrangement::MeasureStatistics(theme);
  GameObject* panel = _kit.Element("MetricsOverlay", canvas, s.Column);
  ScreenKit::Fill(panel, theme.MetricsPanel)->RaycastTarget = false;
  auto text = [&](const std::string& name) {
    UiText* t = _kit.Text(name, panel, "", theme.MetricsSize, theme.White,
                          UiText::Anchor::UpperLeft, {s.RatesWidth, s.Line});
    t->Wrap = false;
    return t;
  };
  _metrics->FpsText = text("FpsText");
  _metrics->MomentalFpsText = text("MomentalFpsText");
  _metrics->AverageFpsText = text("AverageFpsText");
  _metrics->MinMaxFpsText = text("MinMaxFpsText");
  _metrics->MemoryText = text("MemoryText");
  _metrics->BadFramesText = text("BadFramesText");
  engine::Button* reset =
      _kit.MakeButton("MetricsResetButton", panel, "Reset", s.Reset, ButtonStyle::Hud);
  reset->OnClick.AddListener([this] { _metrics->Reset(); });
  GameObject* resetObject = &reset->Object();

  const std::array<GameObject*, 5> rates{
      &_metrics->FpsText->Object(), &_metrics->MomentalFpsText->Object(),
      &_metrics->AverageFpsText->Object(), &_metrics->MinMaxFpsText->Object(),
      &_metrics->MemoryText->Object()};
  GameObject* badFrames = &_metrics->BadFramesText->Object();
  panel->AddComponent<Hook>()->Ticked = [theme, s, panel, rates, badFrames, resetObject] {
    const ScreenArrangement a = ScreenArrangement::Current(theme);
    const glm::vec2 size = a.Statistics.Size();
    panel->GetComponent<RectTransform>()->Place({0.0f, 0.0f}, size, a.Statistics.Min);
    // Corners from the panel's top left, y going down.
    const float inner = size.x - 2.0f * s.Pad;
    const float ratesWidth = a.StatisticsStrip ? s.RatesWidth : inner;
    for (std::size_t i = 0; i < rates.size(); ++i) {
      // The first three rates share their lines with the button.
      const float width = i < 3 ? ratesWidth - s.Reset.x - s.Pad : ratesWidth;
      Put(*rates[i], {s.Pad, -s.Pad - static_cast<float>(i) * s.Line}, {width, s.Line});
    }
    Put(*resetObject, {s.Pad + ratesWidth - s.Reset.x, -s.Pad}, s.Reset);
    // Under the rates in a column, beside them in a strip.
    if (a.StatisticsStrip) {
      const float second = s.Pad + ratesWidth + s.Pad;
      Put(*badFrames, {second, -s.Pad}, {size.x - s.Pad - second, s.BadFramesHeight()});
    } else {
      Put(*badFrames, {s.Pad, -s.Pad - 5.0f * s.Line}, {inner, s.BadFramesHeight()});
    }
  };
  panel->AddComponent<StatisticsPlace>();
  _metrics->MetricsContainer = panel;
  ScreenArrangement::StatisticsShown(false);
  _metrics->ActivateMetrics(_settings.MetricsOnAtStart);
}

}  // namespace Checkers
