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
#include "src/search/search_worker.h"

namespace Checkers::DrawOffer {

struct Judgement {
  int MaxDepth;
  std::uint64_t Nodes;
  int Margin;  // hundredths of a man the computer may be ahead and still accept
};

Judgement ForLevel(Difficulty level);

// The table an answer is searched with, fresh for every answer: small, as one answer is
// wanted, at once.
constexpr std::size_t kTableEntries = std::size_t{1} << 14;

// The search that answers an offer in `board`: `chainSquare` is the square of a piece in the
// middle of its capture chain (or -1); `history` the keys of the earlier positions that a
// repetition would draw with.
SearchRequest Question(const SearchRules& rules, const Bitboard& board, Difficulty level,
                       int chainSquare = -1, std::vector<std::uint64_t> history = {});
// The answer of `computer`, the side that answers, from that search's result.
bool Judge(const SearchResult& result, const Bitboard& board, CheckerColor computer,
           Difficulty level);

// The two at once, on the calling thread.
bool Accepts(const SearchRules& rules, const Bitboard& board, CheckerColor computer,
             Difficulty level, int chainSquare = -1, std::vector<std::uint64_t> history = {});

}  // namespace Checkers::DrawOffer
