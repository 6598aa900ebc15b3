#pragma once
// Answer of a capture test: whether a capture is possible and which piece it would take.
#include "src/rules/checker.h"

namespace Checkers {

struct CheckerBooleanResult {
  bool Value = false;
  CheckerPtr CapturedChecker;
};

}  // namespace Checkers
