#include "src/search/draw_offer.h"

#include "src/search/searcher.h"

namespace Checkers::DrawOffer {

Judgement ForLevel(Difficulty level) {
  switch (level) {
    case Difficulty::Easy: return {2, 20000, 40};
    case Difficulty::Hard: return {4, 50000, 20};
    case Difficulty::Expert: return {8, 200000, 10};
    case Difficulty::Master: return {12, 400000, 0};
  }
  return {4, 50000, 20};
}

bool Accepts(const SearchRules& rules, const Bitboard& board, CheckerColor computer,
             Difficulty level, int chainSquare, std::vector<std::uint64_t> history) {
  const Judgement judgement = ForLevel(level);
  SearchLimits limits;
  limits.MaxDepth = judgement.MaxDepth;
  limits.Nodes = judgement.Nodes;
  // A small table: the answer is wanted once, at once, on the frame thread.
  Searcher searcher(rules, std::size_t{1} << 14);
  searcher.Begin(board, limits, 0, chainSquare, std::move(history));
  searcher.Run();
  const SearchResult& result = searcher.Result();
  // A side with no move has lost; the game ends before anyone could offer.
  if (!result.HasMove) return board.SideToMove != computer;
  const int forComputer = board.SideToMove == computer ? result.Score : -result.Score;
  return forComputer <= judgement.Margin;
}

}  // namespace Checkers::DrawOffer
