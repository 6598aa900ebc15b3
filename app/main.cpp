// The game program: reads the command line, sets up the settings store, the random source and
// the scene, and runs the game headless (driven by a script) until it ends.
#include <signal.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/options.h"
#include "app/script_runner.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/storage/settings_store.h"
#include "src/scene/game_scene.h"

namespace {

volatile std::sig_atomic_t g_terminate = 0;
void OnTerminate(int) { g_terminate = 1; }

}  // namespace

int main(int argc, char** argv) {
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

  engine::Settings::InstallNative(options.DataDir);
  if (options.Seed) {
    engine::Random::Seed(*options.Seed);
  } else {
    engine::Random::SeedFromClock();
  }

  engine::Scene scene;
  Checkers::GameScene game(scene);
  auto advance = [&scene](double dt) {
    if (!g_terminate) scene.Step(dt);
  };
  app::ScriptRunner runner(game, advance, std::cout, std::cerr);
  // A signal ends the script where it stands; no later line may move a piece.
  runner.StopWhen([] { return g_terminate != 0; });

  int status = 0;
  if (!options.Script.empty()) {
    if (options.Script == "-") {
      status = runner.Run(std::cin, "<stdin>");
    } else {
      std::ifstream file(options.Script);
      if (!file) {
        std::fprintf(stderr, "checkers: cannot read script '%s'\n", options.Script.c_str());
        return 2;
      }
      status = runner.Run(file, options.Script);
    }
  } else {
    scene.Run(1.0);
    std::printf("checkers: no window can be shown yet; drive the game with --headless --script FILE "
                "(see --help).\n");
  }
  // Closing the program is the app going away for good: a game in progress is saved where it
  // stands, as a phone does before it ends an app.
  runner.DeliverGoingAway();
  return status;
}
