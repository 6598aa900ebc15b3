#include "tools/soak/game_checks.h"

#include "engine/storage/settings_store.h"
#include "src/game/undo_performer.h"

namespace soak {

using Checkers::CheckersRuleOptions;
using Checkers::Core;
using Checkers::UndoPerformer;

Position FromCore(const Core& core) {
  Position p;
  for (const auto& [id, checker] : core.CheckersData()) {
    if (checker->IsBeat || !checker->Square) continue;
    p.Squares[static_cast<std::size_t>(checker->Square->Id)] = {id, checker->Color,
                                                                checker->IsSuperChecker};
  }
  p.ToMove = core.CurrentMoveColor();
  const Checkers::CheckerPtr current = core.GetCurrentChecker();
  if (core.IsBeatProcessActive && current && !current->IsBeat && current->Square)
    p.ChainSquare = current->Square->Id;
  return p;
}

// Once the game is over only the pieces count: the turn may or may not have passed.
bool Matches(const Position& a, const Position& b, bool ended) {
  return ended ? a.Squares == b.Squares : a == b;
}

// Every piece on the board and its square point at each other; captured pieces are on none.
std::string BoardFault(const Core& core) {
  int onBoard = 0;
  for (const auto& [id, checker] : core.CheckersData()) {
    if (checker->IsBeat) continue;
    ++onBoard;
    const Checkers::SquarePtr& square = checker->Square;
    if (!square) return "piece " + std::to_string(id) + " has no square";
    if (square->Checker != checker)
      return "square " + std::to_string(square->Id) + " does not hold piece " + std::to_string(id);
    if (core.GetSquare(square->Id) != square)
      return "piece " + std::to_string(id) + " stands on a square off the board";
    const auto& cell = core.BoardSquares()[static_cast<std::size_t>(square->Position.X)]
                                          [static_cast<std::size_t>(square->Position.Y)];
    if (cell != square) return "the grid does not hold square " + std::to_string(square->Id);
  }
  int held = 0;
  for (const auto& [id, square] : core.SquaresData()) {
    if (!square->Checker) continue;
    ++held;
    if (square->Checker->IsBeat) return "square " + std::to_string(id) + " holds a captured piece";
    if (square->Checker->Square != square)
      return "square " + std::to_string(id) + " holds a piece standing elsewhere";
  }
  if (held != onBoard) return "pieces on the board and squares holding them differ";
  return "";
}

int PiecesLeft(const Core& core, CheckerColor color) {
  int n = 0;
  for (const auto& [id, checker] : core.CheckersData())
    n += !checker->IsBeat && checker->Color == color;
  return n;
}

bool SameOptions(const CheckersRuleOptions& a, const CheckersRuleOptions& b) {
  return a.IsReverseBoard == b.IsReverseBoard && a.DiagonalMoveRule == b.DiagonalMoveRule &&
         a.BeatingRule == b.BeatingRule && a.BackBeatingRule == b.BackBeatingRule &&
         a.ContinueBeatingLastRowRule == b.ContinueBeatingLastRowRule;
}

std::string OptionsName(const CheckersRuleOptions& o) {
  std::string name = "D";
  name += std::to_string(static_cast<int>(o.DiagonalMoveRule));
  name += ",B";
  name += std::to_string(static_cast<int>(o.BeatingRule));
  name += ",BB";
  name += std::to_string(static_cast<int>(o.BackBeatingRule));
  name += ",C";
  name += std::to_string(static_cast<int>(o.ContinueBeatingLastRowRule));
  return name;
}

namespace {

bool SameSnapshot(const Checkers::UndoStates& a, const Checkers::UndoStates& b) {
  if (a.CurrentCheckerId != b.CurrentCheckerId || a.BeatProcessActivity != b.BeatProcessActivity ||
      a.CheckersDataPos.size() != b.CheckersDataPos.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.CheckersDataPos.size(); ++i) {
    const Checkers::CheckerPositions& p = a.CheckersDataPos[i];
    const Checkers::CheckerPositions& q = b.CheckersDataPos[i];
    if (p.Id != q.Id || !(p.Pos == q.Pos) || p.Pos.Direction != q.Pos.Direction ||
        p.IsBeat != q.IsBeat || p.IsSuperChecker != q.IsSuperChecker || p.Color != q.Color) {
      return false;
    }
  }
  return true;
}

bool SameRule(const std::shared_ptr<Checkers::RuleRecord>& a,
              const std::shared_ptr<Checkers::RuleRecord>& b) {
  const Checkers::RuleRecord none;
  const Checkers::RuleRecord& x = a ? *a : none;
  const Checkers::RuleRecord& y = b ? *b : none;
  return x.RuleLabel == y.RuleLabel && x.Type == y.Type &&
         x.DiagonalMoveRule == y.DiagonalMoveRule && x.BeatingRule == y.BeatingRule &&
         x.BackBeatingRule == y.BackBeatingRule &&
         x.ContinueBeatingLastRowRule == y.ContinueBeatingLastRowRule;
}

}  // namespace

// After undo, coming back or continuing, the history is what is left of the stored one.
std::string StoreFault() {
  const Checkers::UndoData& memory = UndoPerformer::Instance()->StatesData;
  Checkers::UndoData stored;
  std::string why;
  if (!Checkers::SavedGameStore::Read(engine::Settings::Store(), UndoPerformer::LastGameKey, stored,
                                      &why)) {
    if (!why.empty()) return "stored game unreadable: " + why;
    return memory.States.empty() ? "" : "history without a stored game";
  }
  if (stored.States.size() < memory.States.size()) {
    return "stored game has " + std::to_string(stored.States.size()) + " snapshots, the history " +
           std::to_string(memory.States.size());
  }
  for (std::size_t i = 0; i < memory.States.size(); ++i) {
    if (!SameSnapshot(memory.States[i], stored.States[i])) {
      return "history snapshot " + std::to_string(i) + " differs from the stored one";
    }
  }
  if (!memory.States.empty() &&
      (memory.Type != stored.Type || !SameRule(memory.RuleRec, stored.RuleRec))) {
    return "history's mode or rule set differs from the stored game";
  }
  return "";
}

// Right after a save the stored game is the whole history.
std::string SavedFault() {
  Checkers::UndoData stored;
  if (!Checkers::SavedGameStore::Read(engine::Settings::Store(), UndoPerformer::LastGameKey, stored,
                                      nullptr)) {
    return "no readable stored game after a save";
  }
  const std::size_t memory = UndoPerformer::Instance()->StatesData.States.size();
  if (stored.States.size() != memory) {
    return "stored game has " + std::to_string(stored.States.size()) +
           " snapshots after a save, the history " + std::to_string(memory);
  }
  return StoreFault();
}

// The capture-chain record under maximum-capture rules writes its findings as errors.
bool IsCaptureChainRecord(const std::string& message) {
  return message.rfind("squareSimulation ID: ", 0) == 0 || message.rfind("Prev: ", 0) == 0;
}

bool HasUncrownedOnLastRow(const Position& position) {
  for (int square = 0; square < 64; ++square) {
    const Piece& piece = position.Squares[static_cast<std::size_t>(square)];
    if (piece.Id != 0 && !piece.King && square / 8 == (piece.Color == CheckerColor::White ? 7 : 0))
      return true;
  }
  return false;
}

std::string Names(const std::vector<int>& squares) {
  std::string s;
  for (int square : squares) {
    if (!s.empty()) s += ' ';
    s += SquareName(square);
  }
  return "{" + s + "}";
}

}  // namespace soak
