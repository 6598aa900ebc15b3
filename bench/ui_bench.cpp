// Cost of the UI's share of a frame on a 1920x1080 screen: painting a HUD with a dozen buttons
// and labels, the six-line diagnostics overlay whose texts change every frame, and a two-page
// puzzle menu of 50 numbered buttons in a masked page view; and one hit test over all of it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/draw_list_2d.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_pager.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_painter.h"
#include "engine/ui/ui_text.h"

namespace {

using namespace engine;

GameObject* Element(Scene& scene, GameObject* parent, glm::vec2 anchor, glm::vec2 size,
                    glm::vec2 position = glm::vec2(0.0f)) {
  GameObject* o = scene.CreateObject("element", parent);
  o->AddComponent<RectTransform>()->Place(anchor, size, position);
  return o;
}

UiText* Label(Scene& scene, GameObject* parent, const std::string& value, float size) {
  GameObject* o = scene.CreateObject("label", parent);
  o->AddComponent<RectTransform>()->FillParent();
  auto* text = o->AddComponent<UiText>();
  text->Value = value;
  text->FontSize = size;
  text->Alignment = UiText::Anchor::MiddleCenter;
  return text;
}

struct GameUi {
  engine::Scene Scene;
  std::vector<UiText*> Overlay;
  int Frame = 0;

  GameUi() {
    Canvas::ScreenInfo({1920, 1080});
    GameObject* root = Scene.CreateObject("Canvas");
    root->AddComponent<Canvas>();
    for (int i = 0; i < 12; ++i) {
      GameObject* b = Element(Scene, root, {i < 6 ? 0.0f : 1.0f, 1.0f}, {220, 120},
                              {i < 6 ? 130.0f : -130.0f, -80.0f - 140.0f * (i % 6)});
      b->AddComponent<Button>()->TargetGraphic = b->AddComponent<UiImage>();
      Label(Scene, b, "Button " + std::to_string(i), 40);
    }
    GameObject* metrics = Element(Scene, root, {0.5f, 1.0f}, {600, 400}, {0, -220});
    for (int i = 0; i < 6; ++i) {
      GameObject* line = Element(Scene, metrics, {0.5f, 1.0f}, {600, 60}, {0, -30.0f - 62.0f * i});
      Overlay.push_back(Label(Scene, line, "", 30));
    }
    GameObject* view = Element(Scene, root, {0.5f, 0.5f}, {900, 900});
    view->AddComponent<RectMask>();
    auto* pager = view->AddComponent<ScrollPager>();
    GameObject* content = Scene.CreateObject("content", view);
    pager->Content = content->AddComponent<RectTransform>();
    for (int page = 0; page < 2; ++page) {
      GameObject* p = Scene.CreateObject("page", content);
      p->AddComponent<RectTransform>();
      for (int i = 0; i < 25; ++i) {
        GameObject* item =
            Element(Scene, p, {(i % 5 + 0.5f) / 5.0f, (i / 5 + 0.5f) / 5.0f}, {150, 150});
        item->AddComponent<Button>()->TargetGraphic = item->AddComponent<UiImage>();
        Label(Scene, item, std::to_string(page * 25 + i + 1), 60);
      }
    }
    Scene.Step(1.0 / 60.0);
  }

  void ChangeOverlay() {
    ++Frame;
    const std::string fps = std::to_string(55 + Frame % 7);
    Overlay[0]->Value = "<color=\"white\">" + fps + "</color> FPS";
    Overlay[1]->Value = "Momental: <color=\"yellow\">" + fps + "</color> FPS";
    Overlay[2]->Value = "Average: <color=\"white\">" + fps + "</color> FPS";
    Overlay[3]->Value = "Min <color=\"red\">" + std::to_string(Frame % 30) +
                        "</color> FPS Max <color=\"white\">61</color> FPS";
    Overlay[4]->Value = "BF50 ms count: " + std::to_string(Frame % 13) + "\nBF100 ms count: 0";
    Overlay[5]->Value = "Memory:" + std::to_string(40 + Frame % 5) + ".25/16000 MB";
  }
};

void UiPaintStaticHud(benchmark::State& state) {
  GameUi ui;
  ui.ChangeOverlay();
  UiPainter painter;
  DrawList2D list;
  for (auto _ : state) {
    list.Clear();
    painter.Paint(ui.Scene, list);
    benchmark::DoNotOptimize(list.Quads().data());
  }
  state.counters["quads"] = static_cast<double>(list.Quads().size());
}
BENCHMARK(UiPaintStaticHud)->Unit(benchmark::kMicrosecond);

void UiPaintWithOverlayTextsChanging(benchmark::State& state) {
  GameUi ui;
  UiPainter painter;
  DrawList2D list;
  for (auto _ : state) {
    ui.ChangeOverlay();
    list.Clear();
    painter.Paint(ui.Scene, list);
    benchmark::DoNotOptimize(list.Quads().data());
  }
}
BENCHMARK(UiPaintWithOverlayTextsChanging)->Unit(benchmark::kMicrosecond);

void UiHitTest(benchmark::State& state) {
  GameUi ui;
  int i = 0;
  for (auto _ : state) {
    const glm::vec2 point(static_cast<float>((i * 37) % 1920), static_cast<float>((i * 53) % 1080));
    benchmark::DoNotOptimize(UiRaycast(ui.Scene, point).Element);
    ++i;
  }
}
BENCHMARK(UiHitTest)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
