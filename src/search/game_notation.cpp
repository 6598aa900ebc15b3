#include "src/search/game_notation.h"

namespace Checkers::GameNotation {

using namespace BoardGeometry;
using Corner = PdnConvention::Corner;

int SquareNumber(int square, const ShownBoard& shown) {
  // Where the square is on the screen (the rules engine's column, which the search mirrors
  // under the reversed colouring), then on the convention's board, which has its start colour
  // at the bottom: the same board turned half round when the user plays the other colour.
  const int column = shown.ReverseBoard ? 7 - X(square) : X(square);
  const bool turned = shown.UsersColor != shown.Convention.StartColor;
  const int x = turned ? 7 - column : column;
  const int y = turned ? 7 - Y(square) : Y(square);
  const Corner corner = shown.Convention.SquareOne;
  const int row = corner == Corner::BottomLeft || corner == Corner::BottomRight ? y : 7 - y;
  const int along = corner == Corner::BottomLeft || corner == Corner::TopLeft ? x / 2 : (7 - x) / 2;
  return 4 * row + along + 1;
}

std::string MoveText(const SearchMove& move, const ShownBoard& shown) {
  std::string text = std::to_string(SquareNumber(move.From, shown));
  for (int i = 0; i < move.Landings; ++i) {
    text += move.IsCapture() ? 'x' : '-';
    text += std::to_string(SquareNumber(move.Path[static_cast<std::size_t>(i)], shown));
  }
  return text;
}

std::string Fen(const Bitboard& board, const ShownBoard& shown) {
  std::string text = shown.Shown(board.SideToMove) == CheckerColor::White ? "W" : "B";
  for (CheckerColor side : {CheckerColor::White, CheckerColor::Black}) {
    text += side == CheckerColor::White ? ":W" : ":B";
    const Mask pieces = board.Pieces(shown.Shown(side));
    // In number order, as FEN lists them.
    bool first = true;
    for (int number = 1; number <= kSquares; ++number) {
      for (int s = 0; s < kSquares; ++s) {
        if (SquareNumber(s, shown) != number || !(pieces & Bit(s))) continue;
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
bool ParseSide(const std::string& list, const ShownBoard& shown, Mask& pieces, Mask& kings,
               Mask taken) {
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
      if (SquareNumber(s, shown) == number) square = s;
    if (square < 0 || ((pieces | taken) & Bit(square))) return false;
    pieces |= Bit(square);
    if (king) kings |= Bit(square);
    if (end == list.size()) break;
    if (at == list.size()) return false;  // a trailing comma
  }
  return true;
}

}  // namespace

std::optional<Bitboard> ParseFen(const std::string& text, const ShownBoard& shown) {
  const std::size_t first = text.find(':');
  const std::size_t second = first == std::string::npos ? first : text.find(':', first + 1);
  if (second == std::string::npos || text.find(':', second + 1) != std::string::npos)
    return std::nullopt;
  const std::string turn = text.substr(0, first);
  if (turn != "W" && turn != "B") return std::nullopt;
  Bitboard board;
  board.SideToMove = shown.Shown(turn == "W" ? CheckerColor::White : CheckerColor::Black);
  const std::string fields[] = {text.substr(first + 1, second - first - 1),
                                text.substr(second + 1)};
  bool seen[2] = {false, false};
  for (const std::string& field : fields) {
    if (field.empty() || (field[0] != 'W' && field[0] != 'B')) return std::nullopt;
    const CheckerColor side = field[0] == 'W' ? CheckerColor::White : CheckerColor::Black;
    bool& once = seen[side == CheckerColor::White ? 0 : 1];
    if (once) return std::nullopt;
    once = true;
    if (!ParseSide(field.substr(1), shown, board.Pieces(shown.Shown(side)), board.Kings,
                   board.Occupied()))
      return std::nullopt;
  }
  return board;
}

std::vector<std::string> NumberedMoves(const Bitboard& start, const std::vector<SearchMove>& moves,
                                       const ShownBoard& shown) {
  std::vector<std::string> lines;
  bool whiteToMove = shown.Shown(start.SideToMove) == CheckerColor::White;
  for (const SearchMove& move : moves) {
    if (whiteToMove || lines.empty())
      lines.push_back(std::to_string(lines.size() + 1) + (whiteToMove ? ". " : ". ... "));
    else
      lines.back() += ' ';
    lines.back() += MoveText(move, shown);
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
  const ShownBoard& shown = game.Shown;
  const PdnConvention& convention = shown.Convention;
  std::string text = tag("Event", game.Event) + tag("Date", game.Date) + tag("White", game.White) +
                     tag("Black", game.Black) + tag("Result", game.Result) +
                     tag("GameType", convention.GameTypeTag());
  if (!convention.Variant.empty()) text += tag("Variant", convention.Variant);
  // Each side's men on its own three rows are the start of every listed variant, whichever
  // colour the user took; only who moves first may differ from the convention's.
  const Bitboard start = Bitboard::Start();
  const bool fromStart = game.Start.White == start.White && game.Start.Black == start.Black &&
                         game.Start.Kings == 0 &&
                         shown.Shown(game.Start.SideToMove) == convention.StartColor;
  if (!fromStart) text += tag("SetUp", "1") + tag("FEN", Fen(game.Start, shown));
  text += "\n";
  std::string line;
  int number = 1;
  bool whiteToMove = shown.Shown(game.Start.SideToMove) == CheckerColor::White;
  auto add = [&](const std::string& word) {
    if (!line.empty() && line.size() + 1 + word.size() > 79) {
      text += line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  };
  for (std::size_t i = 0; i < game.Moves.size(); ++i) {
    if (whiteToMove || i == 0) add(std::to_string(number) + (whiteToMove ? "." : "..."));
    add(MoveText(game.Moves[i], shown));
    if (!whiteToMove) ++number;
    whiteToMove = !whiteToMove;
  }
  add(game.Result);
  return text + line + "\n";
}

}  // namespace Checkers::GameNotation
