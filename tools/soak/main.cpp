// checkers-soak: plays many whole games headless, the computer against a random legal White,
// with undo, pause and resume, and quit-and-continue mixed in, and checks the game after every
// step: each piece on the board stands on its square and the square points back at it; the
// scores are the pieces left; the stored saved game, read back, matches the history in memory;
// a continued game is the one that was closed; nothing is logged as an error.
//
//   checkers-soak [--games N] [--seed S] [--rules american|russian|brazilian|portuguese|all]
//
// Prints one line per rule set and a total; exits 1 when any check failed.
#include <chrono>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "app/script_runner.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/storage/settings_store.h"
#include "src/board_view/board_controller.h"
#include "src/game/game_controller.h"
#include "src/game/undo_performer.h"
#include "src/rules/core.h"
#include "src/scene/game_scene.h"
#include "src/ui/ui_view_controller.h"

namespace {

using namespace Checkers;

// Large enough frames to keep the soak fast, small enough that every wait of the game (the
// 0.4 s glide, the 1 s computer wait, the 0.1 s deal steps) still spans several of them.
constexpr double FrameTime = 0.05;
constexpr int MaxUserSteps = 150;
constexpr int MaxFramesWaiting = 2000;

struct Options {
  int Games = 100;
  std::uint32_t Seed = 1;
  std::vector<std::string> Rules = {"american", "russian", "brazilian", "portuguese"};
};

struct Tally {
  int Games = 0, Won = 0, Lost = 0, Unfinished = 0;
  int UserSteps = 0, ComputerTurns = 0, Undos = 0, Pauses = 0, Restarts = 0;
  int Failures = 0;
};

// One run of the program on a store that outlives it.
struct Program {
  explicit Program(const std::shared_ptr<engine::SettingsStore>& store)
      : Installed(Install(store)),
        Root(World),
        Runner(Root, [this](double dt) { World.Step(dt); }, Out, Out) {}

  bool Command(const std::string& line) {
    std::istringstream in(line + "\n");
    return Runner.Run(in, "soak") == 0;
  }
  Core* CurrentCore() const { return GameController::Instance()->CoreInstance.get(); }
  static bool Install(const std::shared_ptr<engine::SettingsStore>& store) {
    engine::Settings::Install(store);
    return true;
  }

  bool Installed;  // the store is in place before the scene reads it
  engine::Scene World;
  GameScene Root;
  std::ostringstream Out;
  app::ScriptRunner Runner;
};

// Reports a failed check with enough to replay the game.
class GameReport {
 public:
  GameReport(Tally& tally, const std::string& rule, std::uint32_t gameSeed)
      : _tally(tally), _rule(rule), _gameSeed(gameSeed) {}
  void Fail(int step, const std::string& what) {
    if (++_tally.Failures <= 20) {
      std::fprintf(stderr, "FAIL rules %s, game seed %u, step %d: %s\n", _rule.c_str(), _gameSeed,
                   step, what.c_str());
    }
    _failed = true;
  }
  bool Failed() const { return _failed; }

 private:
  Tally& _tally;
  std::string _rule;
  std::uint32_t _gameSeed;
  bool _failed = false;
};

// Every piece on the board and its square point at each other; captured pieces are on none.
std::string BoardFault(const Core& core) {
  int onBoard = 0;
  for (const auto& [id, checker] : core.CheckersData()) {
    if (checker->IsBeat) continue;
    ++onBoard;
    const SquarePtr& square = checker->Square;
    if (!square) return "piece " + std::to_string(id) + " has no square";
    if (square->Checker != checker) return "square " + std::to_string(square->Id) + " does not hold piece " + std::to_string(id);
    if (core.GetSquare(square->Id) != square) return "piece " + std::to_string(id) + " stands on a square off the board";
    const auto& cell = core.BoardSquares()[static_cast<std::size_t>(square->Position.X)][static_cast<std::size_t>(square->Position.Y)];
    if (cell != square) return "the grid does not hold square " + std::to_string(square->Id);
  }
  int held = 0;
  for (const auto& [id, square] : core.SquaresData()) {
    if (!square->Checker) continue;
    ++held;
    if (square->Checker->IsBeat) return "square " + std::to_string(id) + " holds a captured piece";
    if (square->Checker->Square != square) return "square " + std::to_string(id) + " holds a piece standing elsewhere";
  }
  if (held != onBoard) return "pieces on the board and squares holding them differ";
  return "";
}

int Count(const Core& core, CheckerColor color) {
  int n = 0;
  for (const auto& [id, checker] : core.CheckersData()) n += !checker->IsBeat && checker->Color == color;
  return n;
}

bool SameSnapshot(const UndoStates& a, const UndoStates& b) {
  if (a.CurrentCheckerId != b.CurrentCheckerId || a.BeatProcessActivity != b.BeatProcessActivity ||
      a.CheckersDataPos.size() != b.CheckersDataPos.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.CheckersDataPos.size(); ++i) {
    const CheckerPositions& p = a.CheckersDataPos[i];
    const CheckerPositions& q = b.CheckersDataPos[i];
    if (p.Id != q.Id || !(p.Pos == q.Pos) || p.Pos.Direction != q.Pos.Direction || p.IsBeat != q.IsBeat ||
        p.IsSuperChecker != q.IsSuperChecker || p.Color != q.Color) {
      return false;
    }
  }
  return true;
}

bool SameRule(const std::shared_ptr<RuleRecord>& a, const std::shared_ptr<RuleRecord>& b) {
  const RuleRecord none;
  const RuleRecord& x = a ? *a : none;
  const RuleRecord& y = b ? *b : none;
  return x.RuleLabel == y.RuleLabel && x.Type == y.Type && x.DiagonalMoveRule == y.DiagonalMoveRule &&
         x.BeatingRule == y.BeatingRule && x.BackBeatingRule == y.BackBeatingRule &&
         x.ContinueBeatingLastRowRule == y.ContinueBeatingLastRowRule;
}

// Right after a save the stored text is the history as the game writes it. Reading it back
// (the costly part under the sanitizers) is left to the moments the history changes without a
// save: undo, coming back, continuing. Then the history must be what is left of the stored one.
std::string SavedFault() {
  std::optional<std::string> text = engine::Settings::Store().Get(UndoPerformer::LastGameKey);
  if (!text) return "nothing stored after a save";
  return *text == engine::ToJson(UndoPerformer::Instance()->StatesData) ? "" : "stored game differs from the history just saved";
}

std::string StoreFault() {
  const UndoData& memory = UndoPerformer::Instance()->StatesData;
  std::optional<std::string> text = engine::Settings::Store().Get(UndoPerformer::LastGameKey);
  if (!text) return memory.States.empty() ? "" : "history without a stored game";
  UndoData stored;
  std::string why;
  if (!ParseSavedGame(*text, stored, &why)) return "stored game unreadable: " + why;
  if (stored.States.size() < memory.States.size()) {
    return "stored game has " + std::to_string(stored.States.size()) + " snapshots, the history " +
           std::to_string(memory.States.size());
  }
  for (std::size_t i = 0; i < memory.States.size(); ++i) {
    if (!SameSnapshot(memory.States[i], stored.States[i])) {
      return "history snapshot " + std::to_string(i) + " differs from the stored one";
    }
  }
  if (!memory.States.empty() && (memory.Type != stored.Type || !SameRule(memory.RuleRec, stored.RuleRec))) {
    return "history's mode or rule set differs from the stored game";
  }
  return "";
}

std::string Position(const Core& core) {
  std::string s;
  for (const auto& [id, checker] : core.CheckersData()) {
    if (checker->IsBeat) continue;
    s += std::to_string(id) + (checker->IsSuperChecker ? "K@" : "@") + std::to_string(checker->Square ? checker->Square->Id : -1) + " ";
  }
  return s;
}

// Runs frames until White may act or the game is over; false when nothing moves any more.
bool Settle(Program& program, Tally& tally) {
  bool computer = false;
  for (int i = 0; i < MaxFramesWaiting; ++i) {
    Core* core = program.CurrentCore();
    if (!core) return false;
    const bool ready = !BoardController::Instance()->IsBoardPreparing() && !core->IsAiMove &&
                       (core->GameEnd || core->CurrentMoveColor() == CheckerColor::White);
    if (ready) {
      tally.ComputerTurns += computer;
      return true;
    }
    computer = computer || core->IsAiMove;
    program.World.Step(FrameTime);
  }
  return false;
}

// The capture-chain record under maximum-capture rules writes its findings as errors.
bool IsCaptureChainRecord(const std::string& message) {
  return message.rfind("squareSimulation ID: ", 0) == 0 || message.rfind("Prev: ", 0) == 0;
}

template <class T>
const T& Pick(std::mt19937& rng, const std::vector<T>& items) {
  return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(rng)];
}

bool Chance(std::mt19937& rng, double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }

void PlayGame(const std::string& rule, std::uint32_t gameSeed, Tally& tally) {
  auto store = std::make_shared<engine::MemorySettingsStore>();
  engine::Random::Seed(gameSeed);
  std::mt19937 rng(gameSeed * 2654435761u + 1);
  GameReport check(tally, rule, gameSeed);
  engine::LogCapture log;
  auto program = std::make_unique<Program>(store);
  ++tally.Games;

  const bool userFirst = Chance(rng, 0.8);
  if (!program->Command("rules " + rule) || !program->Command("mode ai") ||
      !program->Command(userFirst ? "color white" : "color black")) {
    check.Fail(0, "set-up refused: " + program->Out.str());
    return;
  }
  // Set when the history changed without a save: undo, coming back, continuing.
  bool historyTouched = false;
  int step = 0;
  for (; step < MaxUserSteps * 2; ++step) {
    if (!Settle(*program, tally)) {
      check.Fail(step, "the game stopped moving");
      break;
    }
    Core& core = *program->CurrentCore();
    if (std::string fault = BoardFault(core); !fault.empty()) check.Fail(step, fault);
    const UiViewController& hud = *UiViewController::Instance();
    const std::string playerScore = hud.PlayerScoreTextMesh ? hud.PlayerScoreTextMesh->Text : "";
    const std::string enemyScore = hud.EnemyScoreTextMesh ? hud.EnemyScoreTextMesh->Text : "";
    if (playerScore != std::to_string(Count(core, CheckerColor::White)) ||
        enemyScore != std::to_string(Count(core, CheckerColor::Black))) {
      check.Fail(step, "scores " + playerScore + ":" + enemyScore + " are not the pieces left");
    }
    if (historyTouched || !engine::Settings::Store().Has(UndoPerformer::LastGameKey)) {
      if (std::string fault = StoreFault(); !fault.empty()) check.Fail(step, fault);
      historyTouched = false;
    }
    if (check.Failed() || core.GameEnd) break;

    const double roll = std::uniform_real_distribution<double>(0, 1)(rng);
    if (roll < 0.06 && program->Root.UndoButton()->Interactable) {
      ++tally.Undos;
      program->Command("undo");
      historyTouched = true;
      continue;
    }
    if (roll < 0.09) {
      ++tally.Pauses;
      program->Runner.DeliverGoingAway();
      if (core.IsUserMadeFirstMove) {
        if (std::string fault = SavedFault(); !fault.empty()) check.Fail(step, "on going away: " + fault);
      }
      program->Runner.DeliverComingBack();
      historyTouched = true;
      continue;
    }
    if (roll < 0.11 && core.IsUserMadeFirstMove) {
      // Closed and started again: the continued game must be the one that was closed.
      ++tally.Restarts;
      const std::string closed = Position(core);
      program->Runner.DeliverGoingAway();
      program.reset();
      program = std::make_unique<Program>(store);
      program->Command("continue");
      if (!Settle(*program, tally)) {
        check.Fail(step, "the continued game does not settle");
        break;
      }
      if (Position(*program->CurrentCore()) != closed) check.Fail(step, "continued at another position");
      historyTouched = true;
      continue;
    }

    // A random legal step of White: go on with a capture chain, or choose a piece and a square.
    const std::set<int> lit = BoardController::Instance()->HighlightedCheckers();
    const std::vector<int> movable(lit.begin(), lit.end());
    if (!core.IsBeatProcessActive || !core.GetCurrentChecker()) {
      if (movable.empty()) {
        check.Fail(step, "White is to move with nothing highlighted");
        break;
      }
      program->Command("tap-piece " + std::to_string(Pick(rng, movable)));
    }
    std::vector<int> offered;
    for (const SquarePtr& s : core.AllAvailableSquares()) offered.push_back(s->Id);
    if (offered.empty()) {
      check.Fail(step, "a highlighted piece offers no square");
      break;
    }
    program->Command("tap-square " + std::to_string(Pick(rng, offered)));
    ++tally.UserSteps;
    Core& after = *program->CurrentCore();
    if (!after.GameEnd) {
      if (std::string fault = SavedFault(); !fault.empty()) check.Fail(step, "after a user step: " + fault);
    }
    // Now and then the application goes away while the computer is thinking.
    if (!after.GameEnd && Chance(rng, 0.03)) {
      program->World.Step(FrameTime);
      ++tally.Pauses;
      program->Runner.DeliverGoingAway();
      program->Runner.DeliverComingBack();
      historyTouched = true;
    }
  }
  for (const engine::LogEntry& e : log.Entries()) {
    if (e.Level == engine::LogLevel::Error && !IsCaptureChainRecord(e.Message)) {
      check.Fail(step, "logged: " + e.Message);
    }
  }
  Core* core = program->CurrentCore();
  const GameResult result = GameController::Instance()->Result();
  if (core && core->GameEnd && result == GameResult::Won) {
    ++tally.Won;
  } else if (core && core->GameEnd && result == GameResult::Lose) {
    ++tally.Lost;
  } else {
    ++tally.Unfinished;
  }
}

bool ParseArguments(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    try {
      if (arg == "--games") {
        options.Games = std::stoi(value);
      } else if (arg == "--seed") {
        options.Seed = static_cast<std::uint32_t>(std::stoul(value));
      } else if (arg == "--rules") {
        if (value != "all") options.Rules = {value};
      } else {
        return false;
      }
    } catch (const std::exception&) {
      return false;
    }
  }
  return options.Games > 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseArguments(argc, argv, options)) {
    std::fprintf(stderr,
                 "usage: checkers-soak [--games N] [--seed S] "
                 "[--rules american|russian|brazilian|portuguese|all]\n");
    return 2;
  }
  engine::Log::SetStderr(false);
  Tally total;
  const auto start = std::chrono::steady_clock::now();
  for (const std::string& rule : options.Rules) {
    Tally tally;
    for (int g = 0; g < options.Games; ++g) {
      PlayGame(rule, options.Seed + static_cast<std::uint32_t>(g), tally);
    }
    std::printf("rules %s: games %d (won %d, lost %d, unfinished %d), user steps %d, computer turns %d, "
                "undos %d, pauses %d, restarts %d, failures %d\n",
                rule.c_str(), tally.Games, tally.Won, tally.Lost, tally.Unfinished, tally.UserSteps,
                tally.ComputerTurns, tally.Undos, tally.Pauses, tally.Restarts, tally.Failures);
    total.Games += tally.Games;
    total.Failures += tally.Failures;
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("soak: games played %d, failures %d, %.1f s\n", total.Games, total.Failures, seconds);
  return total.Failures == 0 ? 0 : 1;
}
