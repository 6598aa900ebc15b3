#include "src/search/game_notation.h"

namespace Checkers::GameNotation {

using namespace BoardGeometry;

int SquareNumber(int square) { return 4 * (7 - Y(square)) + square % 4 + 1; }

std::string MoveText(const SearchMove& move) {
  std::string text = std::to_string(SquareNumber(move.From));
  for (int i = 0; i < move.Landings; ++i) {
    text += move.IsCapture() ? 'x' : '-';
    text += std::to_string(SquareNumber(move.Path[static_cast<std::size_t>(i)]));
  }
  return text;
}

std::string Fen(const Bitboard& board) {
  std::string text = board.SideToMove == CheckerColor::White ? "W" : "B";
  for (CheckerColor side : {CheckerColor::White, CheckerColor::Black}) {
    text += side == CheckerColor::White ? ":W" : ":B";
    // In number order, as FEN lists them.
    bool first = true;
    for (int number = 1; number <= kSquares; ++number) {
      for (int s = 0; s < kSquares; ++s) {
        if (SquareNumber(s) != number || !(board.Pieces(side) & Bit(s))) continue;
        if (!first) text += ',';
        first = false;
        if (board.Kings & Bit(s)) text += 'K';
        text += std::to_string(number);
      }
    }
  }
  return text;
}

namespace {

// The list of one side's squares; false for anything that is not one.
bool ParseSide(const std::string& list, Mask& pieces, Mask& kings, Mask taken) {
  std::size_t at = 0;
  while (at < list.size()) {
    std::size_t end = list.find(',', at);
    if (end == std::string::npos) end = list.size();
    std::string entry = list.substr(at, end - at);
    at = end + 1;
    const bool king = !entry.empty() && entry[0] == 'K';
    if (king) entry.erase(0, 1);
    if (entry.empty() || entry.size() > 2) return false;
    int number = 0;
    for (char c : entry) {
      if (c < '0' || c > '9') return false;
      number = number * 10 + (c - '0');
    }
    int square = -1;
    for (int s = 0; s < kSquares; ++s)
      if (SquareNumber(s) == number) square = s;
    if (square < 0 || ((pieces | taken) & Bit(square))) return false;
    pieces |= Bit(square);
    if (king) kings |= Bit(square);
    if (end == list.size()) break;
    if (at == list.size()) return false;  // a trailing comma
  }
  return true;
}

}  // namespace

std::optional<Bitboard> ParseFen(const std::string& text) {
  const std::size_t first = text.find(':');
  const std::size_t second = first == std::string::npos ? first : text.find(':', first + 1);
  if (second == std::string::npos || text.find(':', second + 1) != std::string::npos)
    return std::nullopt;
  const std::string turn = text.substr(0, first);
  if (turn != "W" && turn != "B") return std::nullopt;
  Bitboard board;
  board.SideToMove = turn == "W" ? CheckerColor::White : CheckerColor::Black;
  const std::string fields[] = {text.substr(first + 1, second - first - 1),
                                text.substr(second + 1)};
  bool seen[2] = {false, false};
  for (const std::string& field : fields) {
    if (field.empty() || (field[0] != 'W' && field[0] != 'B')) return std::nullopt;
    const CheckerColor side = field[0] == 'W' ? CheckerColor::White : CheckerColor::Black;
    bool& once = seen[side == CheckerColor::White ? 0 : 1];
    if (once) return std::nullopt;
    once = true;
    if (!ParseSide(field.substr(1), board.Pieces(side), board.Kings, board.Occupied()))
      return std::nullopt;
  }
  return board;
}

std::vector<std::string> NumberedMoves(const Bitboard& start,
                                       const std::vector<SearchMove>& moves) {
  std::vector<std::string> lines;
  bool whiteToMove = start.SideToMove == CheckerColor::White;
  for (const SearchMove& move : moves) {
    if (whiteToMove || lines.empty())
      lines.push_back(std::to_string(lines.size() + 1) + (whiteToMove ? ". " : ". ... "));
    else
      lines.back() += ' ';
    lines.back() += MoveText(move);
    whiteToMove = !whiteToMove;
  }
  return lines;
}

std::string Pdn(const PdnGame& game) {
  auto tag = [](const std::string& name, const std::string& value) {
    std::string escaped;
    for (char c : value) {
      if (c == '"' || c == '\\') escaped += '\\';
      escaped += c;
    }
    return "[" + name + " \"" + escaped + "\"]\n";
  };
  std::string text = tag("Event", game.Event) + tag("Date", game.Date) + tag("White", game.White) +
                     tag("Black", game.Black) + tag("Result", game.Result) +
                     tag("GameType", game.GameType);
  if (!(game.Start == Bitboard::Start())) text += tag("SetUp", "1") + tag("FEN", Fen(game.Start));
  text += "\n";
  std::string line;
  int number = 1;
  bool whiteToMove = game.Start.SideToMove == CheckerColor::White;
  auto add = [&](const std::string& word) {
    if (!line.empty() && line.size() + 1 + word.size() > 79) {
      text += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  };
  for (std::size_t i = 0; i < game.Moves.size(); ++i) {
    if (whiteToMove || i == 0) add(std::to_string(number) + (whiteToMove ? "." : "..."));
    add(MoveText(game.Moves[i]));
    if (!whiteToMove) ++number;
    whiteToMove = !whiteToMove;
  }
  add(game.Result);
  return text + line + "\n";
}

}  // namespace Checkers::GameNotation
