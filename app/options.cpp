#include "app/options.h"

#include <charconv>
#include <cstring>

namespace app {

const char* UsageText() {
  return "usage: checkers [options]\n"
         "  --headless         run without a window, on a virtual clock\n"
         "  --script FILE      run the commands in FILE ('-' reads standard input)\n"
         "  --data-dir DIR     keep the settings (saved game, puzzle progress) in DIR\n"
         "  --seed N           seed the random source, for reproducible games\n"
         "  --help             show this text\n"
         "Script commands, one per line ('#' starts a comment):\n"
         "  rules NAME | backbeat | mode ai|pvp|puzzle | color white|black | puzzle N\n"
         "  continue | restart | undo | tap-piece ID | tap-square ID | wait SECONDS\n"
         "  pause | resume | dump | quit | click NAME | locate NAME (a control by name)\n";
}

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    if (arg == "--help" || arg == "-h") {
      options.Help = true;
    } else if (arg == "--headless") {
      options.Headless = true;
    } else if (arg == "--script") {
      if (!value(options.Script)) return false;
    } else if (arg == "--data-dir") {
      if (!value(options.DataDir)) return false;
    } else if (arg == "--seed") {
      std::string text;
      if (!value(text)) return false;
      std::uint32_t seed = 0;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seed);
      if (ec != std::errc() || end != text.data() + text.size()) {
        error = "--seed needs a number from 0 to 4294967295, not '" + text + "'";
        return false;
      }
      options.Seed = seed;
    } else {
      error = "unknown option '" + arg + "'";
      return false;
    }
  }
  return true;
}

}  // namespace app
