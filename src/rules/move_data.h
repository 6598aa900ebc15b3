#pragma once
// The last single step of the White side: which piece went to which square. Compared by ids,
// so a step repeated after an undo (new piece objects) still matches.
#include <memory>

#include "src/rules/checker.h"
#include "src/rules/square.h"

class MoveData {
 public:
  Checkers::CheckerPtr Checker;
  Checkers::SquarePtr MiddleSquare;

  MoveData(Checkers::CheckerPtr checker, Checkers::SquarePtr middleSquare)
      : Checker(std::move(checker)), MiddleSquare(std::move(middleSquare)) {}

  // False for no object.
  bool Equals(const MoveData* obj) const;
};
