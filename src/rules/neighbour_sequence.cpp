#include "src/rules/neighbour_sequence.h"

#include "src/rules/checker.h"
#include "src/rules/square.h"

namespace Checkers {

namespace {

void Add(NeighbourSequence::Plan& plan, PosDirection a, PosDirection b) {
  plan.Dirs[static_cast<std::size_t>(plan.DirCount++)] = a;
  plan.Dirs[static_cast<std::size_t>(plan.DirCount++)] = b;
}

}  // namespace

NeighbourSequence::Plan NeighbourSequence::MakePieceReachPlan() const {
  Plan plan;
  plan.X = _square->Position.X;
  plan.Y = _square->Position.Y;
  constexpr int kLongReach = 8;
  if (!_square->HasChecker()) return plan;
  const Checker& piece = *_square->Checker;
  bool all = _all || piece.IsSuperChecker;
  if (all && _diagonal) {
    plan.Dirs = {PosDirection::UpLeft, PosDirection::UpRight, PosDirection::BottomLeft,
                 PosDirection::BottomRight};
    plan.DirCount = 4;
    plan.Total = 4 * kLongReach;
    return plan;
  }
  bool back = _square->IsCheckersCanBeatBack() && _isCanBeatBack;
  if (all || piece.Color == CheckerColor::White) {
    Add(plan, PosDirection::UpLeft, PosDirection::UpRight);
    if (back) Add(plan, PosDirection::BottomLeft, PosDirection::BottomRight);
  }
  if (all || piece.Color == CheckerColor::Black) {
    Add(plan, PosDirection::BottomLeft, PosDirection::BottomRight);
    if (back) Add(plan, PosDirection::UpLeft, PosDirection::UpRight);
  }
  plan.Total = plan.DirCount;
  return plan;
}

}  // namespace Checkers
