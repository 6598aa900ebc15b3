#pragma once
// How the computer answers the player's offer of a draw: it searches the position with a
// fixed budget of its level (depth and nodes, never time, so the same position always gets
// the same answer) and accepts only when the score for its own side is at most the level's
// margin, that is when it does not see itself winning. Stronger levels look deeper and ask
// for less before they accept.
#include <cstdint>
#include <vector>

#include "src/rules/game_enums.h"
#include "src/search/bitboard.h"
#include "src/search/search_rules.h"

namespace Checkers::DrawOffer {

struct Judgement {
  int MaxDepth;
  std::uint64_t Nodes;
  int Margin;  // hundredths of a man the computer may be ahead and still accept
};

Judgement ForLevel(Difficulty level);

// `computer` is the side that answers; `chainSquare` is the square of a piece in the middle
// of its capture chain (or -1); `history` the keys of the earlier positions that a
// repetition would draw with.
bool Accepts(const SearchRules& rules, const Bitboard& board, CheckerColor computer,
             Difficulty level, int chainSquare = -1, std::vector<std::uint64_t> history = {});

}  // namespace Checkers::DrawOffer
