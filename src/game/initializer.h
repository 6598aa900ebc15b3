#pragma once
// The start-up component: once, when it is created, sets the frame rate and anti-aliasing and
// brings the other controllers up in a fixed order. No game starts by itself.
#include "engine/core/component.h"

namespace Checkers {

class BoardController;
class AdsController;

class Initializer : public engine::Component {
 public:
  BoardController* BoardViewComponent = nullptr;
  AdsController* AdsControllerComponent = nullptr;

 protected:
  void Awake() override;

 private:
  void WarmUpTweens();
};

}  // namespace Checkers
