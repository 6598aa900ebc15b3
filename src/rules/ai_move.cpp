#include "src/rules/ai_move.h"

namespace Checkers {

std::string AiMove::ToString() const {
  std::string checker = Checker ? std::to_string(Checker->Id) : "null";
  std::string square = Square ? std::to_string(Square->Id) : "null";
  return "Checker ID: " + checker + " \nSquare ID: " + square + " \n";
}

}  // namespace Checkers
