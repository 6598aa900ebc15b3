#include "tools/soak/soak_game.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <vector>

#include "app/script_runner.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/text.h"
#include "engine/storage/settings_store.h"
#include "src/board_view/board_controller.h"
#include "src/game/game_controller.h"
#include "src/game/game_rules_controller.h"
#include "src/game/undo_performer.h"
#include "src/puzzles/puzzle_controller.h"
#include "src/rules/core.h"
#include "src/scene/game_scene.h"
#include "src/scene/ui_scene.h"
#include "src/ui/ui_view_controller.h"
#include "tools/soak/game_checks.h"
#include "tools/soak/reference_rules.h"

namespace soak {
namespace {

using Checkers::CheckersRuleOptions;
using Checkers::CheckersRuleType;
using Checkers::Core;
using Checkers::GameController;
using Checkers::UndoPerformer;
using Checkers::UserColor;

// Large enough frames to keep the soak fast, small enough that every wait of the game (the
// 0.4 s glide, the 1 s computer wait, the 0.1 s deal steps) still spans several of them.
constexpr double FrameTime = 0.05;
constexpr int MaxDecisions = 200;
constexpr int MaxFramesWaiting = 4000;
// Long enough for any animation to have come to rest (a capture's rise and drop take 1.2 s).
constexpr double RestTime = 1.5;

struct SwitchInfo {
  const char* Name;
  bool Default;
  const char* What;
};

const SwitchInfo SwitchTable[] = {
    {"longest-capture", true,
     "under RequiredBeatMaximum only the chains that take the most pieces are legal"},
    {"end-for-side-to-move", true, "the no-move end is decided for the side to move only"},
    {"nothing-after-end", true, "once the game has ended nothing is offered or carried out"},
    {"undo-in-chain", true, "undo in the middle of the user's capture chain"},
    {"uncrowned-restore", true,
     "undo, pause and continue restore a man left uncrowned on its last row by a chain"},
    {"rules-menu", true, "the rules menu is stepped during a game, which goes on by its own rules"},
    {"lit-longest", true,
     "under RequiredBeatMaximum only the pieces whose chains take the most are lit"},
    {"illegal-calls", true, "the rules engine is asked to carry out steps that are not legal"},
    {"computer-turn-undo", true, "undo pressed during the computer's turn"},
    {"undo-disabled-in-computer-turn", true,
     "the undo button shows disabled for the whole of the computer's turn"},
    {"computer-turn-pause", true, "pause and resume during the computer's turn"},
    {"computer-turn-quit", true, "quit and continue during the computer's turn"},
    {"two-players", true, "two-player games, both sides tapped in turn"},
    {"lit-after-end", true, "nothing is lit as movable once a game has ended"},
    {"puzzles", true, "puzzle games, their move count checked"},
    {"user-colour", true, "a continued game keeps the user's colour"},
    {"views", true,
     "every piece's view rests shown on its square after deals, undo and Play again"},
    {"menu-new-game", true, "a new game from the in-game menu while the menu's fade wave runs"},
    {"play-again", true, "Play again right after the final capture"},
};

// One run of the program on a store that outlives it.
struct Program {
  explicit Program(const std::shared_ptr<engine::SettingsStore>& store)
      : Installed(Install(store)),
        Root(World),
        Runner(
            Root, [this](double dt) { World.Step(dt); }, Out, Out) {}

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
  Checkers::GameScene Root;
  std::ostringstream Out;
  app::ScriptRunner Runner;
};

class SoakGame {
 public:
  SoakGame(GameSetup& setup, const Switches& switches, Tally& tally)
      : _setup(setup),
        _switches(switches),
        _tally(tally),
        _store(std::make_shared<engine::MemorySettingsStore>()),
        _rng(setup.Seed * 2654435761u + 1) {}

  void Play() {
    engine::Random::Seed(_setup.Seed);
    _program = std::make_unique<Program>(_store);
    if (!SetUp()) return;
    bool replayed = false;
    for (_step = 0; _step < MaxDecisions && !_failed; ++_step) {
      if (!RunUntilUserMayAct()) break;
      if (!CheckDecisionPoint()) break;
      Core& core = *_program->CurrentCore();
      if (core.GameEnd) {
        CountResult();
        if (_switches.On("nothing-after-end") && !NothingAfterEnd()) break;
        if (_switches.On("play-again") && !replayed && Chance(0.5)) {
          replayed = true;
          if (!PlayAgain()) break;
          continue;
        }
        _counted = true;
        break;
      }
      // Chains are rare, so the moments inside them are taken more often.
      const double roll = _model.ChainSquare >= 0 ? Uniform() * 0.25 : Uniform();
      const bool restorable = _switches.On("uncrowned-restore") || !HasUncrownedOnLastRow(_model);
      if (roll < 0.05 && !_twoPlayers &&
          (_model.ChainSquare < 0 || _switches.On("undo-in-chain")) &&
          (_history.empty() || _switches.On("uncrowned-restore") ||
           !HasUncrownedOnLastRow(_history.back().Before))) {
        UndoOnUserTurn();
      } else if (roll < 0.08 && restorable) {
        PauseAndResume(Where("during the user's turn"));
      } else if (roll < 0.10 && restorable && !_twoPlayers) {
        QuitAndContinue(Where("during the user's turn"), false);
      } else if (roll < 0.13 && _switches.On("illegal-calls")) {
        IllegalCall();
      } else if (roll < 0.14 && _switches.On("rules-menu")) {
        StepRulesMenu();
      } else if (roll < 0.15 && _switches.On("menu-new-game") && !_puzzle && !_twoPlayers) {
        if (!NewGameFromMenu()) break;
      } else {
        UserStep();
      }
    }
    for (const engine::LogEntry& e : _log.Entries()) {
      if (e.Level == engine::LogLevel::Error && !IsCaptureChainRecord(e.Message))
        Fail("the log", "logged: " + e.Message);
    }
    if (!_counted) ++_tally.Unfinished;
  }

 private:
  struct Saved {
    Position Before;
    int Passed = 0;
  };

  // --- set-up ----------------------------------------------------------------------------
  bool SetUp() {
    ++_tally.Games;
    Checkers::GameRulesController* rules = Checkers::GameRulesController::Instance();
    if (_setup.Rules == "custom") {
      _customOptions = RandomCustomOptions();
      rules->UpdateRulesParameters(_customOptions);
      rules->GetRule();
    } else if (!_program->Command("rules " + _setup.Rules)) {
      return Fail("set-up", "rule set refused: " + _program->Out.str());
    }
    Checkers::PuzzleController* puzzles = Checkers::PuzzleController::Instance();
    const int puzzleCount = static_cast<int>(puzzles->Data.Puzzles.size());
    _puzzle = _switches.On("puzzles") && puzzleCount > 0 && Chance(0.25);
    _twoPlayers = !_puzzle && _switches.On("two-players") && Chance(0.2);
    bool started = false;
    if (_puzzle) {
      // Every puzzle open, as after winning them all.
      for (const Checkers::PuzzleFormat& format : puzzles->Data.Puzzles) {
        puzzles->UpdatePuzzleResultById(format.PuzzleId, Checkers::PuzzleStatus::Available);
      }
      const int n = std::uniform_int_distribution<int>(1, puzzleCount)(_rng);
      _puzzleRules = Checkers::PuzzleRules(puzzles->Data.Puzzles[static_cast<std::size_t>(n - 1)]);
      started = _program->Command("puzzle " + std::to_string(n));
      Count("puzzle games");
    } else {
      // Through the menus, as a player starts a game.
      started =
          _program->Command(_twoPlayers ? "click TwoPlayersButton" : "click PlayComputerButton") &&
          _program->Command(Chance(0.8) ? "click WhiteToggle" : "click BlackToggle");
      if (_twoPlayers) Count("two-player games");
    }
    if (!started || !_program->CurrentCore())
      return Fail("set-up", "no game started: " + _program->Out.str());
    const Core& core = *_program->CurrentCore();
    if (!core.GameRule) return Fail("set-up", "the game has no rule set");
    // A puzzle plays by its own rule set, whatever the menu chose.
    if (_puzzle && !engine::EqualsIgnoreCase(core.GameRule->Label, _puzzleRules)) {
      return Fail("set-up", "the puzzle's rule set " + _puzzleRules + " is not the game's " +
                                core.GameRule->Label);
    }
    if (!_puzzle && _setup.Rules == "custom" &&
        (core.GameRule->Type != CheckersRuleType::Custom ||
         !SameOptions(core.GameRule->Options, _customOptions))) {
      return Fail("set-up", "the custom options " + OptionsName(_customOptions) +
                                " are not the game's " + OptionsName(core.GameRule->Options));
    }
    _model = FromCore(core);
    return CheckStart("the start of the game");
  }

  // A custom combination of the four options that no listed rule set has.
  CheckersRuleOptions RandomCustomOptions() {
    const Checkers::GameRulesController* rules = Checkers::GameRulesController::Instance();
    for (;;) {
      CheckersRuleOptions o;
      o.DiagonalMoveRule =
          static_cast<Checkers::DiagonalMoves>(std::uniform_int_distribution<int>(0, 2)(_rng));
      o.BeatingRule =
          static_cast<Checkers::Beating>(std::uniform_int_distribution<int>(0, 2)(_rng));
      o.BackBeatingRule = static_cast<Checkers::SimpleCheckersBackBeating>(
          std::uniform_int_distribution<int>(0, 1)(_rng));
      o.ContinueBeatingLastRowRule = static_cast<Checkers::ContinueBeatAfterLastRowAchieve>(
          std::uniform_int_distribution<int>(0, 2)(_rng));
      const bool listed =
          rules->RulesContainer &&
          std::any_of(rules->RulesContainer->Rules.begin(), rules->RulesContainer->Rules.end(),
                      [&](const Checkers::CheckersRulePtr& r) {
                        const CheckersRuleOptions& l = r->Options;
                        return l.DiagonalMoveRule == o.DiagonalMoveRule &&
                               l.BeatingRule == o.BeatingRule &&
                               l.BackBeatingRule == o.BackBeatingRule &&
                               l.ContinueBeatingLastRowRule == o.ContinueBeatingLastRowRule;
                      });
      if (!listed) {
        if (rules->RulesContainer && rules->RulesContainer->CustomRule) {
          o.IsReverseBoard = rules->RulesContainer->CustomRule->Options.IsReverseBoard;
        }
        return o;
      }
    }
  }

  // A new game stands as the rules lay it out, with its pieces on squares of one colour.
  bool CheckStart(const std::string& at) {
    const Core& core = *_program->CurrentCore();
    if (!core.GameRule) return Fail(at, "the game has no rule set");
    _ruleOptions = core.GameRule->Options;
    _ruleType = core.GameRule->Type;
    _rules = RuleOptions::From(_ruleOptions, _switches.On("longest-capture"));
    _history.clear();
    _passed = core.PassedMoves;
    _undoPending = false;
    if (_puzzle) {
      if (_passed != 0)
        return Fail(at, "a new puzzle starts with the move count " + std::to_string(_passed));
    } else {
      int white = 0, black = 0;
      for (int square = 0; square < 64; ++square) {
        const Piece& piece = _model.Squares[static_cast<std::size_t>(square)];
        if (piece.Id == 0) continue;
        const bool home = piece.Id == square + 1 && !piece.King &&
                          (piece.Color == CheckerColor::White ? square / 8 <= 2 : square / 8 >= 5);
        if (!home) return Fail(at, "not the start position: " + Describe(_model));
        (piece.Color == CheckerColor::White ? white : black) += 1;
      }
      const CheckerColor first = GameController::Instance()->CurrentUserColor == UserColor::White
                                     ? CheckerColor::White
                                     : CheckerColor::Black;
      if (white != 12 || black != 12 || _model.ToMove != first || _model.ChainSquare >= 0) {
        return Fail(at, "not the start position: " + Describe(_model));
      }
    }
    _playSquareColor.reset();
    for (const auto& [id, checker] : core.CheckersData()) {
      if (checker->IsBeat || !checker->Square) continue;
      if (!_playSquareColor) _playSquareColor = checker->Square->Color;
      if (checker->Square->Color != *_playSquareColor)
        return Fail(at, "pieces stand on squares of both colours");
    }
    return true;
  }

  // --- running the game --------------------------------------------------------------------
  // Frames until White may act or the game is over, with the computer's turn interrupted now
  // and then; every frame is checked.
  bool RunUntilUserMayAct() {
    for (int i = 0; i < MaxFramesWaiting && !_failed; ++i) {
      Core* core = _program->CurrentCore();
      if (!core) return Fail("waiting", "no game");
      const bool preparing = Checkers::BoardController::Instance()->IsBoardPreparing();
      // The second person's taps are taken once the routine that waits for them runs.
      const bool secondPlayerWaits =
          _twoPlayers && core->IsAiMove && core->CurrentMoveColor() == CheckerColor::Black;
      if (!preparing && (!core->IsAiMove || secondPlayerWaits) &&
          (core->GameEnd || core->CurrentMoveColor() == CheckerColor::White || secondPlayerWaits)) {
        if (_undoPending) return UndoAfterComputerTurn();
        return true;
      }
      if (!preparing && !core->GameEnd && core->CurrentMoveColor() == CheckerColor::Black &&
          !_twoPlayers && _switches.On("undo-disabled-in-computer-turn") &&
          _program->Root.UndoButton() && _program->Root.UndoButton()->Interactable) {
        return Fail("the computer's turn",
                    "the undo button is enabled while the computer is to move");
      }
      // Chains are rare, so the moments between their steps are taken more often.
      const double interrupt = _model.ChainSquare >= 0 ? 0.2 : 0.02;
      if (!preparing && !core->GameEnd && core->CurrentMoveColor() == CheckerColor::Black &&
          !_twoPlayers && Chance(interrupt)) {
        InterruptComputerTurn();
        if (_failed) return false;
        continue;
      }
      _program->World.Step(FrameTime);
      if (!Observe("a frame of the computer's turn")) return false;
    }
    return _failed ? false : Fail("waiting", "the game stopped moving");
  }

  void InterruptComputerTurn() {
    if (!_switches.On("uncrowned-restore") && HasUncrownedOnLastRow(_model)) return;
    const std::string where = _model.ChainSquare >= 0
                                  ? "between the steps of the computer's capture chain"
                                  : "before the computer's first step";
    const double roll = Uniform();
    if (roll < 0.34) {
      if (_switches.On("computer-turn-undo")) UndoOnComputerTurn(where);
    } else if (roll < 0.67) {
      if (_switches.On("computer-turn-pause")) PauseAndResume(where);
    } else if (_switches.On("computer-turn-quit")) {
      QuitAndContinue(where, true);
    }
  }

  // Accepts the position the game shows when a legal step (or a pending undo) leads to it.
  bool Observe(const std::string& at) {
    Core* core = _program->CurrentCore();
    if (!core) return Fail(at, "no game");
    if (std::string fault = BoardFault(*core); !fault.empty()) return Fail(at, fault);
    for (const auto& [id, checker] : core->CheckersData()) {
      if (!checker->IsBeat && checker->Square && _playSquareColor &&
          checker->Square->Color != *_playSquareColor) {
        return Fail(at, "piece " + std::to_string(id) + " stands on a square of the other colour");
      }
    }
    const Position now = FromCore(*core);
    const bool ended = core->GameEnd;
    if (!Matches(now, _model, ended)) {
      if (_undoPending && !_history.empty() && Matches(now, _history.back().Before, ended)) {
        TakeBack();
        _undoPending = false;
        Count("undos carried out at the end of the computer's turn");
      } else if (std::optional<Step> step = StepBetween(_model, now, ended)) {
        const bool user = _model.ToMove == CheckerColor::White;
        _model = After(_model, _rules, *step);
        Count(user ? "user steps" : "computer steps");
      } else {
        return Fail(at, "the position changed without a legal step: from " + Describe(_model) +
                            " to " + Describe(now));
      }
    }
    if (ended) _model = now;
    return CheckEnd(at, *core) && CheckPassedMoves(at, *core);
  }

  std::optional<Step> StepBetween(const Position& from, const Position& to, bool ended) const {
    for (const Step& step : LegalSteps(from, _rules)) {
      if (Matches(After(from, _rules, step), to, ended)) return step;
    }
    return std::nullopt;
  }

  bool CheckEnd(const std::string& at, const Core& core) {
    const Outcome outcome = GameOutcome(_model, _rules);
    const Checkers::GameResult result = GameController::Instance()->Result();
    if (!core.GameEnd) {
      if (outcome == Outcome::None) return true;
      return Fail(at, std::string("the game goes on although ") +
                          (outcome == Outcome::WhiteWins ? "White" : "Black") +
                          " has won: " + Describe(_model));
    }
    if (result == Checkers::GameResult::Draw) {
      // Repetition and the long run without progress are the game record's to judge.
      Count("draws");
      return true;
    }
    if (outcome == Outcome::None) {
      if (!_switches.On("end-for-side-to-move") && IsWaitingSideBlocked(_model, _rules)) {
        Count("games ended early by a blocked side not to move (tolerated)");
        return true;
      }
      return Fail(at,
                  "the game ended although the side to move has a legal step: " + Describe(_model));
    }
    const Checkers::GameResult expected =
        outcome == Outcome::WhiteWins ? Checkers::GameResult::Won : Checkers::GameResult::Lose;
    if (result != expected)
      return Fail(at, "the game ended with the wrong result: " + Describe(_model));
    return true;
  }

  bool CheckPassedMoves(const std::string& at, const Core& core) {
    if (!_puzzle || core.PassedMoves == _passed) return true;
    return Fail(at, "the puzzle's move count is " + std::to_string(core.PassedMoves) +
                        ", the user has made " + std::to_string(_passed) + " steps that stand");
  }

  // White may act: the offered squares, the lit pieces, the saved game and the views agree.
  bool CheckDecisionPoint() {
    _undoPending = false;
    if (!Observe("the user's turn")) return false;
    Core& core = *_program->CurrentCore();
    if (!core.GameRule || core.GameRule->Type != _ruleType ||
        !SameOptions(core.GameRule->Options, _ruleOptions)) {
      return Fail("the user's turn",
                  "the game started under " + OptionsName(_ruleOptions) + " is played under " +
                      (core.GameRule ? OptionsName(core.GameRule->Options) : "none"));
    }
    const Checkers::UiViewController& hud = *Checkers::UiViewController::Instance();
    if (hud.RuleLabel && hud.RuleLabel->Value != "Rule: " + core.GameRule->Label) {
      return Fail("the user's turn", "the HUD says '" + hud.RuleLabel->Value + "' in a game of " +
                                         core.GameRule->Label);
    }
    const std::string playerScore = hud.PlayerScoreTextMesh ? hud.PlayerScoreTextMesh->Text : "";
    const std::string enemyScore = hud.EnemyScoreTextMesh ? hud.EnemyScoreTextMesh->Text : "";
    if (playerScore != std::to_string(PiecesLeft(core, CheckerColor::White)) ||
        enemyScore != std::to_string(PiecesLeft(core, CheckerColor::Black))) {
      return Fail("the user's turn",
                  "scores " + playerScore + ":" + enemyScore + " are not the pieces left");
    }
    if (_historyTouched || !engine::Settings::Store().Has(UndoPerformer::LastGameKey)) {
      if (std::string fault = StoreFault(); !fault.empty()) return Fail("the user's turn", fault);
      _historyTouched = false;
    }
    if (core.GameEnd) {
      if (_switches.On("nothing-after-end") && !core.AllAvailableSquares().empty()) {
        return Fail("the end of the game", "squares are still offered: " + Names(Offered(core)));
      }
      if (_switches.On("lit-after-end") &&
          !Checkers::BoardController::Instance()->HighlightedCheckers().empty()) {
        return Fail("the end of the game", "pieces are still lit as movable");
      }
    } else if (!CheckOffered("the user's turn", core)) {
      return false;
    } else if (_model.ChainSquare < 0 && !CheckLitPieces()) {
      return false;
    }
    if (_switches.On("views") && (_checkViewsNext || Chance(0.03))) {
      _checkViewsNext = false;
      return CheckViews();
    }
    return true;
  }

  static std::vector<int> Offered(const Core& core) {
    std::vector<int> squares;
    for (const Checkers::SquarePtr& s : core.AllAvailableSquares()) {
      if (std::find(squares.begin(), squares.end(), s->Id) == squares.end())
        squares.push_back(s->Id);
    }
    std::sort(squares.begin(), squares.end());
    return squares;
  }

  // The squares offered now are exactly where the chosen piece (or the chain's) may go.
  bool CheckOffered(const std::string& at, const Core& core) {
    const std::vector<int> offered = Offered(core);
    int from = _model.ChainSquare;
    // A piece left chosen with nothing offered can do nothing.
    if (from < 0 && offered.empty()) return true;
    if (from < 0) {
      const Checkers::CheckerPtr chosen = core.GetCurrentChecker();
      if (!chosen || chosen->IsBeat || !chosen->Square) {
        return offered.empty()
                   ? true
                   : Fail(at, "squares offered with no piece chosen: " + Names(offered));
      }
      from = chosen->Square->Id;
    }
    const std::vector<int> legal = LegalTargets(_model, _rules, from);
    if (offered == legal) return true;
    return Fail(at, "offered " + Names(offered) + " to the piece on " + SquareName(from) +
                        ", the legal squares are " + Names(legal) + " in " + Describe(_model));
  }

  bool CheckLitPieces() {
    const std::set<int> lit = Checkers::BoardController::Instance()->HighlightedCheckers();
    std::set<int> movable;
    for (const Step& step : LegalSteps(_model, _rules))
      movable.insert(_model.Squares[static_cast<std::size_t>(step.From)].Id);
    if (lit == movable) return true;
    if (_rules.LongestCapture && !_switches.On("lit-longest")) {
      // Lit: every piece that can capture at all.
      RuleOptions anyCapture = _rules;
      anyCapture.LongestCapture = false;
      std::set<int> capturing;
      for (const Step& step : LegalSteps(_model, anyCapture)) {
        capturing.insert(_model.Squares[static_cast<std::size_t>(step.From)].Id);
      }
      if (lit == capturing) return true;
    }
    auto list = [](const std::set<int>& ids) {
      std::string s;
      for (int id : ids) s += " #" + std::to_string(id);
      return "{" + s + " }";
    };
    return Fail("the user's turn", "lit as movable" + list(lit) + ", the pieces with a legal step" +
                                       list(movable) + " in " + Describe(_model));
  }

  // Every piece on the board is shown on its square once nothing moves any more.
  bool CheckViews() {
    WaitFrames(RestTime);
    if (!Observe("the pieces at rest")) return false;
    const Core& core = *_program->CurrentCore();
    const Checkers::BoardController& board = *Checkers::BoardController::Instance();
    for (const auto& [id, checker] : core.CheckersData()) {
      if (checker->IsBeat || !checker->Square) continue;
      Checkers::CheckerVisual* view = board.ViewOfChecker(id);
      if (!view || view->Id != id)
        return Fail("the pieces at rest", "piece " + std::to_string(id) + " has no view");
      const glm::vec3 at = view->GetTransform().LocalPosition;
      const glm::vec3 rest = board.CheckerScreenPosition(checker->Square->Position);
      const bool placed = glm::distance(at, rest) < 1e-3f;
      const bool shown = view->CheckerRenderer && view->CheckerRenderer->Enabled() &&
                         view->CheckerRenderer->Material &&
                         view->CheckerRenderer->Material->Color.a > 0.99f;
      const bool tappable = view->CheckerCollider && view->CheckerCollider->Enabled();
      if (!placed || !shown || !tappable) {
        return Fail("the pieces at rest", "the view of piece " + std::to_string(id) + " on " +
                                              SquareName(checker->Square->Id) + " is " +
                                              (!placed  ? "off its square"
                                               : !shown ? "not shown"
                                                        : "not tappable"));
      }
    }
    Count("view checks");
    return true;
  }

  void WaitFrames(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += FrameTime) _program->World.Step(FrameTime);
  }

  // --- the user's actions --------------------------------------------------------------------
  void UserStep() {
    const std::vector<Step> legal = LegalSteps(_model, _rules);
    if (legal.empty()) {
      Fail("the user's turn", "White is to move without a legal step: " + Describe(_model));
      return;
    }
    const Step step = legal[std::uniform_int_distribution<std::size_t>(0, legal.size() - 1)(_rng)];
    const int pieceId = _model.Squares[static_cast<std::size_t>(step.From)].Id;
    if (_model.ChainSquare < 0) {
      _program->Command("tap-piece " + std::to_string(pieceId));
      if (!Observe("a tap on a piece") ||
          !CheckOffered("a tap on piece #" + std::to_string(pieceId), *_program->CurrentCore())) {
        return;
      }
    }
    const Position before = _model;
    _program->Command("tap-square " + std::to_string(step.To));
    Core& core = *_program->CurrentCore();
    const Position expected = After(before, _rules, step);
    const Position now = FromCore(core);
    if (!Matches(now, expected, core.GameEnd)) {
      Fail("a tap on " + SquareName(step.To), "the step " + SquareName(step.From) +
                                                  (step.Captured >= 0 ? "x" : "-") +
                                                  SquareName(step.To) + " led to " + Describe(now) +
                                                  ", the rules say " + Describe(expected));
      return;
    }
    if (!_twoPlayers) _history.push_back({before, _passed});
    if (_puzzle) ++_passed;
    _model = core.GameEnd ? now : expected;
    Count(step.Captured >= 0 ? "user captures" : "user plain steps");
    if (!core.GameEnd && !_twoPlayers) {
      if (std::string fault = SavedFault(); !fault.empty()) {
        Fail("after a user step", fault);
        return;
      }
    }
    Observe("after a user step");
  }

  void UndoOnUserTurn() {
    const bool enabled = _program->Root.UndoButton() && _program->Root.UndoButton()->Interactable;
    if (!enabled) return;
    const std::string at = Where("undo during the user's turn");
    if (_history.empty()) {
      Fail(at, "undo is enabled with no step of this game to take back");
      return;
    }
    _program->Command("undo");
    _historyTouched = true;
    Core& core = *_program->CurrentCore();
    const Position now = FromCore(core);
    if (!Matches(now, _history.back().Before, core.GameEnd)) {
      Fail(at,
           "undo restored " + Describe(now) + " instead of " + Describe(_history.back().Before));
      return;
    }
    TakeBack();
    Count(_model.ChainSquare >= 0 ? "undos into a capture chain" : "undos");
    Observe(at);
  }

  void TakeBack() {
    _model = _history.back().Before;
    _passed = _history.back().Passed;
    _history.pop_back();
  }

  // Undo is refused while the computer plays, or waits for the end of its turn.
  void UndoOnComputerTurn(const std::string& where) {
    _undoButtonWasEnabled =
        _program->Root.UndoButton() && _program->Root.UndoButton()->Interactable;
    _undoPending = true;
    _undoWhere = where;
    _program->Command("undo");
    _historyTouched = true;
    Count("undos pressed " + where);
    Observe("undo " + where);
  }

  bool UndoAfterComputerTurn() {
    _undoPending = false;
    if (_undoButtonWasEnabled && _switches.On("undo-disabled-in-computer-turn")) {
      return Fail("undo " + _undoWhere,
                  "the undo button was enabled but the computer's turn ended without the undo");
    }
    return true;
  }

  void PauseAndResume(const std::string& where) {
    Core& core = *_program->CurrentCore();
    const Position before = FromCore(core);
    const int passed = core.PassedMoves;
    const std::size_t states = UndoPerformer::Instance()->StatesData.States.size();
    _program->Runner.DeliverGoingAway();
    if (core.IsUserMadeFirstMove && !core.GameEnd && !_twoPlayers) {
      if (std::string fault = SavedFault(); !fault.empty()) {
        Fail("pause " + where, "on going away: " + fault);
        return;
      }
    }
    _program->Runner.DeliverComingBack();
    _historyTouched = true;
    Count("pauses " + where);
    Core& after = *_program->CurrentCore();
    const std::string at = "pause and resume " + where;
    if (!Matches(FromCore(after), before, after.GameEnd)) {
      Fail(at, "the game came back at " + Describe(FromCore(after)) + " instead of " +
                   Describe(before));
    } else if (after.PassedMoves != passed) {
      Fail(at, "the move count went from " + std::to_string(passed) + " to " +
                   std::to_string(after.PassedMoves));
    } else if (UndoPerformer::Instance()->StatesData.States.size() != states) {
      Fail(at, "the undo history went from " + std::to_string(states) + " to " +
                   std::to_string(UndoPerformer::Instance()->StatesData.States.size()) +
                   " snapshots");
    } else {
      Observe(at);
    }
  }

  // Closed and started again: the continued game is the one that was closed, or, closed while
  // the computer was to move, the position before the user's last step with the user to move
  // (a saved game does not record the side to move).
  void QuitAndContinue(const std::string& where, bool computerTurn) {
    const Core& core = *_program->CurrentCore();
    if (!core.IsUserMadeFirstMove || core.GameEnd) return;  // nothing is saved then
    if (computerTurn && _history.empty()) return;
    // Stepping the rules menu may have dropped the saved game until the next step.
    if (UndoPerformer::Instance()->StatesData.States.empty() &&
        !UndoPerformer::Instance()->IsHasGame())
      return;
    const Position closed = computerTurn ? _history.back().Before : FromCore(core);
    const int passed = computerTurn ? _history.back().Passed : core.PassedMoves;
    const UserColor colour = GameController::Instance()->CurrentUserColor;
    const Checkers::GameMode mode = GameController::Instance()->Mode;
    const Checkers::PuzzlePtr puzzle = Checkers::PuzzleController::Instance()->CurrentPuzzle;
    const int puzzleId = _puzzle && puzzle ? puzzle->PuzzleId : 0;
    _program->Runner.DeliverGoingAway();
    _program.reset();
    _program = std::make_unique<Program>(_store);
    const std::string at = "quit and continue " + where;
    Count("quits " + where);
    if (!_program->Command("click ContinueButton") || !_program->CurrentCore()) {
      Fail(at, "the saved game is not offered for continuing: " + _program->Out.str());
      return;
    }
    _historyTouched = true;
    _history.clear();
    const Core& continued = *_program->CurrentCore();
    const Position now = FromCore(continued);
    const Checkers::PuzzlePtr nowPuzzle = Checkers::PuzzleController::Instance()->CurrentPuzzle;
    if (now != closed) {
      Fail(at, "continued at " + Describe(now) + " instead of " + Describe(closed));
    } else if (!continued.GameRule || continued.GameRule->Type != _ruleType ||
               !SameOptions(continued.GameRule->Options, _ruleOptions)) {
      Fail(at, "continued under the rules " +
                   (continued.GameRule ? OptionsName(continued.GameRule->Options) : "none") +
                   " instead of " + OptionsName(_ruleOptions));
    } else if (GameController::Instance()->Mode != mode) {
      Fail(at, "continued in another mode");
    } else if (_puzzle &&
               (!nowPuzzle || nowPuzzle->PuzzleId != puzzleId || continued.PassedMoves != passed)) {
      Fail(at, "continued puzzle " + std::to_string(nowPuzzle ? nowPuzzle->PuzzleId : 0) +
                   " with the move count " + std::to_string(continued.PassedMoves) +
                   " instead of puzzle " + std::to_string(puzzleId) + " with " +
                   std::to_string(passed));
    } else if (_switches.On("user-colour") &&
               GameController::Instance()->CurrentUserColor != colour) {
      Fail(at, "continued with the user's colour changed");
    } else {
      _model = now;
      _passed = passed;
      Observe(at);
    }
  }

  // The rules menu changes the next game, never the one being played.
  void StepRulesMenu() {
    Checkers::GameRulesController* rules = Checkers::GameRulesController::Instance();
    const double roll = Uniform();
    if (roll < 0.4) {
      rules->SetNextRule();
    } else if (roll < 0.8) {
      rules->SetPrevRule();
    } else {
      rules->ChangeBackBeatAvailability();
    }
    Count("rules menu steps");
    // A change that drops the saved game drops the history with it.
    if (UndoPerformer::Instance()->StatesData.States.empty()) _history.clear();
    _historyTouched = true;
    Observe("a step of the rules menu");
  }

  // The rules engine carries out nothing that is not legal, whatever a caller passes.
  void IllegalCall() {
    Core& core = *_program->CurrentCore();
    const std::vector<Step> legal = LegalSteps(_model, _rules);
    const int id = std::uniform_int_distribution<int>(1, 64)(_rng);
    const int square = std::uniform_int_distribution<int>(0, 63)(_rng);
    const Checkers::CheckerPtr piece = core.GetChecker(id);
    const bool withId = Chance(0.7);
    const Checkers::CheckerPtr mover = withId ? piece : core.GetCurrentChecker();
    if (mover && !mover->IsBeat && mover->Square &&
        std::any_of(legal.begin(), legal.end(),
                    [&](const Step& s) { return s.From == mover->Square->Id && s.To == square; })) {
      return;
    }
    const Position before = FromCore(core);
    if (withId) {
      core.TryToMoveChecker(square, id);
    } else {
      core.TryToMoveChecker(square);
    }
    Count("illegal calls");
    const Position now = FromCore(*_program->CurrentCore());
    if (now != before) {
      Fail("an illegal call", std::string("moving ") +
                                  (mover ? "piece #" + std::to_string(mover->Id) : "no piece") +
                                  " to " + SquareName(square) + " changed " + Describe(before) +
                                  " to " + Describe(now));
    }
  }

  bool NothingAfterEnd() {
    Core& core = *_program->CurrentCore();
    const Position before = FromCore(core);
    for (int i = 0; i < 4; ++i) {
      const int id = std::uniform_int_distribution<int>(1, 64)(_rng);
      const int square = std::uniform_int_distribution<int>(0, 63)(_rng);
      _program->Command("tap-piece " + std::to_string(id));
      _program->Command("tap-square " + std::to_string(square));
      core.TryToMoveChecker(square, id);
    }
    if (!core.AllAvailableSquares().empty()) {
      return Fail("after the end", "squares are offered: " + Names(Offered(core)));
    }
    if (FromCore(core).Squares != before.Squares)
      return Fail("after the end", "a piece moved after the end of the game");
    return true;
  }

  // "Play again" within moments of the final capture, while its animations still run.
  bool PlayAgain() {
    WaitFrames(FrameTime * std::uniform_int_distribution<int>(0, 12)(_rng));
    CloseAd();
    if (!_program->Command("click WinReplayButton")) _program->Command("restart");
    Count("Play again right after the end");
    ++_tally.Games;
    if (!_program->CurrentCore()) return Fail("Play again", "no game started");
    _model = FromCore(*_program->CurrentCore());
    _checkViewsNext = true;
    return CheckStart("Play again");
  }

  // Menu, then "Play the computer" and a colour, within moments, as an impatient player would.
  bool NewGameFromMenu() {
    CloseAd();
    if (!_program->Command("click MenuButton")) {
      const std::string dump = _program->Runner.Dump();
      const std::size_t screens = dump.find("\"screens\"");
      return Fail("the in-game menu",
                  "the menu button cannot be clicked; on screen: " +
                      (screens == std::string::npos ? dump : dump.substr(screens)));
    }
    WaitFrames(FrameTime * std::uniform_int_distribution<int>(0, 8)(_rng));
    const bool white = Chance(0.8);
    if (!_program->Command("click PlayComputerButton") ||
        !_program->Command(white ? "click WhiteToggle" : "click BlackToggle")) {
      return Fail("the in-game menu", "no new game from the menu: " + _program->Out.str());
    }
    Count("new games from the menu during its fade wave");
    ++_tally.Games;
    ++_tally.Unfinished;  // the game left behind
    if (!_program->CurrentCore()) return Fail("the in-game menu", "no game started");
    _model = FromCore(*_program->CurrentCore());
    _checkViewsNext = true;
    return CheckStart("a new game from the menu");
  }

  // An interstitial on screen covers the controls until the player closes it.
  void CloseAd() {
    if (_program->Root.Ui() && _program->Root.Ui()->Ads().InterstitialShown())
      _program->Command("click AdCloseButton");
  }

  void CountResult() {
    const Checkers::GameResult result = GameController::Instance()->Result();
    if (result == Checkers::GameResult::Won) ++_tally.Won;
    if (result == Checkers::GameResult::Lose) ++_tally.Lost;
  }

  // --- helpers -------------------------------------------------------------------------------
  bool Fail(const std::string& at, const std::string& what) {
    if (_failed) return false;
    _failed = true;
    ++_tally.Violations;
    if (_setup.PrintedViolationsLeft-- > 0) {
      std::string rules = _setup.Rules;
      if (_setup.Rules == "custom") rules += " (" + OptionsName(_customOptions) + ")";
      std::fprintf(stderr,
                   "VIOLATION rules %s, %sseed %u, step %d, at %s: %s\n  replay: checkers-soak "
                   "--rules %s --seed %u --games 1%s\n",
                   rules.c_str(), _puzzle ? "puzzle game, " : "", _setup.Seed, _step, at.c_str(),
                   what.c_str(), _setup.Rules.c_str(), _setup.Seed, _switches.Arguments().c_str());
    }
    return false;
  }

  std::string Where(const std::string& turn) const {
    return _model.ChainSquare >= 0 ? "in the user's capture chain" : turn;
  }
  void Count(const std::string& event) {
    ++_tally.Events[event];
    if (_setup.Trace)
      std::printf("step %d: %s -> %s\n", _step, event.c_str(), Describe(_model).c_str());
  }
  double Uniform() { return std::uniform_real_distribution<double>(0, 1)(_rng); }
  bool Chance(double p) { return Uniform() < p; }

  GameSetup& _setup;
  const Switches& _switches;
  Tally& _tally;
  std::shared_ptr<engine::MemorySettingsStore> _store;
  std::mt19937 _rng;
  engine::LogCapture _log;
  std::unique_ptr<Program> _program;

  CheckersRuleOptions _customOptions;
  std::string _puzzleRules;  // the rule set of the puzzle being played
  CheckersRuleOptions _ruleOptions;
  CheckersRuleType _ruleType = CheckersRuleType::Unknown;
  RuleOptions _rules;
  bool _puzzle = false;
  bool _twoPlayers = false;
  std::optional<Checkers::SquareColor> _playSquareColor;

  Position _model;              // the game as the reference rules have followed it
  std::vector<Saved> _history;  // the positions undo may go back to, oldest first
  int _passed = 0;              // the puzzle's move count that the steps standing make
  bool _undoPending = false;
  bool _undoButtonWasEnabled = false;
  std::string _undoWhere;
  bool _historyTouched = false;
  bool _checkViewsNext = true;
  bool _counted = false;
  bool _failed = false;
  int _step = 0;
};

}  // namespace

Switches::Switches() {
  for (const SwitchInfo& s : SwitchTable) {
    if (s.Default) _on.insert(s.Name);
  }
}

bool Switches::Set(const std::string& name, bool on) {
  for (const SwitchInfo& s : SwitchTable) {
    if (name != s.Name) continue;
    if (on) {
      _on.insert(name);
    } else {
      _on.erase(name);
    }
    return true;
  }
  return false;
}

std::string Switches::Arguments() const {
  std::string with, without;
  for (const SwitchInfo& s : SwitchTable) {
    if (On(s.Name) == s.Default) continue;
    std::string& list = On(s.Name) ? with : without;
    if (!list.empty()) list += ',';
    list += s.Name;
  }
  return (with.empty() ? "" : " --with " + with) + (without.empty() ? "" : " --without " + without);
}

std::string Switches::Help() {
  std::string text;
  for (const SwitchInfo& s : SwitchTable) {
    text += "  " + std::string(s.Name) + (s.Default ? " (on)" : " (off)") + ": " + s.What + "\n";
  }
  return text;
}

void Tally::Add(const Tally& other) {
  Games += other.Games;
  Won += other.Won;
  Lost += other.Lost;
  Unfinished += other.Unfinished;
  Violations += other.Violations;
  for (const auto& [name, n] : other.Events) Events[name] += n;
}

void PlaySoakGame(GameSetup& setup, const Switches& switches, Tally& tally) {
  SoakGame(setup, switches, tally).Play();
}

}  // namespace soak
