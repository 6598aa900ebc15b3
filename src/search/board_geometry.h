#pragma once
// The 32 dark squares as the bits of a 32-bit mask: square s is bit s, at row Y = s / 4 and
// column X = 2 * (s % 4) + (Y odd), so the dark squares are those with X + Y even. The other
// colouring is this board's mirror image (X -> 7 - X); the rules treat left and right alike,
// so the search always plays on this layout and the bridge to the rules engine mirrors.
//
// On this layout a diagonal step is a shift by 3, 4 or 5 depending on the row's parity, so a
// whole set of pieces steps at once (StepAll); single squares use the neighbour table.
#include <array>
#include <cstdint>

namespace Checkers::BoardGeometry {

using Mask = std::uint32_t;

constexpr int kSquares = 32;

// White men move up (rising Y), Black men down.
enum Direction : int { UpLeft = 0, UpRight = 1, DownLeft = 2, DownRight = 3 };
constexpr int kDirections = 4;

constexpr int X(int square) { return 2 * (square % 4) + ((square / 4) & 1); }
constexpr int Y(int square) { return square / 4; }
constexpr Mask Bit(int square) { return Mask{1} << square; }

// -1 for a light square or one off the board.
constexpr int SquareAt(int x, int y) {
  if (x < 0 || x > 7 || y < 0 || y > 7 || ((x + y) & 1) != 0) return -1;
  return 4 * y + x / 2;
}

constexpr int kDeltaX[kDirections] = {-1, +1, -1, +1};
constexpr int kDeltaY[kDirections] = {+1, +1, -1, -1};

constexpr int Neighbour(int square, int direction) {
  return SquareAt(X(square) + kDeltaX[direction], Y(square) + kDeltaY[direction]);
}

constexpr std::array<std::array<std::int8_t, kSquares>, kDirections> kNext = [] {
  std::array<std::array<std::int8_t, kSquares>, kDirections> next{};
  for (int d = 0; d < kDirections; ++d)
    for (int s = 0; s < kSquares; ++s) next[d][s] = static_cast<std::int8_t>(Neighbour(s, d));
  return next;
}();

constexpr Mask RowMask(int y) { return Mask{0xF} << (4 * y); }
constexpr Mask kEvenRows = RowMask(0) | RowMask(2) | RowMask(4) | RowMask(6);
constexpr Mask kOddRows = ~kEvenRows;

// The squares of one row parity that have a neighbour in a direction, and the shift there.
constexpr Mask SourcesWithNeighbour(int direction, bool oddRows) {
  Mask m = 0;
  for (int s = 0; s < kSquares; ++s) {
    if (((Y(s) & 1) != 0) == oddRows && Neighbour(s, direction) >= 0) m |= Bit(s);
  }
  return m;
}
constexpr Mask kSourcesEven[kDirections] = {
    SourcesWithNeighbour(0, false), SourcesWithNeighbour(1, false), SourcesWithNeighbour(2, false),
    SourcesWithNeighbour(3, false)};
constexpr Mask kSourcesOdd[kDirections] = {
    SourcesWithNeighbour(0, true), SourcesWithNeighbour(1, true), SourcesWithNeighbour(2, true),
    SourcesWithNeighbour(3, true)};

// Every square of `from` moved one step in `direction`; squares with no neighbour drop out.
constexpr Mask StepAll(Mask from, int direction) {
  switch (direction) {
    case UpLeft: return ((from & kSourcesEven[0]) << 3) | ((from & kSourcesOdd[0]) << 4);
    case UpRight: return ((from & kSourcesEven[1]) << 4) | ((from & kSourcesOdd[1]) << 5);
    case DownLeft: return ((from & kSourcesEven[2]) >> 5) | ((from & kSourcesOdd[2]) >> 4);
    default: return ((from & kSourcesEven[3]) >> 4) | ((from & kSourcesOdd[3]) >> 3);
  }
}

}  // namespace Checkers::BoardGeometry
