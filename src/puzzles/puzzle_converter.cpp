#include "src/puzzles/puzzle_converter.h"

#include <set>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace Checkers {
namespace {

using engine::ToLower;

// A square the rules engine can lay out: a..h and 1..8.
bool IsBoardSquare(const std::string& text) {
  if (text.size() < 2) return false;
  const char letter = ToLower(text[0]);
  return letter >= 'a' && letter <= 'h' && text[1] >= '1' && text[1] <= '8';
}

}  // namespace

Position PuzzleConverter::PlayerPosConverter(char letter, char number) {
  return Position(ToLower(letter) - 97, 8 - (number - '0'));
}

Position PuzzleConverter::EnemyPosConverter(char letter, char number) {
  return Position(104 - ToLower(letter), (number - '0') - 1);
}

std::optional<std::vector<Position>> PuzzleConverter::ConvertPuzzlePositions(
    const std::vector<std::string>& positionsInBoardFormat, CheckerColor color) {
  std::vector<Position> positions;
  positions.reserve(positionsInBoardFormat.size());
  for (const std::string& text : positionsInBoardFormat) {
    if (!IsBoardSquare(text)) {
      engine::Log::Error("Puzzle square \"" + text + "\" is not a board square.");
      return std::nullopt;
    }
    positions.push_back(color == CheckerColor::White ? PlayerPosConverter(text[0], text[1])
                                                     : EnemyPosConverter(text[0], text[1]));
  }
  return positions;
}

PuzzlePtr PuzzleConverter::ConvertPuzzle(const PuzzleFormat* format) {
  auto puzzle = std::make_shared<Puzzle>();
  if (!format) {
    engine::Log::Error("Puzzle equals null");
    return puzzle;
  }
  puzzle->OptimalMoves = format->OptimalMoves;
  puzzle->PuzzleId = format->PuzzleId;
  auto white = ConvertPuzzlePositions(format->WhitePositions, CheckerColor::White);
  auto black = ConvertPuzzlePositions(format->BlackPositions, CheckerColor::White);
  if (!white || !black) return nullptr;
  const std::string name = "Puzzle " + std::to_string(format->PuzzleId);
  // Without a Black piece the game would be over before it began.
  if (black->empty()) {
    engine::Log::Error(name + " has no Black piece.");
    return nullptr;
  }
  std::set<std::pair<int, int>> occupied;
  for (const std::vector<Position>* side : {&*white, &*black}) {
    for (const Position& pos : *side) {
      if (!occupied.insert({pos.X, pos.Y}).second) {
        engine::Log::Error(name + " puts two pieces on one square.");
        return nullptr;
      }
    }
  }
  puzzle->WhitePositions = std::move(*white);
  puzzle->BlackPositions = std::move(*black);
  return puzzle;
}

}  // namespace Checkers
