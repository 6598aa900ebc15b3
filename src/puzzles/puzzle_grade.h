#pragma once
// The stars a won puzzle earns, for the result panel: three for a win in at most the puzzle's
// fewest moves (what the progress keeps as well solved), two for one in up to twice as many,
// one for any slower win.
namespace Checkers {

constexpr int MaxPuzzleStars = 3;

constexpr int PuzzleStars(int movesUsed, int optimalMoves) {
  if (movesUsed <= optimalMoves) return 3;
  if (movesUsed <= 2 * optimalMoves) return 2;
  return 1;
}

}  // namespace Checkers
