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

SearchRequest Question(const SearchRules& rules, const Bitboard& board, Difficulty level,
                       int chainSquare, std::vector<std::uint64_t> history) {
  const Judgement judgement = ForLevel(level);
  SearchRequest request;
  request.Rules = rules;
  request.Root = board;
  request.Limits.MaxDepth = judgement.MaxDepth;
  request.Limits.Nodes = judgement.Nodes;
  request.ChainSquare = chainSquare;
  request.History = std::move(history);
  return request;
}

bool Judge(const SearchResult& result, const Bitboard& board, CheckerColor computer,
           Difficulty level) {
  // A side with no move has lost; the game ends before anyone could offer.
  if (!result.HasMove) return board.SideToMove != computer;
  const int forComputer = board.SideToMove == computer ? result.Score : -result.Score;
  return forComputer <= ForLevel(level).Margin;
}

bool Accepts(const SearchRules& rules, const Bitboard& board, CheckerColor computer,
             Difficulty level, int chainSquare, std::vector<std::uint64_t> history) {
  const SearchRequest request = Question(rules, board, level, chainSquare, std::move(history));
  Searcher searcher(rules, kTableEntries);
  searcher.Begin(request.Root, request.Limits, request.Seed, request.ChainSquare, request.History);
  searcher.Run();
  return Judge(searcher.Result(), board, computer, level);
}

}  // namespace Checkers::DrawOffer
