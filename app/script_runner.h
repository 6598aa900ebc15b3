#pragma once
// Drives the game from a script, one command per line, as a player's taps and the
// application's lifecycle would. Used for headless play, tests and screenshots. The commands
// are one table (script_commands.cpp) of names and handlers.
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/rect_transform.h"
#include "src/scene/game_scene.h"

namespace app {

class ScriptRunner {
 public:
  // `advance` runs one frame: of `dt` seconds on a virtual clock, or as long as it takes in real
  // time in a window. A script's `wait` runs frames until its time has passed on the scene's clock.
  ScriptRunner(Checkers::GameScene& game, std::function<void(double dt)> advance, std::ostream& out,
               std::ostream& err);

  // 0 when the script ran to its end or to `quit`; 2 at the first bad line (named in `err`).
  int Run(std::istream& in, const std::string& sourceName);
  bool QuitRequested() const { return _quit; }
  // Asked before each line: true ends the script there, as `quit` does.
  void StopWhen(std::function<bool()> stop) { _stop = std::move(stop); }

  // Writes the frame on screen as a PNG; false when it could not. Unset headless, where
  // `screenshot` reports that there is no window and the script goes on.
  std::function<bool(const std::string& path)> Screenshot;

  // One JSON line describing the game, as `dump` prints it.
  std::string Dump() const;
  // The going-away notifications a phone delivers before it ends an app.
  void DeliverGoingAway();
  void DeliverComingBack();

 private:
  static constexpr double FrameTime = 1.0 / 60.0;

  // What follows a command's name on its line.
  enum class Takes { Nothing, Word, RestOfLine };
  // One row of the command table. The handler gets what followed the name and returns its
  // complaint, or nothing when the command was carried out.
  struct Command {
    std::string_view Name;
    Takes Argument;
    std::string (ScriptRunner::*Handler)(const std::string& argument);
  };
  static const Command* FindCommand(const std::string& name);
  // The complaint about one line after its command's name, or nothing.
  std::string Execute(const std::string& name, std::istream& rest);

  std::string Rules(const std::string& name);
  std::string Level(const std::string& name);
  std::string BackBeat(const std::string&);
  std::string Mode(const std::string& name);
  std::string Color(const std::string& name);
  std::string Puzzle(const std::string& number);
  std::string Alert(const std::string& message);
  std::string Continue(const std::string&);
  std::string Restart(const std::string&);
  std::string Title(const std::string&);
  std::string Undo(const std::string&);
  std::string Click(const std::string& name);
  std::string Locate(const std::string& name);
  std::string TapPiece(const std::string& number);
  std::string TapSquare(const std::string& number);
  std::string LocatePiece(const std::string& number);
  std::string LocateSquare(const std::string& number);
  std::string Wait(const std::string& seconds);
  std::string WaitReady(const std::string& seconds);
  std::string WaitShown(const std::string& secondsAndName);
  std::string TakeScreenshot(const std::string& path);
  std::string Pause(const std::string&);
  std::string Resume(const std::string&);
  std::string PrintDump(const std::string&);
  std::string PrintPdn(const std::string&);
  std::string PrintFen(const std::string&);
  std::string ExportPdn(const std::string&);
  std::string Quit(const std::string&);

  // Does what a click on the main menu's button of this name does; false when there is none.
  bool PressMenuButton(const std::string& name);
  // Runs frames until `done` holds; false when `seconds` went by on the scene's clock first, or
  // the clock does not move. A stopped script counts as done.
  bool RunFramesUntil(double seconds, const std::function<bool()>& done);
  // Prints where a piece's or square's view shows, in window points.
  void PrintWhere(const char* key, int id, const engine::Component* view);
  // The screens on show, by short name (menu, color, rules, info, puzzles, win, alert,
  // interstitial).
  std::vector<std::string> OpenScreens() const;
  // A game is dealt and the board lights pieces the player may move.
  bool ReadyForTaps() const;
  // Where the named control is on the canvas, when it is shown.
  std::optional<engine::UiRect> OnScreen(const std::string& name) const;

  Checkers::GameScene& _game;
  std::function<void(double)> _advance;
  std::ostream& _out;
  std::ostream& _err;
  bool _quit = false;
  std::function<bool()> _stop;
};

}  // namespace app
