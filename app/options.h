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
};

// False (with the reason in `error`) when the command line cannot be understood.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);
const char* UsageText();

}  // namespace app
