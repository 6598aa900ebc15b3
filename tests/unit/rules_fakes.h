#pragma once
// Recording stand-ins for everything Core calls outside the rules, and helpers that build a
// Core on a written position. One call log for all collaborators, so tests can check order.
#include <memory>
#include <string>
#include <vector>

#include "src/rules/board_notation.h"
#include "src/rules/core.h"

namespace rules_test {

using namespace Checkers;

inline std::string Ids(const std::vector<SquarePtr>& squares) {
  std::string s;
  for (const SquarePtr& sq : squares) s += (s.empty() ? "" : ",") + std::to_string(sq->Id);
  return s;
}

class RecordingCollaborators final : public IBoardView,
                                     public IGameHud,
                                     public ISoundEffects,
                                     public IUndoHistory,
                                     public IPuzzleProgress,
                                     public IGameControl,
                                     public IOpponentFactory,
                                     public IRoutineRunner {
 public:
  std::vector<std::string> Calls;
  GameMode Mode = GameMode::PlayerVsAI;
  bool Continue = false;
  bool PuzzleActive = false;
  int OptimalMoves = 3;
  int UndoStates = 0;
  std::vector<engine::Routine> Routines;   // started routines are kept, not run
  std::shared_ptr<AiDifficulty> Opponent;  // handed out by CreateOpponent when set

  CoreCollaborators All() {
    CoreCollaborators c;
    c.BoardView = this;
    c.Hud = this;
    c.Sound = this;
    c.Undo = this;
    c.Puzzles = this;
    c.Game = this;
    c.Opponents = this;
    c.Routines = this;
    return c;
  }

  bool Has(const std::string& call) const {
    for (const std::string& c : Calls) {
      if (c == call) return true;
    }
    return false;
  }
  int Count(const std::string& call) const {
    int n = 0;
    for (const std::string& c : Calls) n += c == call;
    return n;
  }
  // Calls whose text starts with one of the prefixes, in order.
  std::vector<std::string> Only(const std::vector<std::string>& prefixes) const {
    std::vector<std::string> out;
    for (const std::string& c : Calls) {
      for (const std::string& p : prefixes) {
        if (c.rfind(p, 0) == 0) {
          out.push_back(c);
          break;
        }
      }
    }
    return out;
  }

  // Board view
  void OnBoardPrepared(const std::vector<SquarePtr>& squares,
                       const std::vector<CheckerPtr>& checkers, bool undo) override {
    Calls.push_back("OnBoardPrepared(" + std::to_string(squares.size()) + "," +
                    std::to_string(checkers.size()) + "," + (undo ? "true" : "false") + ")");
  }
  void ResetCheckersChoosing() override { Calls.push_back("ResetCheckersChoosing"); }
  void ShowAvailableForMoveCheckers() override { Calls.push_back("ShowAvailableForMoveCheckers"); }
  void MarkSquares(const std::vector<SquarePtr>& s) override {
    Calls.push_back("MarkSquares(" + Ids(s) + ")");
  }
  void UnmarkSquares(const std::vector<SquarePtr>& s) override {
    Calls.push_back("UnmarkSquares(" + Ids(s) + ")");
  }
  void ChooseChecker(int id) override {
    Calls.push_back("ChooseChecker(" + std::to_string(id) + ")");
  }
  void ShakeChecker(const CheckerPtr& c) override {
    Calls.push_back("ShakeChecker(" + std::to_string(c->Id) + ")");
  }
  void OnRemoveChecker(const CheckerPtr& c) override {
    Calls.push_back("OnRemoveChecker(" + std::to_string(c->Id) + ")");
  }
  void OnMoveChecker(const CheckerPtr& c) override {
    Calls.push_back("OnMoveChecker(" + std::to_string(c->Id) + "->" +
                    std::to_string(c->Square->Id) + ")");
  }
  void SetCrownChecker(const CheckerPtr& c) override {
    Calls.push_back("SetCrownChecker(" + std::to_string(c->Id) + ")");
  }
  void ChangeCurrentTurnImage() override { Calls.push_back("ChangeCurrentTurnImage"); }
  // HUD
  void UpdateGameScore(int w, int b) override {
    Calls.push_back("UpdateGameScore(" + std::to_string(w) + "," + std::to_string(b) + ")");
  }
  void ShowGameResultAction(GameResult r) override {
    Calls.push_back("ShowGameResultAction(" + std::to_string(static_cast<int>(r)) + ")");
  }
  // Sound
  void PlayOneShotAudio(AudioType t) override {
    static const char* names[] = {"Move", "Win", "Lose", "ClickButton", "Random", "SuperChecker"};
    Calls.push_back(std::string("Sound(") + names[static_cast<int>(t)] + ")");
  }
  // Undo
  void ResetUndoStates() override {
    UndoStates = 0;
    Calls.push_back("ResetUndoStates");
  }
  void DeleteLastGame() override { Calls.push_back("DeleteLastGame"); }
  void AddUndoState(const OrderedIdMap<SquarePtr>&, const OrderedIdMap<CheckerPtr>&,
                    const BoardGrid&) override {
    ++UndoStates;
    Calls.push_back("AddUndoState");
  }
  bool IsHasUndoState() const override { return UndoStates > 0; }
  void SaveGame() override { Calls.push_back("SaveGame"); }
  void ActivateUndoButton() override { Calls.push_back("ActivateUndoButton"); }
  // Puzzles
  bool PuzzleGameActive() const override { return PuzzleActive; }
  int CurrentPuzzleOptimalMoves() const override { return OptimalMoves; }
  void OpenNextPuzzle() override { Calls.push_back("OpenNextPuzzle"); }
  void UpdatePuzzleStatus(int passed, int optimal) override {
    Calls.push_back("UpdatePuzzleStatus(" + std::to_string(passed) + "," + std::to_string(optimal) +
                    ")");
  }
  // Game controller
  GameMode CurrentGameMode() const override { return Mode; }
  bool IsContinue() const override { return Continue; }
  void IsContinue(bool value) override {
    Continue = value;
    Calls.push_back(std::string("IsContinue(") + (value ? "true" : "false") + ")");
  }
  void ChangeGameResult(GameResult r) override {
    Calls.push_back("ChangeGameResult(" + std::to_string(static_cast<int>(r)) + ")");
  }
  // Opponents
  std::unique_ptr<AiDifficulty> CreateOpponent(Difficulty d, Core& core) override;
  // Routines
  void StartIenumerator(engine::Routine routine) override {
    Calls.push_back("StartIenumerator");
    Routines.push_back(std::move(routine));
  }
};

// Hands the calls on to a shared opponent, so a test keeps hold of it.
class ForwardingOpponent final : public AiDifficulty {
 public:
  explicit ForwardingOpponent(std::shared_ptr<AiDifficulty> target) : _target(std::move(target)) {}
  AiMovePtr GetMove(const AiBoardData& boardData, bool isBeatProcess, bool isNeedRepeatLastMove,
                    int currentCheckerWhichBeatId) override {
    return _target->GetMove(boardData, isBeatProcess, isNeedRepeatLastMove,
                            currentCheckerWhichBeatId);
  }
  void BeginTurn() override { _target->BeginTurn(); }
  bool IsReady() const override { return _target->IsReady(); }

 private:
  std::shared_ptr<AiDifficulty> _target;
};

inline std::unique_ptr<AiDifficulty> RecordingCollaborators::CreateOpponent(Difficulty d, Core&) {
  Calls.push_back(std::string("CreateOpponent(") + (d == Difficulty::Hard ? "Hard" : "Easy") + ")");
  if (!Opponent) return nullptr;
  return std::make_unique<ForwardingOpponent>(Opponent);
}

inline CheckersRulePtr MakeRule(DiagonalMoves d, Beating b, SimpleCheckersBackBeating bb,
                                ContinueBeatAfterLastRowAchieve c, bool reverse = false) {
  auto rule = std::make_shared<CheckersRule>();
  rule->Type = CheckersRuleType::Custom;
  rule->Options.DiagonalMoveRule = d;
  rule->Options.BeatingRule = b;
  rule->Options.BackBeatingRule = bb;
  rule->Options.ContinueBeatingLastRowRule = c;
  rule->Options.IsReverseBoard = reverse;
  return rule;
}

inline CheckersRulePtr American() {
  return MakeRule(DiagonalMoves::NoDiagonalMoves, Beating::RequiredBeatAnything,
                  SimpleCheckersBackBeating::CanNotBeatBack,
                  ContinueBeatAfterLastRowAchieve::CanNotBeat);
}
inline CheckersRulePtr Russian() {
  return MakeRule(DiagonalMoves::DiagonalMoves, Beating::RequiredBeatAnything,
                  SimpleCheckersBackBeating::CanBeatBack,
                  ContinueBeatAfterLastRowAchieve::CanBeatLikeCrownedChecker);
}

// A Core with the given collaborators (none by default) on a written position.
inline std::shared_ptr<Core> CoreOn(const std::string& notation, CheckersRulePtr rule,
                                    const CoreCollaborators& collaborators = {}) {
  auto core = std::make_shared<Core>(collaborators);
  core->GameRule = std::move(rule);
  std::string error;
  std::optional<BoardNotation> board = BoardNotation::Parse(notation, error);
  if (!board) throw std::runtime_error("bad test position " + notation + ": " + error);
  board->SetUp(*core);
  return core;
}

// What the undo history records before a step: shallow copies of the squares and every
// piece's place and flags.
struct PositionRecord {
  BoardGrid Grid;
  std::vector<CheckerPositions> Pieces;
};
inline PositionRecord Record(const Core& core) {
  PositionRecord r;
  for (std::size_t x = 0; x < 8; ++x) {
    for (std::size_t y = 0; y < 8; ++y)
      r.Grid[x][y] = std::make_shared<Square>(*core.BoardSquares()[x][y]);
  }
  for (const auto& [id, c] : core.CheckersData())
    r.Pieces.emplace_back(id, c->Square->Position, c->IsBeat, c->IsSuperChecker, c->Color);
  return r;
}

// Square id of a square name such as "c3".
inline int Sq(const std::string& name) { return (name[0] - 'a') + 8 * (name[1] - '1'); }
// Id of the piece set up on that square.
inline int Piece(const std::string& name) { return Sq(name) + 1; }

// The offered squares for a piece, as square names in order.
inline std::string Offered(Core& core, const std::string& from) {
  core.FindAvailableSquares(Piece(from));
  std::string s;
  for (const SquarePtr& sq : core.AllAvailableSquares()) {
    s += (s.empty() ? "" : ",") + BoardNotation::SquareName(sq->Position);
  }
  return s;
}

}  // namespace rules_test
