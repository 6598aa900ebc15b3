// The game program: reads the command line, sets up the settings store, the random source and
// the scene, and runs the game in a window (or headless, driven by a script) until it ends.
#include <signal.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <utility>

#include "app/first_frame.h"
#include "app/key_controls.h"
#include "app/options.h"
#include "app/script_runner.h"
#include "app/start_ahead.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/platform/sdl2/malloc_arenas.h"
#include "engine/platform/sdl2/rasteriser_threads.h"
#include "engine/platform/sdl2/sdl2_platform.h"
#include "engine/render/image_prefetch.h"
#include "engine/storage/settings_store.h"
#include "engine/storage/sqlite_settings_store.h"
#include "engine/ui/ui_painter.h"
#include "src/game/game_record.h"
#include "src/game/undo_performer.h"
#include "src/scene/game_scene.h"
#include "src/scene/ui_scene.h"
#include "src/ui/game_popup.h"

namespace {

volatile std::sig_atomic_t g_terminate = 0;
void OnTerminate(int) { g_terminate = 1; }

// Runs the launch commands and then the script file, if any. 0, or 2 at a bad line or file.
int RunScripts(app::ScriptRunner& runner, const app::Options& options) {
  if (options.Continue && !Checkers::UndoPerformer::Instance()->IsHasGame()) {
    std::fprintf(stderr, "checkers: there is no saved game to continue\n");
    return 2;
  }
  std::istringstream launch(app::LaunchScript(options));
  if (int status = runner.Run(launch, "<command line>")) return status;
  if (options.Script.empty()) return 0;
  if (options.Script == "-") return runner.Run(std::cin, "<stdin>");
  std::ifstream file(options.Script);
  if (!file) {
    std::fprintf(stderr, "checkers: cannot read script '%s'\n", options.Script.c_str());
    return 2;
  }
  return runner.Run(file, options.Script);
}

// Exported games go to the user's data folder, beside the settings.
void ExportTo(const app::Options& options) {
  Checkers::GameRecord::Instance()->ExportDirectory =
      options.DataDir.empty() ? engine::SqliteSettingsStore::DefaultDirectory() : options.DataDir;
}

int RunHeadless(const app::Options& options) {
  if (!options.Screenshot.empty()) {
    std::fprintf(stderr, "checkers: --screenshot needs a window; leave out --headless\n");
    return 2;
  }
  engine::Scene scene;
  Checkers::GameScene game(scene);
  ExportTo(options);
  auto advance = [&scene](double dt) {
    if (!g_terminate) scene.Step(dt);
  };
  app::ScriptRunner runner(game, advance, std::cout, std::cerr);
  // A signal ends the script where it stands; no later line may move a piece.
  runner.StopWhen([] { return g_terminate != 0; });
  const int status = RunScripts(runner, options);
  // Closing the program is the app going away for good: a game in progress is saved where it
  // stands, as a phone does before it ends an app.
  runner.DeliverGoingAway();
  return status;
}

engine::PlatformOptions WindowOptions(const app::Options& options) {
  engine::PlatformOptions platformOptions;
  platformOptions.Title = "Checkers";
  platformOptions.Width = options.Width;
  platformOptions.Height = options.Height;
  platformOptions.Density = options.Density;
  return platformOptions;
}

int RunWindowed(const app::Options& options, engine::Sdl2Platform& platform) {
  // A player opening the game meets its title; a game started at launch, a script or a
  // screenshot goes straight on.
  const bool title =
      options.Script.empty() && options.Screenshot.empty() && app::LaunchScript(options).empty();
  const app::StartAhead ahead(title);
  if (!platform.Open()) {
    std::fprintf(
        stderr,
        "checkers: no window can be opened here; --headless --script FILE plays without one\n");
    return 1;
  }
  engine::Scene scene(&platform.GetClock());
  platform.Attach(scene);
  Checkers::GameScene game(scene);
  ExportTo(options);
  if (title) game.Ui()->ShowTitle();
  // The screens are painted over the board.
  engine::UiPainter painter;
  platform.Renderer().AddOverlay(
      [&painter, &scene](engine::DrawList2D& list) { painter.Paint(scene, list); });
  auto* keys = scene.CreateObject("KeyControls")->AddComponent<app::KeyControls>();
  keys->UndoButton = game.UndoButton();
  keys->Camera = game.Camera();

  auto stopped = [&platform] { return g_terminate != 0 || platform.QuitRequested(); };
  // The pictures decoded ahead that the first frame did not take are let go after it, or after
  // the first frame without the title, which hides the board's.
  auto frame = [&platform, &game, decodedAhead = true]() mutable {
    platform.RunFrame();
    const Checkers::TitlePopup* titleScreen = game.Ui()->Title();
    if (decodedAhead && !(titleScreen && titleScreen->Object().ActiveInHierarchy())) {
      engine::ImagePrefetch::Drop();
      decodedAhead = false;
    }
  };
  // Signals do not wake the platform's event wait, so it returns this often to look at them.
  constexpr double SignalCheck = 0.25;
  // One real frame, and the native wait after it for no longer than a frame of the script's;
  // the script's waits count the time the frames took.
  auto advance = [&platform, &frame](double dt) {
    frame();
    platform.WaitForNextFrame(dt);
  };
  app::ScriptRunner runner(game, advance, std::cout, std::cerr);
  runner.Screenshot = [&platform](const std::string& path) { return platform.Screenshot(path); };
  runner.StopWhen(stopped);

  int status = RunScripts(runner, options);
  if (status == 0 && !runner.QuitRequested()) {
    bool shot = options.Screenshot.empty();
    double readySince = -1.0;
    while (!stopped()) {
      frame();
      if (!shot && app::IsInteractive(scene, readySince)) {
        if (!platform.Screenshot(options.Screenshot)) status = 1;
        break;
      }
      platform.WaitForNextFrame(SignalCheck);
    }
  }
  // Closing the window is the app going away: the game in progress is saved where it stands.
  runner.DeliverGoingAway();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  engine::ShareOneMallocArena();
  engine::LimitSoftwareRasteriserThreads();
  app::Options options;
  std::string error;
  if (!app::ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "checkers: %s\n%s", error.c_str(), app::UsageText());
    return 2;
  }
  if (options.Help) {
    std::fputs(app::UsageText(), stdout);
    return 0;
  }
  // Without SA_RESTART, so a script read from standard input stops waiting for its next line.
  struct sigaction terminate = {};
  terminate.sa_handler = OnTerminate;
  sigemptyset(&terminate.sa_mask);
  sigaction(SIGTERM, &terminate, nullptr);
  sigaction(SIGINT, &terminate, nullptr);

  // Video starts before the settings store's writer thread or any other starts: it changes the
  // environment for the call.
  std::optional<engine::Sdl2Platform> platform;
  if (!options.Headless) {
    platform.emplace(WindowOptions(options));
    platform->StartVideo();
  }
  engine::Settings::InstallNative(options.DataDir);
  if (options.Seed) {
    engine::Random::Seed(*options.Seed);
  } else {
    engine::Random::SeedFromClock();
  }
  const int status = platform ? RunWindowed(options, *platform) : RunHeadless(options);
  platform.reset();
  // Writes the changes still on their way to the disk before the process ends.
  engine::Settings::Install(nullptr);
  return status;
}
