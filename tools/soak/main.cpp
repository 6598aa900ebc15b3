// checkers-soak: plays many whole games headless, the computer against a random legal White,
// with undo, pause and resume, quit and continue, illegal calls and "Play again" thrown in at
// random moments, and holds every step against the reference rules (see soak_game.h).
//
//   checkers-soak [--games N | --minutes M] [--seed S] [--rules NAME|all]
//                 [--with SWITCH,...] [--without SWITCH,...] [--trace]
//
// Prints one line per rule set, the total with games per second and resident memory, and each
// violation with the command that replays its game; exits 1 when there was a violation.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tools/soak/soak_game.h"

namespace {

const std::vector<std::string> AllRules = {"american", "russian", "brazilian", "portuguese",
                                           "custom"};

struct Options {
  int Games = 100;
  double Minutes = 0;  // > 0: run for this long instead of a number of games
  std::uint32_t Seed = 1;
  std::vector<std::string> Rules = AllRules;
  soak::Switches Switches;
  bool Trace = false;
};

bool SetSwitches(const std::string& list, bool on, soak::Switches& switches) {
  std::istringstream names(list);
  std::string name;
  while (std::getline(names, name, ',')) {
    if (!switches.Set(name, on)) return false;
  }
  return true;
}

bool ParseArguments(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--trace") {
      options.Trace = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    try {
      if (arg == "--games") {
        options.Games = std::stoi(value);
      } else if (arg == "--minutes") {
        options.Minutes = std::stod(value);
      } else if (arg == "--seed") {
        options.Seed = static_cast<std::uint32_t>(std::stoul(value));
      } else if (arg == "--rules") {
        bool known = value == "all";
        for (const std::string& r : AllRules) known = known || r == value;
        if (!known) return false;
        options.Rules = value == "all" ? AllRules : std::vector<std::string>{value};
      } else if (arg == "--with" || arg == "--without") {
        if (!SetSwitches(value, arg == "--with", options.Switches)) return false;
      } else {
        return false;
      }
    } catch (const std::exception&) {
      return false;
    }
  }
  return options.Games > 0 && options.Minutes >= 0;
}

double ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  if (!(statm >> size >> resident)) return 0;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) /
         (1024.0 * 1024.0);
}

void PrintTally(const std::string& name, const soak::Tally& t) {
  std::printf("rules %s: games %d (won %d, lost %d, unfinished %d), violations %d\n", name.c_str(),
              t.Games, t.Won, t.Lost, t.Unfinished, t.Violations);
  for (const auto& [event, n] : t.Events) std::printf("    %s: %ld\n", event.c_str(), n);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseArguments(argc, argv, options)) {
    std::fprintf(
        stderr,
        "usage: checkers-soak [--games N | --minutes M] [--seed S] "
        "[--rules american|russian|brazilian|portuguese|custom|all]\n"
        "                     [--with SWITCH,...] [--without SWITCH,...] [--trace]\nswitches:\n%s",
        soak::Switches::Help().c_str());
    return 2;
  }
  engine::Log::SetStderr(false);
  if (options.Trace) std::setvbuf(stdout, nullptr, _IONBF, 0);
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  auto minutes = [&] { return std::chrono::duration<double>(Clock::now() - start).count() / 60.0; };
  std::vector<soak::Tally> tallies(options.Rules.size());
  int printedLeft = 20;
  double memoryStart = 0;
  int played = 0;
  double nextReport = 1;
  // Rule sets take turns game by game, so a timed run covers them all alike.
  for (int g = 0; options.Minutes > 0 ? minutes() < options.Minutes : g < options.Games; ++g) {
    for (std::size_t r = 0; r < options.Rules.size(); ++r) {
      soak::GameSetup setup{options.Rules[r], options.Seed + static_cast<std::uint32_t>(g),
                            printedLeft, options.Trace};
      soak::PlaySoakGame(setup, options.Switches, tallies[r]);
      printedLeft = setup.PrintedViolationsLeft;
      if (++played == static_cast<int>(options.Rules.size())) memoryStart = ResidentMegabytes();
    }
    if (minutes() >= nextReport) {
      std::printf("after %.0f min: %d games, resident %.1f MB\n", minutes(), played,
                  ResidentMegabytes());
      std::fflush(stdout);
      nextReport += 1;
    }
  }
  soak::Tally total;
  for (std::size_t r = 0; r < options.Rules.size(); ++r) {
    PrintTally(options.Rules[r], tallies[r]);
    total.Add(tallies[r]);
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf(
      "soak: games %d, violations %d, %.1f s, %.1f games/s, resident memory %.1f MB after the "
      "first "
      "round, %.1f MB at the end\n",
      total.Games, total.Violations, seconds, seconds > 0 ? total.Games / seconds : 0.0,
      memoryStart, ResidentMegabytes());
  return total.Violations == 0 ? 0 : 1;
}
