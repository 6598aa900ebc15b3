// The real game scene drawn by the SDL2 backend offscreen (llvmpipe where there is no GPU):
//   - program start to the first frame drawn (the menu, ready for a tap), wall time, and the
//     process's CPU until then;
//   - CPU per frame while a captured piece rises and drops onto its stack: the whole process
//     (every thread, the rasteriser's included) and the main thread alone;
//   - resident memory at the board, once the pieces are dealt;
//   - the game left alone at the board for 10 s in the platform's own loop: frames presented
//     per second and the process's CPU as a share of one core;
//   - a flick that spins the board: the frames its coast presents, and when the last one was;
//   - one whole game against the computer, to its end, and the resident memory after it.
// Reports, never asserts.
//   board_bench [--size WxH] [--idle SECONDS]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/script_runner.h"
#include "app/start_ahead.h"
#include "bench/bench_support.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/platform/sdl2/malloc_arenas.h"
#include "engine/platform/sdl2/rasteriser_threads.h"
#include "engine/platform/sdl2/sdl2_platform.h"
#include "engine/render/image_prefetch.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/ui_painter.h"
#include "src/board_view/board_controller.h"
#include "src/board_view/camera_controller.h"
#include "src/game/game_controller.h"
#include "src/scene/game_scene.h"

namespace {

const double g_start = bench::WallMs();
constexpr double Frame = 1.0 / 60.0;

bool Run(app::ScriptRunner& runner, const std::string& script) {
  std::istringstream in(script);
  return runner.Run(in, "bench") == 0;
}

// White's side of a whole game: a capture when one is offered, else a random offered step, so the
// computer wins or loses in a bounded number of moves instead of walking kings about for ever.
void PlayWhite(Checkers::Core& core, Checkers::BoardController& board) {
  if (core.CurrentMoveColor() != Checkers::CheckerColor::White || core.IsAiMove ||
      core.IsUserMove || board.IsBoardPreparing()) {
    return;
  }
  if (!core.IsBeatProcessActive || !core.GetCurrentChecker()) {
    const std::set<int> lit = board.HighlightedCheckers();
    if (lit.empty()) return;
    auto pick = lit.begin();
    std::advance(pick, engine::Random::Range(0, static_cast<int>(lit.size())));
    board.OnCheckerClicked(*pick);
  }
  const auto& squares = core.AllAvailableSquares();
  if (!squares.empty())
    board.OnSquareClicked(squares[engine::Random::Range(0, static_cast<int>(squares.size()))]->Id);
}

}  // namespace

int main(int argc, char** argv) {
  engine::ShareOneMallocArena();
  engine::LimitSoftwareRasteriserThreads();
  int width = 1080, height = 1920;
  double idleSeconds = 10.0;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--size" && i + 1 < argc) {
      std::sscanf(argv[++i], "%dx%d", &width, &height);
    } else if (arg == "--idle" && i + 1 < argc) {
      idleSeconds = std::atof(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: board_bench [--size WxH] [--idle SECONDS]\n");
      return 2;
    }
  }
  engine::LogCapture quiet;  // the banner and ad lines
  engine::Settings::Install(std::make_shared<engine::MemorySettingsStore>());
  engine::Random::Seed(7);
  engine::PlatformOptions options;
  options.Offscreen = true;
  options.Audio = false;
  options.PaceFrames = false;
  options.Width = width;
  options.Height = height;
  engine::Sdl2Platform platform(options);
  // In the order the game starts: video, then the pictures and fonts made ahead while the
  // window opens.
  platform.StartVideo();
  const double videoStarted = bench::WallMs() - g_start;
  const app::StartAhead ahead(false);
  if (!platform.Open()) return 1;
  const double opened = bench::WallMs() - g_start;
  bench::SwitchableClock clock;  // virtual while scripted: every frame is 1/60 s of game time
  engine::Scene scene(&clock);
  platform.Attach(scene);
  Checkers::GameScene game(scene);
  const double built = bench::WallMs() - g_start;
  engine::UiPainter painter;
  platform.Renderer().AddOverlay([&](engine::DrawList2D& list) { painter.Paint(scene, list); });
  auto step = [&](double dt) {
    clock.Advance(dt);
    platform.RunFrame();
  };
  std::ostringstream out, err;
  app::ScriptRunner runner(game, step, out, err);
  step(Frame);
  engine::ImagePrefetch::Drop();
  const double firstFrame = bench::WallMs() - g_start;
  const double firstFrameCpu = bench::ProcessCpuMs();

  // A two-player opening that ends in White capturing on its third move.
  if (!Run(runner,
           "click TwoPlayersButton\nclick WhiteToggle\nwait 1.5\n"
           "tap-piece 23\ntap-square 31\nwait 0.5\ntap-piece 46\ntap-square 38\nwait 0.5\n"
           "tap-piece 23\n")) {
    std::fprintf(stderr, "board_bench: %s", err.str().c_str());
    return 1;
  }
  const double rssAtBoard = bench::ResidentMb();
  std::vector<double> mainCpu;
  Checkers::BoardController::Instance()->OnSquareClicked(45);  // the capture
  const bench::Stretch capture;
  constexpr int CaptureFrames = 72;  // the 1.0 s rise and the 0.2 s drop
  for (int i = 0; i < CaptureFrames; ++i) {
    const double c0 = bench::ThreadCpuMs();
    step(Frame);
    mainCpu.push_back(bench::ThreadCpuMs() - c0);
  }
  const double captureProcess = capture.Process() / CaptureFrames;
  const double captureWall = capture.Wall() / CaptureFrames;
  const engine::RenderStats stats = platform.Renderer().Stats();

  // Nothing moves now: the game is left to the platform's loop in real time.
  Run(runner, "wait 0.5\n");
  clock.GoReal();
  const std::uint64_t framesBefore = platform.PresentedFrames();
  const bench::Stretch idle;
  while (idle.Wall() < idleSeconds * 1e3) {
    platform.RunFrame();
    platform.WaitForNextFrame(idleSeconds - idle.Wall() / 1e3);
  }
  const double idleWall = idle.Wall() / 1e3;
  const double idleCpu = idle.Process();
  const std::uint64_t idleFrames = platform.PresentedFrames() - framesBefore;

  // A flick across the lower half of the screen, in virtual time: the frames its coast draws.
  clock.GoVirtual();
  engine::PointerEventData flick;
  flick.Delta = {20.0f, 0.0f};
  flick.Position = {static_cast<float>(width) / 2.0f, 10.0f};
  game.Camera()->OnDrag(flick);
  const std::uint64_t spinBefore = platform.PresentedFrames();
  int lastSpinFrame = 0;
  for (int i = 1; i <= 6 * 60; ++i) {
    const std::uint64_t shown = platform.PresentedFrames();
    step(Frame);
    if (platform.PresentedFrames() != shown) lastSpinFrame = i;
  }
  const std::uint64_t spinFrames = platform.PresentedFrames() - spinBefore;

  // One whole game against the computer.
  Run(runner, "click MenuButton\nclick PlayComputerButton\nclick WhiteToggle\nwait 1.5\n");
  Checkers::GameController* controller = Checkers::GameController::Instance();
  Checkers::BoardController* board = Checkers::BoardController::Instance();
  int frames = 0;
  const bench::Stretch whole;
  while (!controller->CoreInstance->GameEnd && frames < 60 * 1200) {
    PlayWhite(*controller->CoreInstance, *board);
    step(Frame);
    ++frames;
  }
  const double rssAfterGame = bench::ResidentMb();

  std::printf(
      "board_bench: %dx%d drawable, %d draw calls, %d triangles per frame during the capture\n",
      platform.DrawableSize().x, platform.DrawableSize().y, stats.DrawCalls, stats.Triangles);
  std::printf(
      "  program start to first frame drawn (menu ready): %.1f ms (video %.1f, window and GL %.1f, "
      "scene %.1f, frame %.1f); process CPU until then %.1f ms\n",
      firstFrame, videoStarted, opened - videoStarted, built - opened, firstFrame - built,
      firstFrameCpu);
  std::printf(
      "  capture, %d frames: process CPU %.2f ms per frame (all threads), main thread median %.3f "
      "ms, "
      "p99 %.3f ms; wall %.2f ms per frame\n",
      CaptureFrames, captureProcess, bench::Percentile(mainCpu, 0.5),
      bench::Percentile(mainCpu, 0.99), captureWall);
  std::printf("  resident memory at the board: %.1f MB\n", rssAtBoard);
  std::printf(
      "  left alone at the board for %.1f s: %.1f frames presented per second, process CPU %.2f %% "
      "of one core\n",
      idleWall, static_cast<double>(idleFrames) / idleWall, idleCpu / (idleWall * 10.0));
  std::printf("  a flick of the board (20 px): %d frames presented, the last %.2f s after it\n",
              static_cast<int>(spinFrames), lastSpinFrame * Frame);
  std::printf(
      "  one whole game against the computer: %s after %d frames (%.1f s of game time, %.1f s "
      "wall); "
      "resident memory after it %.1f MB\n",
      controller->CoreInstance->GameEnd ? "ended" : "unfinished", frames, frames * Frame,
      whole.Wall() / 1e3, rssAfterGame);
  return 0;
}
