#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace engine {

double Evaluate(Ease ease, double t) {
  if (t <= 0.0) return 0.0;
  if (t >= 1.0) return 1.0;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::OutSine: return std::sin(t * std::numbers::pi / 2.0);
    case Ease::InExpo: return std::pow(2.0, 10.0 * (t - 1.0));
    case Ease::OutQuad: return t * (2.0 - t);
  }
  return t;
}

}  // namespace engine
