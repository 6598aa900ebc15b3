// The real game scene drawn by the SDL2 backend offscreen (llvmpipe where there is no GPU):
//   - program start to the first frame drawn (the menu, ready for a tap), wall time;
//   - main-thread CPU time per frame while a captured piece rises and drops onto its stack,
//     median and 99th percentile (logic, tweens and draw submission; rasterising is llvmpipe's
//     own threads);
//   - resident memory after one whole game against the computer.
// Reports, never asserts.
//   board_bench [--size WxH]
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/script_runner.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/sdl2/sdl2_platform.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/ui_painter.h"
#include "src/board_view/board_controller.h"
#include "src/game/game_controller.h"
#include "src/scene/game_scene.h"

namespace {

const auto g_start = std::chrono::steady_clock::now();
constexpr double Frame = 1.0 / 60.0;

double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

double SinceStartMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_start).count();
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const auto index = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size()))) - 1;
  return values[std::min(index, values.size() - 1)];
}

bool Run(app::ScriptRunner& runner, const std::string& script) {
  std::istringstream in(script);
  return runner.Run(in, "bench") == 0;
}

}  // namespace

int main(int argc, char** argv) {
  int width = 1080, height = 1920;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--size" && i + 1 < argc) {
      std::sscanf(argv[++i], "%dx%d", &width, &height);
    } else {
      std::fprintf(stderr, "usage: board_bench [--size WxH]\n");
      return 2;
    }
  }
  engine::LogCapture quiet;  // the banner and ad lines
  engine::Settings::Install(std::make_shared<engine::MemorySettingsStore>());
  engine::PlatformOptions options;
  options.Offscreen = true;
  options.Audio = false;
  options.PaceFrames = false;
  options.Width = width;
  options.Height = height;
  engine::Sdl2Platform platform(options);
  if (!platform.Open()) return 1;
  const double opened = SinceStartMs();
  engine::Scene scene;  // virtual clock: every frame is 1/60 s of game time
  platform.Attach(scene);
  Checkers::GameScene game(scene);
  const double built = SinceStartMs();
  engine::UiPainter painter;
  platform.Renderer().AddOverlay([&](engine::DrawList2D& list) { painter.Paint(scene, list); });
  std::ostringstream out, err;
  app::ScriptRunner runner(game, [&](double dt) { platform.StepFrame(dt); }, out, err);
  platform.StepFrame(Frame);
  const double firstFrame = SinceStartMs();
  const double rssAtStart = static_cast<double>(engine::Application::ResidentMemory()) / (1024.0 * 1024.0);

  // A two-player opening that ends in White capturing on its third move.
  if (!Run(runner, "click TwoPlayersButton\nclick WhiteToggle\nwait 1.5\n"
                   "tap-piece 23\ntap-square 31\nwait 0.5\ntap-piece 46\ntap-square 38\nwait 0.5\n"
                   "tap-piece 23\n")) {
    std::fprintf(stderr, "board_bench: %s", err.str().c_str());
    return 1;
  }
  std::vector<double> cpu;
  Checkers::BoardController::Instance()->OnSquareClicked(45);  // the capture
  for (int i = 0; i < 72; ++i) {  // the 1.0 s rise and the 0.2 s drop
    const double c0 = ThreadCpuMs();
    platform.StepFrame(Frame);
    cpu.push_back(ThreadCpuMs() - c0);
  }

  // One whole game against the computer: White plays its first offered step each turn.
  Run(runner, "click MenuButton\nclick PlayComputerButton\nclick WhiteToggle\nwait 1.5\n");
  Checkers::GameController* controller = Checkers::GameController::Instance();
  Checkers::BoardController* board = Checkers::BoardController::Instance();
  int frames = 0;
  while (!controller->CoreInstance->GameEnd && frames < 60 * 600) {
    Checkers::Core& core = *controller->CoreInstance;
    if (core.CurrentMoveColor() == Checkers::CheckerColor::White && !core.IsAiMove && !core.IsUserMove &&
        !board->IsBoardPreparing()) {
      if (!core.IsBeatProcessActive || !core.GetCurrentChecker()) {
        const std::set<int> lit = board->HighlightedCheckers();
        if (!lit.empty()) board->OnCheckerClicked(*lit.begin());
      }
      if (!core.AllAvailableSquares().empty()) board->OnSquareClicked(core.AllAvailableSquares().front()->Id);
    }
    platform.StepFrame(Frame);
    ++frames;
  }
  const double rss = static_cast<double>(engine::Application::ResidentMemory()) / (1024.0 * 1024.0);

  const engine::RenderStats& stats = platform.Renderer().Stats();
  std::printf("board_bench: %dx%d drawable, %d draw calls, %d triangles per frame\n", platform.DrawableSize().x,
              platform.DrawableSize().y, stats.DrawCalls, stats.Triangles);
  std::printf("  program start to first frame drawn (menu ready): %.1f ms (window and GL %.1f, scene %.1f, frame %.1f)\n",
              firstFrame, opened, built - opened, firstFrame - built);
  std::printf("  CPU per frame during a capture (main thread): median %.3f ms, p99 %.3f ms (%zu frames)\n",
              Percentile(cpu, 0.5), Percentile(cpu, 0.99), cpu.size());
  std::printf("  resident memory after one whole game (%s, %d frames): %.1f MB (%.1f MB at the first frame)\n",
              controller->CoreInstance->GameEnd ? "ended" : "unfinished", frames, rss, rssAtStart);
  return 0;
}
