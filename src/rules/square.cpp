#include "src/rules/square.h"

#include "src/rules/checker.h"

namespace Checkers {

std::optional<Checkers::Position> Square::NeighbourInDirection(PosDirection dir) const {
  if (dir == PosDirection::None) return std::nullopt;
  return Checkers::Position(Position.X + StepX(dir), Position.Y + StepY(dir), dir);
}

}  // namespace Checkers
