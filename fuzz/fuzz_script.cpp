// The script language the program reads from --script: each input is a script run against the
// live game. Waits share a budget of half a second of frames per input (fifteen seconds of game
// time on the harness's fast clock, room for several moves and replies); once it is spent the
// script is stopped, as a closed window stops it. A longer budget bought little new coverage for
// four times the cost of an input.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "app/script_runner.h"
#include "fuzz/game_harness.h"

namespace {

constexpr int FrameBudget = 30;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FuzzGame& game = fuzz::FuzzGame::Get();
  game.FreshStore();
  int frames = 0;
  std::ostringstream out, err;
  app::ScriptRunner runner(
      game.Root(),
      [&](double dt) {
        for (double t = 0; t < dt && frames < FrameBudget; t += 1.0 / 60.0, ++frames) game.Step(1);
      },
      out, err);
  runner.StopWhen([&] { return frames >= FrameBudget; });
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  runner.Run(in, "fuzz");
  return 0;
}
