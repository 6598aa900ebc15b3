#include "src/rules/position.h"

#include <cstdlib>

namespace Checkers {

Position Position::Abs() const { return {std::abs(X), std::abs(Y)}; }

}  // namespace Checkers
