#include "app/options.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <sstream>

namespace app {

const char* UsageText() {
  return "usage: checkers [options]\n"
         "Opens a window and plays (SDL_VIDEODRIVER=offscreen draws without showing one).\n"
         "  --mode ai|pvp|puzzle  start a game at launch: against the computer, two players, a "
         "puzzle\n"
         "  --color white|black   the colour you play (ai and pvp; default white)\n"
         "  --rules NAME       american, russian, brazilian or portuguese\n"
         "  --level NAME       the computer's level: easy, hard, expert or master (kept)\n"
         "  --continue         continue the saved game\n"
         "  --puzzle N         start puzzle N (implies --mode puzzle)\n"
         "  --size WxH         window size in points (default 540x960, portrait)\n"
         "  --density D        physical pixels per dp, 0.5 to 8 (default: from the display)\n"
         "  --screenshot PATH  write the first interactive frame as a PNG and exit\n"
         "  --headless         run without a window, on a virtual clock\n"
         "  --script FILE      run the commands in FILE ('-' reads standard input)\n"
         "  --data-dir DIR     keep the settings (saved game, puzzle progress) in DIR\n"
         "  --seed N           seed the random source, for reproducible games\n"
         "  --help             show this text\n"
         "Keys in the window: click or tap a piece, then a marked square, to move it;\n"
         "  U undo  R restart  C switch camera (perspective / top-down)  V reset camera\n"
         "  drag sideways to spin the board  I show pieces  O hide pieces  Esc quit\n"
         "Script commands, one per line ('#' starts a comment):\n"
         "  pdn | fen (print the game record, the position) | export-pdn (to the data folder)\n"
         "  rules NAME | level NAME | backbeat | mode ai|pvp|puzzle | color white|black | puzzle "
         "N\n"
         "  continue | restart | undo | tap-piece ID | tap-square ID | wait SECONDS\n"
         "  title (the title screen, as a player opening the game meets it)\n"
         "  pause | resume | dump | quit | click NAME | locate NAME (a control by name)\n"
         "  screenshot PATH (in a window)\n"
         "  wait-ready SECONDS | wait-shown SECONDS NAME   wait, at most SECONDS, until the board\n"
         "    takes taps (dealt, movable pieces lit) or until the control is shown and still\n"
         "  locate-piece ID | locate-square ID   where it shows, in window points from the top "
         "left\n";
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
    } else if (arg == "--mode") {
      if (!value(options.Mode)) return false;
      if (options.Mode != "ai" && options.Mode != "pvp" && options.Mode != "puzzle") {
        error = "--mode needs ai, pvp or puzzle, not '" + options.Mode + "'";
        return false;
      }
    } else if (arg == "--color") {
      if (!value(options.Color)) return false;
      if (options.Color != "white" && options.Color != "black") {
        error = "--color needs white or black, not '" + options.Color + "'";
        return false;
      }
    } else if (arg == "--rules") {
      if (!value(options.Rules)) return false;
    } else if (arg == "--level") {
      if (!value(options.Level)) return false;
      if (options.Level != "easy" && options.Level != "hard" && options.Level != "expert" &&
          options.Level != "master") {
        error = "--level needs easy, hard, expert or master, not '" + options.Level + "'";
        return false;
      }
    } else if (arg == "--continue") {
      options.Continue = true;
    } else if (arg == "--puzzle") {
      std::string text;
      if (!value(text)) return false;
      auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), options.Puzzle);
      if (ec != std::errc() || end != text.data() + text.size() || options.Puzzle < 1) {
        error = "--puzzle needs a puzzle number from 1, not '" + text + "'";
        return false;
      }
    } else if (arg == "--screenshot") {
      if (!value(options.Screenshot)) return false;
    } else if (arg == "--size") {
      std::string text;
      if (!value(text)) return false;
      int w = 0, h = 0;
      char x = 0;
      std::istringstream in(text);
      if (!(in >> w >> x >> h) || x != 'x' || !in.eof() || w < 64 || h < 64 || w > 8192 ||
          h > 8192) {
        error = "--size needs WIDTHxHEIGHT from 64 to 8192, not '" + text + "'";
        return false;
      }
      options.Width = w;
      options.Height = h;
    } else if (arg == "--density") {
      std::string text;
      if (!value(text)) return false;
      std::istringstream in(text);
      float density = 0.0f;
      if (!(in >> density) || !in.eof() || !(density >= 0.5f && density <= 8.0f)) {
        error = "--density needs a number from 0.5 to 8, not '" + text + "'";
        return false;
      }
      options.Density = density;
    } else {
      error = "unknown option '" + arg + "'";
      return false;
    }
  }
  if (options.Continue && (!options.Mode.empty() || options.Puzzle > 0)) {
    error = "--continue resumes the saved game in its own mode; it takes no --mode or --puzzle";
    return false;
  }
  if (options.Puzzle > 0 && !options.Mode.empty() && options.Mode != "puzzle") {
    error = "--puzzle starts a puzzle game; it cannot be combined with --mode " + options.Mode;
    return false;
  }
  return true;
}

std::string LaunchScript(const Options& options) {
  // The clicks a player makes in the menus.
  std::string script;
  if (!options.Rules.empty()) script += "rules " + options.Rules + "\n";
  if (!options.Level.empty()) script += "level " + options.Level + "\n";
  if (options.Continue) return script + "click ContinueButton\n";
  if (options.Puzzle > 0 || options.Mode == "puzzle") {
    return script +
           "click PuzzlesButton\nclick PuzzleItem: " + std::to_string(std::max(options.Puzzle, 1)) +
           "\n";
  }
  if (options.Mode.empty() && options.Color.empty()) return script;
  // A colour alone means a game against the computer.
  script += options.Mode == "pvp" ? "click TwoPlayersButton\n" : "click PlayComputerButton\n";
  return script + (options.Color == "black" ? "click BlackToggle\n" : "click WhiteToggle\n");
}

}  // namespace app
