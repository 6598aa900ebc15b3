// The script language: one table of commands, each row its name, what follows the name on the
// line, and its handler. A handler reaches the game through the same operation the game's own
// controls call (the menu's mode buttons, the colour chooser, a puzzle's button, the HUD's undo),
// so a script plays exactly as a player does.
#include <charconv>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "app/script_runner.h"
#include "engine/core/text.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_input.h"
#include "src/board_view/board_controller.h"
#include "src/game/game_controller.h"
#include "src/game/game_record.h"
#include "src/game/game_rules_controller.h"
#include "src/puzzles/puzzle_controller.h"
#include "src/scene/ui_scene.h"
#include "src/ui/alert_pop_up_controller.h"
#include "src/ui/choose_color_popup.h"
#include "src/ui/game_popup.h"
#include "src/ui/player_preferences.h"
#include "src/ui/screen_flow.h"

namespace app {
namespace {

using namespace Checkers;

using engine::ToLower;

// A whole number from low to high, or nothing.
std::optional<int> Number(const std::string& text, int low, int high) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high)
    return std::nullopt;
  return value;
}

std::string NeedsNumber(std::string_view command, int low, int high) {
  return std::string(command) + " needs a number from " + std::to_string(low) + " to " +
         std::to_string(high);
}

// Seconds from 0 to an hour, or nothing.
std::optional<double> Seconds(std::istream& text) {
  double seconds = 0;
  if (!(text >> seconds) || !(seconds >= 0) || seconds > 3600) return std::nullopt;
  return seconds;
}

// The rule set's name as the script spells it: its type.
std::string RuleName(const CheckersRule& rule) {
  switch (rule.Type) {
    case CheckersRuleType::American: return "american";
    case CheckersRuleType::Russian: return "russian";
    case CheckersRuleType::Brazilian: return "brazilian";
    case CheckersRuleType::Portuguese: return "portuguese";
    case CheckersRuleType::Custom: return "custom";
    case CheckersRuleType::Unknown: break;
  }
  return "";
}

}  // namespace

const ScriptRunner::Command* ScriptRunner::FindCommand(const std::string& name) {
  using T = Takes;
  static const Command commands[] = {
      {"rules", T::Word, &ScriptRunner::Rules},
      {"level", T::Word, &ScriptRunner::Level},
      {"backbeat", T::Nothing, &ScriptRunner::BackBeat},
      {"mode", T::Word, &ScriptRunner::Mode},
      {"color", T::Word, &ScriptRunner::Color},
      {"puzzle", T::Word, &ScriptRunner::Puzzle},
      {"alert", T::RestOfLine, &ScriptRunner::Alert},
      {"continue", T::Nothing, &ScriptRunner::Continue},
      {"restart", T::Nothing, &ScriptRunner::Restart},
      {"title", T::Nothing, &ScriptRunner::Title},
      {"undo", T::Nothing, &ScriptRunner::Undo},
      // Control names may hold spaces ("PuzzleItem: 3"): the rest of the line is the name.
      {"click", T::RestOfLine, &ScriptRunner::Click},
      {"locate", T::RestOfLine, &ScriptRunner::Locate},
      {"tap-piece", T::Word, &ScriptRunner::TapPiece},
      {"tap-square", T::Word, &ScriptRunner::TapSquare},
      {"locate-piece", T::Word, &ScriptRunner::LocatePiece},
      {"locate-square", T::Word, &ScriptRunner::LocateSquare},
      {"wait", T::Word, &ScriptRunner::Wait},
      {"wait-ready", T::Word, &ScriptRunner::WaitReady},
      {"wait-shown", T::RestOfLine, &ScriptRunner::WaitShown},
      {"screenshot", T::Word, &ScriptRunner::TakeScreenshot},
      {"pause", T::Nothing, &ScriptRunner::Pause},
      {"resume", T::Nothing, &ScriptRunner::Resume},
      {"dump", T::Nothing, &ScriptRunner::PrintDump},
      {"pdn", T::Nothing, &ScriptRunner::PrintPdn},
      {"fen", T::Nothing, &ScriptRunner::PrintFen},
      {"export-pdn", T::Nothing, &ScriptRunner::ExportPdn},
      {"quit", T::Nothing, &ScriptRunner::Quit},
  };
  const std::string wanted = ToLower(name);
  for (const Command& command : commands) {
    if (command.Name == wanted) return &command;
  }
  return nullptr;
}

std::string ScriptRunner::Rules(const std::string& name) {
  GameRulesController* rules = GameRulesController::Instance();
  const std::string wanted = ToLower(name);
  const std::size_t count = rules->RulesContainer ? rules->RulesContainer->Rules.size() : 0;
  // Step as the menu's next button does, at most once round the list.
  for (std::size_t i = 0; i <= count; ++i) {
    if (rules->CurrentRule && RuleName(*rules->CurrentRule) == wanted) return {};
    if (i < count) rules->SetNextRule();
  }
  return "no rule set named '" + name + "' (american, russian, brazilian, portuguese)";
}

std::string ScriptRunner::Level(const std::string& name) {
  const std::optional<Difficulty> level = LevelFromName(ToLower(name));
  if (!level || !_game.Ui()) return "level needs easy, hard, expert or master";
  _game.Ui()->SetComputerLevel(*level);
  return {};
}

std::string ScriptRunner::BackBeat(const std::string&) {
  GameRulesController::Instance()->ChangeBackBeatAvailability();
  return {};
}

std::string ScriptRunner::Mode(const std::string& name) {
  const std::string mode = ToLower(name);
  const std::optional<GameMode> chosen = mode == "ai"    ? std::optional(GameMode::PlayerVsAI)
                                         : mode == "pvp" ? std::optional(GameMode::PlayerVsPlayer)
                                         : mode == "puzzle" ? std::optional(GameMode::Puzzle)
                                                            : std::nullopt;
  if (!chosen) return "mode needs ai, pvp or puzzle";
  const char* button = *chosen == GameMode::PlayerVsAI       ? "PlayComputerButton"
                       : *chosen == GameMode::PlayerVsPlayer ? "TwoPlayersButton"
                                                             : "PuzzlesButton";
  if (!PressMenuButton(button)) return "this scene has no main menu";
  return {};
}

bool ScriptRunner::PressMenuButton(const std::string& name) {
  // What a click on the button does (the menu closes, the next screen opens), even while the
  // menu is closed and its button could not be tapped.
  if (!_game.Ui()) return false;
  for (engine::GameObject* object : _game.Scene().Objects()) {
    engine::Button* button =
        object->Name == name ? object->GetComponent<engine::Button>() : nullptr;
    if (!button) continue;
    button->OnClick.Invoke();
    return true;
  }
  return false;
}

std::string ScriptRunner::Color(const std::string& name) {
  const std::string color = ToLower(name);
  if (color != "white" && color != "black") return "color needs white or black";
  ChooseColorPopup* chooser = _game.Ui() ? _game.Ui()->ColorPopup() : nullptr;
  if (!chooser) return "this scene has no colour chooser";
  chooser->OnColorToggleSet(color == "white" ? UserColor::White : UserColor::Black);
  return {};
}

std::string ScriptRunner::Puzzle(const std::string& number) {
  PuzzleController* puzzles = PuzzleController::Instance();
  const int count = static_cast<int>(puzzles->Data.Puzzles.size());
  if (count == 0) return "no puzzles are available";
  const std::optional<int> n = Number(number, 1, count);
  if (!n) return NeedsNumber("puzzle", 1, count);
  ScreenFlow* flow = _game.Ui() ? _game.Ui()->Flow() : nullptr;
  if (!flow) return "this scene has no main menu";
  const PuzzleFormat& format = puzzles->Data.Puzzles[static_cast<std::size_t>(*n - 1)];
  if (!puzzles->IsPuzzleOpen(format.PuzzleId)) return "puzzle " + number + " is locked";
  // The menu's Puzzles button, then the puzzle's own, which closes the puzzle menu that `mode
  // puzzle` opened. A puzzle that cannot start (logged) is backed out of as the puzzle menu's
  // Back does, leaving the game in progress as it was.
  flow->ChooseMode(GameMode::Puzzle);
  const PuzzlePtr previous = puzzles->CurrentPuzzle;
  puzzles->StartPuzzle(format);
  if (puzzles->CurrentPuzzle == previous) {
    flow->GiveModeBack();
  } else if (GamePopup* menu = _game.Ui()->Puzzles(); menu && menu->IsOpen()) {
    menu->Close();
  }
  return {};
}

std::string ScriptRunner::Alert(const std::string& message) {
  if (message.empty()) return "alert needs a message";
  if (!AlertPopUpController::ShowAlertPopUp(message)) return "this scene has no alert template";
  return {};
}

std::string ScriptRunner::Continue(const std::string&) {
  GameController::Instance()->Continue();
  return {};
}

std::string ScriptRunner::Restart(const std::string&) {
  GameController::Instance()->Restart();
  return {};
}

std::string ScriptRunner::Title(const std::string&) {
  UiScene* ui = _game.Ui();
  if (!ui) return "this scene has no title screen";
  ui->ShowTitle();
  return {};
}

std::string ScriptRunner::Undo(const std::string&) {
  if (engine::Button* undo = _game.UndoButton()) undo->Click();
  return {};
}

std::string ScriptRunner::Click(const std::string& name) {
  if (name.empty()) return "click needs the name of a control";
  if (!engine::UiInput::ClickByName(_game.Scene(), name))
    return "no control named '" + name + "' can be clicked now";
  return {};
}

std::string ScriptRunner::Locate(const std::string& name) {
  // Where a player would tap the control, in window points from the top-left corner.
  const std::optional<engine::UiRect> rect = OnScreen(name);
  if (!rect) return "no control named '" + name + "' is on screen";
  const engine::UiScreen& screen = engine::Canvas::ScreenInfo();
  const float ratio = screen.DevicePixelRatio > 0.0f ? screen.DevicePixelRatio : 1.0f;
  const glm::vec2 centre = rect->Center();
  nlohmann::ordered_json j;
  j["control"] = name;
  j["x"] = std::lround(centre.x / ratio);
  j["y"] = std::lround((screen.Height - centre.y) / ratio);
  _out << j.dump() << "\n";
  _out.flush();
  return {};
}

std::string ScriptRunner::TapPiece(const std::string& number) {
  const std::optional<int> id = Number(number, 1, 64);
  if (!id) return NeedsNumber("tap-piece", 1, 64);
  BoardController::Instance()->OnCheckerClicked(*id);  // as the piece's view passes a tap on
  return {};
}

std::string ScriptRunner::TapSquare(const std::string& number) {
  const std::optional<int> id = Number(number, 0, 63);
  if (!id) return NeedsNumber("tap-square", 0, 63);
  BoardController::Instance()->OnSquareClicked(*id);
  return {};
}

std::string ScriptRunner::LocatePiece(const std::string& number) {
  const std::optional<int> id = Number(number, 1, 64);
  if (!id) return NeedsNumber("locate-piece", 1, 64);
  PrintWhere("piece", *id, BoardController::Instance()->ViewOfChecker(*id));
  return {};
}

std::string ScriptRunner::LocateSquare(const std::string& number) {
  const std::optional<int> id = Number(number, 0, 63);
  if (!id) return NeedsNumber("locate-square", 0, 63);
  PrintWhere("square", *id, BoardController::Instance()->ViewOfSquare(*id));
  return {};
}

void ScriptRunner::PrintWhere(const char* key, int id, const engine::Component* view) {
  engine::Camera* camera = engine::Camera::Main();
  nlohmann::ordered_json j;
  j[key] = id;
  if (view && camera) {
    // Window points from the top-left corner, as window tools count them.
    const glm::vec3 p = camera->WorldToScreenPoint(view->GetTransform().Position());
    const engine::UiScreen& screen = engine::Canvas::ScreenInfo();
    const float ratio = screen.DevicePixelRatio > 0.0f ? screen.DevicePixelRatio : 1.0f;
    j["x"] = std::lround(p.x / ratio);
    j["y"] = std::lround((static_cast<float>(engine::Screen::Height()) - p.y) / ratio);
  } else {
    j["x"] = nullptr;
    j["y"] = nullptr;
  }
  _out << j.dump() << "\n";
  _out.flush();
}

std::string ScriptRunner::Wait(const std::string& argument) {
  std::istringstream text(argument);
  const std::optional<double> seconds = Seconds(text);
  if (!seconds || !text.eof()) return "wait needs a number of seconds from 0 to 3600";
  // Frames run until the scene's clock has gone on by the time asked for: in a window a frame
  // lasts as long as it takes, headless each one is FrameTime long.
  const double until = _game.Scene().UnscaledTime() + *seconds;
  RunFramesUntil(*seconds, [&] { return until - _game.Scene().UnscaledTime() <= FrameTime / 2; });
  return {};
}

std::string ScriptRunner::WaitReady(const std::string& argument) {
  // As long as it takes, up to the seconds given: a window's first frames and the deal's
  // steps last longer on a slow machine than any fixed wait can know.
  std::istringstream text(argument);
  const std::optional<double> seconds = Seconds(text);
  if (!seconds || !text.eof()) return "wait-ready needs a number of seconds from 0 to 3600";
  if (!RunFramesUntil(*seconds, [this] { return ReadyForTaps(); })) {
    return "the board took no taps within " + std::to_string(static_cast<int>(*seconds)) +
           " seconds";
  }
  return {};
}

std::string ScriptRunner::WaitShown(const std::string& argument) {
  std::istringstream text(argument);
  const std::optional<double> seconds = Seconds(text);
  std::string name;
  std::getline(text >> std::ws, name);
  if (!seconds || name.empty()) return "wait-shown needs seconds and the name of a control";
  // A control counts as shown once it stands still from one frame to the next: screens lay
  // themselves out in their first frame.
  std::optional<engine::UiRect> last;
  const bool shown = RunFramesUntil(*seconds, [&] {
    std::optional<engine::UiRect> now = OnScreen(name);
    const bool still = now && last == now;
    last = now;
    return still;
  });
  if (!shown)
    return "no control named '" + name + "' was shown within " +
           std::to_string(static_cast<int>(*seconds)) + " seconds";
  return {};
}

std::string ScriptRunner::TakeScreenshot(const std::string& path) {
  if (path.empty()) return "screenshot needs a file path";
  if (!Screenshot) {
    _err << "screenshot: no window in a headless run; nothing written to " << path << "\n";
    return {};
  }
  if (!Screenshot(path)) return "screenshot could not write " + path;
  return {};
}

std::string ScriptRunner::Pause(const std::string&) {
  DeliverGoingAway();
  return {};
}

std::string ScriptRunner::Resume(const std::string&) {
  DeliverComingBack();
  return {};
}

std::string ScriptRunner::PrintDump(const std::string&) {
  _out << Dump() << "\n";
  _out.flush();
  return {};
}

std::string ScriptRunner::PrintPdn(const std::string&) {
  _out << GameRecord::Instance()->Pdn();
  _out.flush();
  return {};
}

std::string ScriptRunner::PrintFen(const std::string&) {
  _out << GameRecord::Instance()->Fen() << "\n";
  _out.flush();
  return {};
}

std::string ScriptRunner::ExportPdn(const std::string&) {
  const std::string path = GameRecord::Instance()->ExportPdn();
  if (path.empty()) return "the game could not be exported";
  _out << path << "\n";
  _out.flush();
  return {};
}

std::string ScriptRunner::Quit(const std::string&) {
  _quit = true;
  return {};
}

}  // namespace app
