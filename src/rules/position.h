#pragma once
// A board coordinate, possibly off the board, with the direction in which it was reached
// from a square. A plain value: arithmetic yields new positions whose direction is None,
// and equality ignores the direction so a stepped-to position matches the square's own.
#include <optional>

#include "src/rules/pos_direction.h"

namespace Checkers {

struct Position {
  int X = 0;
  int Y = 0;
  PosDirection Direction = PosDirection::None;

  Position() = default;
  Position(int x, int y, PosDirection dir = PosDirection::None) : X(x), Y(y), Direction(dir) {}

  Position Abs() const;

  friend Position operator-(const Position& leftPos, const Position& rightPos) {
    return {leftPos.X - rightPos.X, leftPos.Y - rightPos.Y};
  }
  friend Position operator+(const Position& leftPos, const Position& rightPos) {
    return {leftPos.X + rightPos.X, leftPos.Y + rightPos.Y};
  }
  // Integer division truncating towards zero, per coordinate.
  friend Position operator/(const Position& leftPos, int value) {
    return {leftPos.X / value, leftPos.Y / value};
  }
  friend bool operator==(const Position& a, const Position& b) { return a.X == b.X && a.Y == b.Y; }
};

}  // namespace Checkers
