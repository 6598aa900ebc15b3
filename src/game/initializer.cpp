#include "src/game/initializer.h"

#include "engine/core/application.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"
#include "src/board_view/board_controller.h"
#include "src/game/game_rules_controller.h"
#include "src/puzzles/puzzle_controller.h"
#include "src/ui/ads_controller.h"
#include "src/ui/ui_view_controller.h"

namespace Checkers {

void Initializer::Awake() {
  engine::Application::TargetFrameRate(60);
  engine::Application::AntiAliasing(0);
  UiViewController::Instance()->Iniialize();
  GameRulesController::Instance()->SetRuleFromProgress();
  WarmUpTweens();
  BoardController::Instance()->InitColor();
  if (AdsControllerComponent) AdsControllerComponent->InitializeADS();
  PuzzleController::Instance()->GetPuzzlles();
  PuzzleController::Instance()->GetProgress();
}

void Initializer::WarmUpTweens() {
  // One tween of each kind before the first board animation, so none of them pays for its
  // first use in the middle of a move.
  engine::Transform& t = GetTransform();
  engine::Tweens::Init(GetScene());
  engine::Tween::Kill(&t, false);
  engine::Tween::LocalMove(t, glm::vec3(0.0f), 0.001f);
  engine::Tween::Rotate(t, glm::vec3(0.0f), 0.001f, engine::RotateMode::Fastest);
  engine::Tween::ShakePosition(t, 0.001f, glm::vec3(0.0f), 10, 90.0f, true);
  auto value = std::make_shared<float>(0.0f);
  engine::Tween::To([value] { return *value; }, [value](float v) { *value = v; }, 0.0f, 0.001f)
      .LinkTo(Object());
}

}  // namespace Checkers
