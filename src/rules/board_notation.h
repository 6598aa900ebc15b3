#pragma once
// A position written as text, for tools and tests: "W:Wa1,c3,Kh6:Bb8,Kd4". The first field is
// the side to move (W or B), then one field per side: its letter and the side's squares,
// separated by commas, K in front of a crowned piece. Files a-h are X 0-7 and ranks 1-8 are
// Y 0-7 of Core's board, so White men move towards rank 8.
#include <optional>
#include <string>
#include <vector>

#include "src/rules/checker_color.h"
#include "src/rules/position.h"

namespace Checkers {

class Core;

struct BoardNotation {
  struct Piece {
    Position Pos;
    bool Crowned = false;
  };
  CheckerColor ToMove = CheckerColor::White;
  std::vector<Piece> White;
  std::vector<Piece> Black;

  // None, with the reason in `error`, for text that is not a position: unknown side, a
  // square off the board, a square named twice, a side given twice.
  static std::optional<BoardNotation> Parse(const std::string& text, std::string& error);
  // Every piece stands on a square pieces may use under the given board colouring.
  bool FitsBoard(bool isReverseBoard, std::string& error) const;
  // Lays the position out on `core` (which must have its rule set) as a puzzle set-up would,
  // crowns the K pieces and gives the turn to the side to move. Ids follow the usual rule:
  // start square id + 1. As in a puzzle, a man written on its last row starts crowned.
  void SetUp(Core& core) const;

  static std::string SquareName(Position pos);
};

}  // namespace Checkers
