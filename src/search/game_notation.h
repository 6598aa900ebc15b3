#pragma once
// Standard checkers notation for the search's board: the 32 dark squares numbered 1-32 as the
// rule set's PDN convention numbers them, a move written as its squares joined by "-" for a
// plain step and by "x" for each capture of a chain ("11-15", "22x15x8"); the position as PDN
// FEN ("W:W21,22,K3:B1,2"); and a whole game as PDN text. Everything is written in the colours
// the player sees (ShownBoard); without one, in the rules engine's own colours and English
// draughts' numbering (1-4 on the row where White men are crowned, 29-32 on White's first row),
// as the saved game keeps positions.
#include <optional>
#include <string>
#include <vector>

#include "src/search/bitboard.h"
#include "src/search/pdn_convention.h"
#include "src/search/search_move.h"

namespace Checkers::GameNotation {

// The board as the player sees it: the user's pieces (the rules engine's White, always at the
// bottom of the screen, its column 0 on the left) in the colour the user chose, the other side
// in the other colour, and the squares numbered by the rule set's convention.
struct ShownBoard {
  PdnConvention Convention;
  CheckerColor UsersColor = CheckerColor::White;
  bool ReverseBoard = false;

  // The colour a side of the rules engine is shown in; also the engine's side shown in a
  // colour, as the two colours are either kept or swapped.
  CheckerColor Shown(CheckerColor color) const {
    if (UsersColor == CheckerColor::White) return color;
    return color == CheckerColor::White ? CheckerColor::Black : CheckerColor::White;
  }
};

int SquareNumber(int square, const ShownBoard& shown = {});
std::string MoveText(const SearchMove& move, const ShownBoard& shown = {});
std::string Fen(const Bitboard& board, const ShownBoard& shown = {});
// The position of FEN text as Fen writes it (a side to move, then a W and a B field in either
// order, each a list of square numbers, K before a king); none for anything else, such as a
// number out of 1-32, a square named twice, or a field missing.
std::optional<Bitboard> ParseFen(const std::string& text, const ShownBoard& shown = {});

struct PdnGame {
  ShownBoard Shown;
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
std::vector<std::string> NumberedMoves(const Bitboard& start, const std::vector<SearchMove>& moves,
                                       const ShownBoard& shown = {});

// The tag pairs (a Variant tag for a rule set the standard has no type for, a FEN tag when the
// game does not start from the convention's start: its men on their rows and its start colour
// to move), then the moves numbered in pairs ("1. 11-15 22-18 2. ..."), ending with the result.
std::string Pdn(const PdnGame& game);

}  // namespace Checkers::GameNotation
