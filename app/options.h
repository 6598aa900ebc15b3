#pragma once
// The game program's command line.
#include <cstdint>
#include <optional>
#include <string>

namespace app {

struct Options {
  bool Help = false;
  bool Headless = false;
  std::string Script;   // file, or "-" for standard input
  std::string DataDir;  // settings store directory; empty: the user's data directory
  std::optional<std::uint32_t> Seed;
  // A game started at launch, as the menus will start one.
  std::string Mode;   // "ai", "pvp" or "puzzle"; empty: no game at launch
  std::string Color;  // "white" or "black"
  std::string Rules;  // a rule set's name
  std::string Level;  // "easy", "hard", "expert" or "master"; empty: the stored level
  bool Continue = false;
  int Puzzle = 0;          // 1-based; 0: none
  std::string Screenshot;  // PNG of the first interactive frame, then exit
  int Width = 540;         // window size in points
  int Height = 960;
  float Density = 0.0f;  // physical pixels per dp; 0: from the display
};

// False (with the reason in `error`) when the command line cannot be understood.
// The script lines that start the game the options ask for, as the menus would (empty when
// none is asked for).
std::string LaunchScript(const Options& options);

bool ParseOptions(int argc, char** argv, Options& options, std::string& error);
const char* UsageText();

}  // namespace app
