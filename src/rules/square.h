#pragma once
// One of the 64 board squares. A square and the piece on it point at each other; the rules
// engine keeps both references consistent. Copies are shallow (they share the piece), which
// is what undo snapshots rely on.
#include <memory>
#include <optional>

#include "src/rules/checker.h"
#include "src/rules/checkers_rule.h"
#include "src/rules/neighbour_sequence.h"
#include "src/rules/position.h"
#include "src/rules/square_color.h"

namespace Checkers {

class Square {
 public:
  int Id = 0;
  Checkers::Position Position;
  SquareColor Color = SquareColor::White;
  std::shared_ptr<Checkers::Checker> Checker;

  Square() = default;
  Square(int id, Checkers::Position position, SquareColor color)
      : Id(id), Position(position), Color(color) {}
  Square(const Square& square) = default;
  Square& operator=(const Square& square) = default;

  void SetChecker(std::shared_ptr<Checkers::Checker> checker) { Checker = std::move(checker); }
  // A piece with id 0 is a placeholder and counts as no piece.
  bool HasChecker() const { return Checker && Checker->Id != 0; }

  // Positions a piece standing here may look at (see NeighbourSequence for when it is read).
  // Men look forward only, unless back-capturing is on and isCanBeatBack asks for it; a
  // crowned piece looks all ways, and with `diagonal` up to 8 squares, interleaved by distance.
  NeighbourSequence Neighbours(bool all, bool diagonal, bool isCanBeatBack) const {
    return NeighbourSequence(this, all, diagonal, isCanBeatBack);
  }
  // The adjacent position in `dir`, or with `diagonal` the 8 positions along it.
  NeighbourSequence NeighboursInDirection(bool diagonal, PosDirection dir) const {
    return NeighbourSequence(this, diagonal, dir);
  }
  std::optional<Checkers::Position> NeighbourInDirection(PosDirection dir) const;

  // The rule set whose back-capturing option Neighbours reads: the one the owning rules
  // engine plays by. Without one, men never look backward.
  void PlaysBy(std::shared_ptr<const CheckersRule> rule) { _rule = std::move(rule); }
  bool IsCheckersCanBeatBack() const { return _rule && _rule->Options.IsCheckersCanBeatBack(); }

 private:
  std::shared_ptr<const CheckersRule> _rule;
};

using SquarePtr = std::shared_ptr<Square>;

// Lines are walked far more often than anything else in the rules engine, so their plan is
// made inline; a piece's reach depends on the piece and rule and is made out of line.
inline NeighbourSequence::Plan NeighbourSequence::MakePlan() const {
  if (_kind == Kind::PieceReach) return MakePieceReachPlan();
  Plan plan;
  plan.X = _square->Position.X;
  plan.Y = _square->Position.Y;
  if (_dir == PosDirection::None) return plan;
  plan.Dirs[0] = _dir;
  plan.DirCount = 1;
  plan.Total = _diagonal ? 8 : 1;
  return plan;
}

inline NeighbourSequence::Iterator NeighbourSequence::begin() const { return Iterator(MakePlan()); }

}  // namespace Checkers
