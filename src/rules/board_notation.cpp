#include "src/rules/board_notation.h"

#include <set>
#include <sstream>
#include <utility>

#include "src/rules/core.h"

namespace Checkers {

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, separator)) parts.push_back(part);
  if (!text.empty() && text.back() == separator) parts.emplace_back();
  return parts;
}

std::string Trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t");
  if (b == std::string::npos) return "";
  std::size_t e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}

// Built by appending: GCC 12 misreports "literal" + std::string chains at -O3.
std::string Quoted(const std::string& text) {
  std::string s(1, '\'');
  s += text;
  s += '\'';
  return s;
}

bool ParseSide(char c, CheckerColor& color) {
  if (c == 'W' || c == 'w') {
    color = CheckerColor::White;
    return true;
  }
  if (c == 'B' || c == 'b') {
    color = CheckerColor::Black;
    return true;
  }
  return false;
}

}  // namespace

std::string BoardNotation::SquareName(Position pos) {
  std::string name;
  name += static_cast<char>('a' + pos.X);
  name += std::to_string(pos.Y + 1);
  return name;
}

std::optional<BoardNotation> BoardNotation::Parse(const std::string& text, std::string& error) {
  std::vector<std::string> fields = Split(Trim(text), ':');
  if (fields.size() != 3) {
    error = "expected three fields separated by ':' (side to move, then one field per side)";
    return std::nullopt;
  }
  BoardNotation board;
  std::string toMove = Trim(fields[0]);
  if (toMove.size() != 1 || !ParseSide(toMove[0], board.ToMove)) {
    error = "the side to move must be W or B, not " + Quoted(toMove);
    return std::nullopt;
  }
  std::set<std::pair<int, int>> used;
  bool seen[2] = {false, false};
  for (std::size_t f = 1; f < fields.size(); ++f) {
    std::string field = Trim(fields[f]);
    CheckerColor side;
    if (field.empty() || !ParseSide(field[0], side)) {
      error = "each side's field must start with W or B: " + Quoted(field);
      return std::nullopt;
    }
    if (seen[static_cast<int>(side)]) {
      error = std::string("the side ") + field[0] + " is given twice";
      return std::nullopt;
    }
    seen[static_cast<int>(side)] = true;
    std::vector<Piece>& pieces = side == CheckerColor::White ? board.White : board.Black;
    std::string list = field.substr(1);
    if (Trim(list).empty()) continue;
    for (const std::string& raw : Split(list, ',')) {
      std::string item = Trim(raw);
      Piece piece;
      if (!item.empty() && (item[0] == 'K' || item[0] == 'k')) {
        piece.Crowned = true;
        item = item.substr(1);
      }
      if (item.size() != 2 || item[0] < 'a' || item[0] > 'h' || item[1] < '1' || item[1] > '8') {
        error = Quoted(Trim(raw));
        error += " is not a square a1-h8";
        return std::nullopt;
      }
      piece.Pos = Position(item[0] - 'a', item[1] - '1');
      if (!used.insert({piece.Pos.X, piece.Pos.Y}).second) {
        error = "the square " + item + " is named twice";
        return std::nullopt;
      }
      pieces.push_back(piece);
    }
  }
  return board;
}

bool BoardNotation::FitsBoard(bool isReverseBoard, std::string& error) const {
  for (const std::vector<Piece>* side : {&White, &Black}) {
    for (const Piece& piece : *side) {
      bool even = (piece.Pos.X + piece.Pos.Y) % 2 == 0;
      if (even == isReverseBoard) {
        error = "the square " + SquareName(piece.Pos) + " is not a playing square of this board";
        return false;
      }
    }
  }
  return true;
}

void BoardNotation::SetUp(Core& core) const {
  const bool reverse = core.GameRule && core.GameRule->Options.IsReverseBoard;
  // The puzzle lay-out mirrors the column unless the board is reversed; undo that here so
  // the text's files land where they say.
  auto toPuzzle = [reverse](const std::vector<Piece>& pieces) {
    std::vector<Position> positions;
    for (const Piece& piece : pieces)
      positions.emplace_back(reverse ? piece.Pos.X : 7 - piece.Pos.X, piece.Pos.Y);
    return positions;
  };
  auto puzzle = std::make_shared<Puzzle>();
  puzzle->WhitePositions = toPuzzle(White);
  puzzle->BlackPositions = toPuzzle(Black);
  core.FirstTurnPlayer(ToMove);
  core.PrepareBoard(UserColor::White, true, puzzle);
  for (const std::vector<Piece>* side : {&White, &Black}) {
    for (const Piece& piece : *side) {
      if (!piece.Crowned) continue;
      if (CheckerPtr checker = core.GetChecker(piece.Pos.X + 8 * piece.Pos.Y + 1))
        checker->BecomeCrownChecker();
    }
  }
}

}  // namespace Checkers
