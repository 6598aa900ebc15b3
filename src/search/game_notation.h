#pragma once
// Standard checkers notation for the search's board: the 32 dark squares numbered 1-32 row by
// row from the far side (1-4 on the row where White men are crowned, 29-32 on White's first
// row), a move written as its squares joined by "-" for a plain step and by "x" for each
// capture of a chain ("11-15", "22x15x8"); the position as PDN FEN ("W:W21,22,K3:B1,2"); and
// a whole game as PDN text.
#include <optional>
#include <string>
#include <vector>

#include "src/search/bitboard.h"
#include "src/search/search_move.h"

namespace Checkers::GameNotation {

int SquareNumber(int square);
std::string MoveText(const SearchMove& move);
std::string Fen(const Bitboard& board);
// The position of FEN text as Fen writes it (a side to move, then a W and a B field in either
// order, each a list of square numbers, K before a king); none for anything else, such as a
// number out of 1-32, a square named twice, or a field missing.
std::optional<Bitboard> ParseFen(const std::string& text);

struct PdnGame {
  std::string GameType;  // the PDN game type number, with its variant's options when custom
  std::string Event = "Casual game";
  std::string Date;  // YYYY.MM.DD
  std::string White = "White";
  std::string Black = "Black";
  std::string Result = "*";  // "1-0", "0-1", "1/2-1/2" or "*"
  Bitboard Start;            // the position the moves start from
  std::vector<SearchMove> Moves;
};

// The moves numbered in pairs, one line a move number: "1. 22-18 11-15", and "1. ... 11-15"
// when Black moves first.
std::vector<std::string> NumberedMoves(const Bitboard& start, const std::vector<SearchMove>& moves);

// The tag pairs, a FEN tag when the game does not start from the start position, then the
// moves numbered in pairs ("1. 11-15 22-18 2. ..."), ending with the result.
std::string Pdn(const PdnGame& game);

}  // namespace Checkers::GameNotation
