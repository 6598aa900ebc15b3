// The game's own screens, headless on a 1080x1920 screen. Each iteration of the first two is one
// frame's UI work: a tick of the whole scene and the screens painted into the overlay list, with
// the main menu open over the HUD, and during play with the statistics overlay on (its texts
// change every frame). The third is the tick alone during play, screens included.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/draw_list_2d.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_painter.h"
#include "src/scene/game_scene.h"

namespace {

struct Screens {
  Screens() : Installed(Install()), Root(World) {
    engine::Canvas::ScreenInfo({1080.0f, 1920.0f});
    World.Step(1.0 / 60.0);
  }
  static bool Install() {
    engine::Log::SetStderr(false);
    engine::Settings::Install(std::make_shared<engine::MemorySettingsStore>());
    engine::Random::Seed(1);
    return true;
  }
  void Click(const char* name) { engine::UiInput::ClickByName(World, name); }
  void Wait(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) World.Step(1.0 / 60.0);
  }

  bool Installed;
  engine::Scene World;
  Checkers::GameScene Root;
};

void TickAndPaint(benchmark::State& state, Screens& screens) {
  engine::UiPainter painter;
  engine::DrawList2D list;
  for (auto _ : state) {
    list.Clear();
    painter.Paint(screens.World, list);
    benchmark::DoNotOptimize(list.Quads().data());
    screens.World.Step(1.0 / 60.0);
  }
  state.counters["quads"] = static_cast<double>(list.Quads().size());
}

void ScreensPaintMainMenu(benchmark::State& state) {
  Screens screens;
  TickAndPaint(state, screens);
}
BENCHMARK(ScreensPaintMainMenu)->Unit(benchmark::kMicrosecond);

void ScreensPaintHudWithStatistics(benchmark::State& state) {
  Screens screens;
  screens.Click("StatsButton");
  screens.Click("PlayComputerButton");
  screens.Click("WhiteToggle");
  screens.Wait(3.0);
  TickAndPaint(state, screens);
}
BENCHMARK(ScreensPaintHudWithStatistics)->Unit(benchmark::kMicrosecond);

void ScreensSceneTickDuringPlay(benchmark::State& state) {
  Screens screens;
  screens.Click("PlayComputerButton");
  screens.Click("WhiteToggle");
  screens.Wait(3.0);
  for (auto _ : state) screens.World.Step(1.0 / 60.0);
}
BENCHMARK(ScreensSceneTickDuringPlay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
