#include "app/script_runner.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <istream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_input.h"
#include "src/board_view/board_controller.h"
#include "src/game/game_controller.h"
#include "src/game/game_rules_controller.h"
#include "src/game/undo_performer.h"
#include "src/puzzles/puzzle_controller.h"
#include "src/scene/ui_scene.h"
#include "src/ui/alert_pop_up_controller.h"
#include "src/ui/choose_color_popup.h"
#include "src/ui/info_popup.h"
#include "src/ui/menu_popup.h"
#include "src/ui/player_preferences.h"
#include "src/ui/ui_view_controller.h"

namespace app {
namespace {

using namespace Checkers;

const char* ModeName(GameMode mode) {
  switch (mode) {
    case GameMode::PlayerVsAI: return "PlayerVsAI";
    case GameMode::PlayerVsPlayer: return "PlayerVsPlayer";
    case GameMode::Puzzle: return "Puzzle";
  }
  return "?";
}

const char* ResultName(GameResult result) {
  switch (result) {
    case GameResult::None: return "None";
    case GameResult::Won: return "Won";
    case GameResult::Lose: return "Lose";
    case GameResult::Draw: return "Draw";
  }
  return "?";
}

const char* ColorName(CheckerColor color) {
  return color == CheckerColor::White ? "White" : "Black";
}

}  // namespace

ScriptRunner::ScriptRunner(GameScene& game, std::function<void(double)> advance, std::ostream& out,
                           std::ostream& err)
    : _game(game), _advance(std::move(advance)), _out(out), _err(err) {}

int ScriptRunner::Run(std::istream& in, const std::string& sourceName) {
  std::string line;
  int number = 0;
  while (!_quit && !(_stop && _stop()) && std::getline(in, line)) {
    ++number;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string name;
    if (!(words >> name)) continue;
    const std::string error = Execute(name, words);
    if (!error.empty()) {
      _err << sourceName << ":" << number << ": " << error << "\n";
      return 2;
    }
  }
  return 0;
}

std::string ScriptRunner::Execute(const std::string& name, std::istream& rest) {
  const Command* command = FindCommand(name);
  if (!command) return "unknown command '" + name + "'";
  std::string argument, extra;
  switch (command->Argument) {
    case Takes::Nothing:
      if (rest >> extra) return std::string(command->Name) + " takes no argument";
      break;
    case Takes::Word:
      rest >> argument;
      if (rest >> extra) return "too many arguments";
      break;
    case Takes::RestOfLine:
      std::getline(rest >> std::ws, argument);
      while (!argument.empty() && std::isspace(static_cast<unsigned char>(argument.back())))
        argument.pop_back();
      break;
  }
  return (this->*command->Handler)(argument);
}

bool ScriptRunner::RunFramesUntil(double seconds, const std::function<bool()>& done) {
  const engine::Scene& scene = _game.Scene();
  const double until = scene.UnscaledTime() + seconds;
  while (!done()) {
    if (_stop && _stop()) return true;
    const double before = scene.UnscaledTime();
    if (before >= until) return false;
    _advance(FrameTime);
    // A runner that is given no frames to run (a page's queries) cannot wait.
    if (scene.UnscaledTime() == before) return false;
  }
  return true;
}

void ScriptRunner::DeliverGoingAway() {
  _game.Scene().NotifyFocus(false);
  _game.Scene().NotifyPause(true);
}

void ScriptRunner::DeliverComingBack() {
  _game.Scene().NotifyPause(false);
  _game.Scene().NotifyFocus(true);
}

std::optional<engine::UiRect> ScriptRunner::OnScreen(const std::string& name) const {
  engine::GameObject* object = name.empty() ? nullptr : _game.Scene().Find(name);
  return object ? engine::Canvas::ScreenRect(*object) : std::nullopt;
}

bool ScriptRunner::ReadyForTaps() const {
  const CorePtr& core = GameController::Instance()->CoreInstance;
  BoardController* board = BoardController::Instance();
  return core && !board->IsBoardPreparing() && !board->HighlightedCheckers().empty();
}

std::vector<std::string> ScriptRunner::OpenScreens() const {
  std::vector<std::string> open;
  UiScene* ui = _game.Ui();
  if (!ui) return open;
  auto add = [&open](const engine::Popup* popup, const char* name) {
    if (popup && popup->IsOpen()) open.push_back(name);
  };
  add(ui->Title(), "title");
  add(ui->Menu(), "menu");
  add(ui->ColorPopup(), "color");
  add(ui->Rules(), "rules");
  add(ui->Info(), "info");
  add(ui->MoveList(), "moves");
  add(ui->Puzzles(), "puzzles");
  add(ui->Win(), "win");
  for (const AlertPopUpController* alert :
       _game.Scene().FindObjectsOfType<AlertPopUpController>()) {
    if (alert->IsActiveAndEnabled()) open.push_back("alert");
  }
  if (ui->Ads().InterstitialShown()) open.push_back("interstitial");
  return open;
}

std::string ScriptRunner::Dump() const {
  GameController* game = GameController::Instance();
  GameRulesController* rules = GameRulesController::Instance();
  PuzzleController* puzzles = PuzzleController::Instance();
  UiViewController* hud = UiViewController::Instance();
  const CorePtr& core = game->CoreInstance;

  nlohmann::ordered_json j;
  j["mode"] = ModeName(game->Mode);
  j["rule"] = rules->CurrentRule ? rules->CurrentRule->Label : "";
  j["started"] = game->IsGameStart;
  j["toMove"] = core ? ColorName(core->CurrentMoveColor()) : "";
  j["result"] = ResultName(game->Result());
  j["gameEnd"] = core ? core->GameEnd : false;
  j["userColor"] = game->CurrentUserColor == UserColor::White ? "White" : "Black";
  nlohmann::ordered_json pieces = nlohmann::ordered_json::array();
  nlohmann::ordered_json captured = nlohmann::ordered_json::array();
  if (core) {
    for (const auto& [id, checker] : core->CheckersData()) {
      if (checker->IsBeat) {
        captured.push_back(id);
        continue;
      }
      nlohmann::ordered_json p;
      p["id"] = id;
      p["square"] = checker->Square ? checker->Square->Id : -1;
      p["color"] = ColorName(checker->Color);
      p["crowned"] = checker->IsSuperChecker;
      pieces.push_back(std::move(p));
    }
  }
  j["pieces"] = std::move(pieces);
  j["captured"] = std::move(captured);
  nlohmann::ordered_json offered = nlohmann::ordered_json::array();
  if (core) {
    for (const SquarePtr& s : core->AllAvailableSquares()) offered.push_back(s->Id);
  }
  j["offered"] = std::move(offered);
  const CheckerPtr chosen = core ? core->GetCurrentChecker() : nullptr;
  j["chosen"] = chosen ? chosen->Id : 0;
  const std::set<int> highlighted = BoardController::Instance()->HighlightedCheckers();
  j["movable"] = std::vector<int>(highlighted.begin(), highlighted.end());
  j["computerMoving"] = core ? core->IsAiMove : false;
  j["undoEnabled"] = _game.UndoButton() && _game.UndoButton()->Interactable;
  j["undoStates"] = UndoPerformer::Instance()->StatesData.States.size();
  j["savedGame"] = UndoPerformer::Instance()->IsHasGame();
  j["puzzleActive"] = puzzles->IsPuzzleGameActive;
  j["puzzleId"] = puzzles->CurrentPuzzle ? puzzles->CurrentPuzzle->PuzzleId : 0;
  j["passedMoves"] = core ? core->PassedMoves : 0;
  auto meshText = [](const engine::TextMesh* mesh) { return mesh ? mesh->Text : std::string(); };
  j["playerName"] = meshText(hud->PlayerNameTextMesh);
  j["enemyName"] = meshText(hud->EnemyNameTextMesh);
  j["playerScore"] = meshText(hud->PlayerScoreTextMesh);
  j["enemyScore"] = meshText(hud->EnemyScoreTextMesh);
  const bool winOpen = hud->WinPanel && hud->WinPanel->IsOpen();
  j["message"] = winOpen && hud->WinMessageText ? hud->WinMessageText->Value : "";
  j["screens"] = OpenScreens();
  j["time"] = std::round(_game.Scene().TimeSinceStart() * 1000.0) / 1000.0;
  return j.dump();
}

}  // namespace app
