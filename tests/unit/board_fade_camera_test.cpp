// Piece fade waves and the camera modes, headless on a virtual clock.
#include <cmath>
#include <map>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "tests/unit/board_scene_fixture.h"

namespace {

using namespace board_test;

int Weight(Checkers::Core& core, int pieceId) {
  const auto& p = core.GetChecker(pieceId)->Square->Position;
  return p.X + p.Y;
}

TEST_F(BoardSceneTest, AHideWaveStartsOneDiagonalPerStepFromTheCornerAndFadesEachPieceOverItsTime) {
  StartDealt();
  Checkers::CheckersContainerController* container = board->CheckersContainer;
  ASSERT_TRUE(container->IsContainerActive());
  container->SetStepTimes(0.05f, 0.1f);
  container->Hide(0.5f);
  EXPECT_TRUE(container->IsAnimationActive());
  // The moment each diagonal's pieces stopped taking taps: their fade began.
  std::map<int, double> started;
  for (double t = 0; t < 1.0; t += Frame) {
    for (const auto& [id, checker] : Core().CheckersData()) {
      if (!started.count(Weight(Core(), id)) && !View(id).CheckerCollider->Enabled()) {
        started[Weight(Core(), id)] = scene->TimeSinceStart();
      }
    }
    scene->Step(Frame);
  }
  // White stands on diagonals 0-8, Black on 6-14: eight diagonals, each holding pieces.
  ASSERT_EQ(started.size(), 8u);
  int step = 0;
  for (const auto& [weight, time] : started) {
    EXPECT_EQ(weight, 2 * step);
    EXPECT_NEAR(time - started.begin()->second, 0.1 * step, 0.003) << "diagonal " << weight;
    ++step;
  }
  EXPECT_FALSE(container->IsContainerActive());
  EXPECT_FALSE(container->IsAnimationActive());
  Wait(0.1);
  EXPECT_EQ(View(1).CheckerRenderer->Material->Color.a, 0.0f);
  EXPECT_NEAR(View(1).GetTransform().LocalPosition.y, 0.48f, 1e-4f);  // lifted while fading
  EXPECT_NE(View(1).CheckerRenderer->Material, View(3).CheckerRenderer->Material);
}

// The menu closed while its hide wave still runs (a quick "Back to the game", or Resign): the
// show wave takes over, and every piece comes back to its square, seen and tappable.
TEST_F(BoardSceneTest, AShowDuringAHideWaveBringsEveryPieceBackToItsRest) {
  StartDealt();
  Checkers::CheckersContainerController* container = board->CheckersContainer;
  std::map<int, glm::vec3> rest;
  for (const auto& [id, checker] : Core().CheckersData())
    rest[id] = View(id).GetTransform().LocalPosition;
  container->Hide(0.5f);
  Wait(0.15);  // the first diagonals are fading, the last not begun
  ASSERT_TRUE(container->IsAnimationActive());
  container->Show(0.5f);
  Wait(2.0);
  EXPECT_TRUE(container->IsContainerActive());
  EXPECT_FALSE(container->IsAnimationActive());
  for (const auto& [id, at] : rest) {
    SCOPED_TRACE(id);
    EXPECT_EQ(View(id).CheckerRenderer->Material->Color.a, 1.0f);
    EXPECT_NEAR(View(id).GetTransform().LocalPosition.y, at.y, 1e-4f);
    EXPECT_TRUE(View(id).CheckerCollider->Enabled());
  }
}

// A move jumps the piece in an arc; the menu opened while it is in the air lifts the piece from
// where it is. Closed again, the menu must set it down on its square, not at the arc's height.
TEST_F(BoardSceneTest, AMenuOpenedWhileAPieceIsInTheAirLeavesItOnItsSquareWhenItCloses) {
  StartDealt();
  for (double inFlight : {0.0, 0.1, 0.2}) {
    SCOPED_TRACE(inFlight);
    SetUpPosition("W:Wc3:Bd4,h8");
    const int white = Core().GetSquare(18)->Checker->Id;
    Run("tap-piece " + std::to_string(white) + "\ntap-square 36\nwait " + std::to_string(inFlight) +
        "\n");
    board->CheckersContainer->Hide(0.5f);
    Wait(1.5);
    board->CheckersContainer->Show(0.5f);
    Wait(1.5);
    ASSERT_EQ(Core().GetChecker(white)->Square->Id, 36);
    for (const auto& [id, checker] : Core().CheckersData()) {
      if (checker->IsBeat) continue;
      SCOPED_TRACE(id);
      ExpectNear(View(id).GetTransform().LocalPosition, RestOn(checker->Square->Id));
    }
  }
}

TEST_F(BoardSceneTest, ShowingPiecesThatAreShownDoesNothingAndTheHideKeyWaitsForARunningWave) {
  StartDealt();
  Checkers::CheckersContainerController* container = board->CheckersContainer;
  const float y = View(1).GetTransform().LocalPosition.y;
  container->Show(0.0f);
  Wait(0.1);
  EXPECT_FALSE(container->IsAnimationActive());
  EXPECT_FLOAT_EQ(View(1).GetTransform().LocalPosition.y, y);

  container->Hide(0.0f);  // all at once, in this call
  EXPECT_FALSE(container->IsContainerActive());
  EXPECT_FALSE(View(1).CheckerCollider->Enabled());
  Wait(0.1);
  engine::Input::KeyDown(engine::Key::I);
  scene->Step(Frame);
  ASSERT_TRUE(container->IsAnimationActive());  // the show key started a wave with 1 s fades
  engine::Input::KeyDown(engine::Key::O);
  scene->Step(Frame);
  EXPECT_FALSE(container->IsContainerActive());  // the hide key was ignored
  Wait(2.5);
  EXPECT_TRUE(container->IsContainerActive());
  EXPECT_EQ(View(1).CheckerRenderer->Material->Color.a, 1.0f);
  EXPECT_NEAR(View(1).GetTransform().LocalPosition.y, y, 1e-4f);
  engine::Input::KeyDown(engine::Key::O);
  scene->Step(Frame);
  EXPECT_TRUE(container->IsAnimationActive());
  Wait(0.9);  // the last diagonal began about 0.42 s in and fades for 1 s
  EXPECT_GT(View(64).CheckerRenderer->Material->Color.a, 0.0f);
  Wait(0.6);
  EXPECT_EQ(View(64).CheckerRenderer->Material->Color.a, 0.0f);
}

TEST_F(BoardSceneTest, CapturedPiecesAreNeverFaded) {
  StartDealt();
  Run("tap-piece 23\ntap-square 31\nwait 0.5\ntap-piece 46\ntap-square 38\nwait 0.5\ntap-piece "
      "23\ntap-square 45\nwait 1.5\n");
  Checkers::CheckerVisual* captured = board->GetVisualFromChecker(46);
  ASSERT_TRUE(Core().GetChecker(46)->IsBeat);
  const glm::vec3 onStack = captured->GetTransform().LocalPosition;
  board->CheckersContainer->Hide(0.0f);
  Wait(0.1);
  EXPECT_EQ(captured->CheckerRenderer->Material->Color.a, 1.0f);
  ExpectNear(captured->GetTransform().LocalPosition, onStack);
  EXPECT_EQ(View(64).CheckerRenderer->Material->Color.a, 0.0f);
}

TEST_F(BoardSceneTest, ANewGameFromTheMenuStopsItsHideWaveAndShowsEveryPieceAtOnce) {
  Run("wait 0.1\nclick PlayComputerButton\nwait 0.1\nclick WhiteToggle\nwait 1.5\n");
  ASSERT_TRUE(board->CheckersContainer->IsContainerActive());
  Run("click MenuButton\nwait 0.1\nclick PlayComputerButton\nwait 0.1\nclick WhiteToggle\n");
  Checkers::CheckersContainerController* container = board->CheckersContainer;
  EXPECT_TRUE(container->IsContainerActive());
  EXPECT_FALSE(container->IsAnimationActive());
  Wait(2.0);
  ASSERT_EQ(Core().CheckersData().size(), 24u);
  for (const auto& [id, checker] : Core().CheckersData()) {
    Checkers::CheckerVisual& view = View(id);
    EXPECT_EQ(view.CheckerRenderer->Material->Color.a, 1.0f) << id;
    EXPECT_EQ(view.ChoosenCheckerRenderer->Color.a, 1.0f) << id;
    EXPECT_TRUE(view.CheckerCollider->Enabled()) << id;
    ExpectNear(view.GetTransform().LocalPosition, RestOn(checker->Square->Id));
  }
  EXPECT_EQ(board->HighlightedCheckers(), (std::set<int>{17, 19, 21, 23}));
}

TEST_F(BoardSceneTest, ThePerspectiveViewWidensAsTheCanvasNarrows) {
  CameraController* camera = game->Camera();
  for (auto [distance, expected] :
       {std::pair{189.05f, 56.0f}, {100.0f, 82.38f}, {378.1f, 112.0f}}) {
    camera->LeftCanvasSide->LocalPosition = {-distance / 2, 0, 0};
    camera->RightCanvasSide->LocalPosition = {distance / 2, 0, 0};
    camera->InitCameraFieldOfViewByDistance();
    EXPECT_NEAR(camera->CurrentFieldOfView(), expected, 0.01f) << distance;
    EXPECT_NEAR(engine::Camera::Main()->FieldOfView, expected, 0.01f);
  }
}

TEST_F(BoardSceneTest,
       TheTopDownViewIsWiderOnlyOnFourByThreeScreensAndSwitchingBackRestoresThePerspective) {
  CameraController* camera = game->Camera();
  engine::Camera* main = engine::Camera::Main();
  for (auto [aspect, expected] : {std::pair{1.333f, 65.0f},
                                  {1.3f, 56.0f},
                                  {1.4f, 56.0f},
                                  {0.5625f, 56.0f},
                                  {1.778f, 56.0f}}) {
    main->Aspect(aspect);
    camera->SetCameraState();
    ASSERT_FALSE(camera->IsPerspectiveCamera());
    Wait(1.05);
    EXPECT_NEAR(main->FieldOfView, expected, 1e-3f) << aspect;
    camera->SetCameraState();
    Wait(1.05);
    EXPECT_NEAR(main->FieldOfView, camera->CurrentFieldOfView(), 1e-3f);
  }
}

TEST_F(BoardSceneTest, ADragSpinsTheViewOneWayInTheLowerHalfTheOtherWayAboveAndNotAtAllFromAbove) {
  CameraController* camera = game->Camera();
  camera->Speed = 1.0f;
  const float half = static_cast<float>(engine::Screen::Height() / 2);
  engine::PointerEventData drag;
  drag.Delta = {10.0f, 0.0f};
  drag.Position = {10.0f, half - 1.0f};
  camera->OnDrag(drag);
  EXPECT_FLOAT_EQ(camera->ValueToRotate(), 10.0f);
  drag.Position.y = half + 1.0f;
  camera->OnDrag(drag);
  EXPECT_FLOAT_EQ(camera->ValueToRotate(), -10.0f);
  const glm::quat before = camera->Target->LocalRotation;
  scene->Step(Frame);
  EXPECT_GT(std::abs(glm::dot(before, camera->Target->LocalRotation)), 0.0f);
  EXPECT_NE(camera->Target->LocalRotation, before);
  EXPECT_LT(std::abs(camera->ValueToRotate()), 10.0f);  // coasting to a stop

  camera->SetCameraState();
  EXPECT_FALSE(camera->RotateFieldImage->RaycastTarget);
  Wait(0.6);
  camera->OnDrag(drag);
  const glm::quat topDown = camera->Target->LocalRotation;
  Wait(0.1);
  EXPECT_EQ(camera->Target->LocalRotation, topDown);
}

TEST_F(BoardSceneTest, ASpinCoastsNearlyToTheAngleItsDecayLeadsToAndThenStopsMoving) {
  CameraController* camera = game->Camera();
  camera->Speed = 1.0f;
  camera->SpeedToStop = 4.0f;
  struct Case {
    float Delta;
    double StopsWithin;  // seconds
  };
  constexpr double Display = 1.0 / 60.0;
  auto frames = [&](double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += Display) scene->Step(Display);
  };
  for (const Case c : {Case{10.0f, 1.75}, Case{-20.0f, 1.9}, Case{0.02f, 0.25}}) {
    const glm::quat before = camera->Target->LocalRotation;
    engine::PointerEventData drag;
    drag.Delta = {c.Delta, 0.0f};
    drag.Position = {10.0f, 1.0f};
    camera->OnDrag(drag);
    frames(c.StopsWithin);
    EXPECT_EQ(camera->ValueToRotate(), 0.0f) << c.Delta;
    const glm::quat stopped = camera->Target->LocalRotation;
    // Each frame keeps 1 - t of the spin, t = 4/60: v(1 - t) + v(1 - t)^2 + ... = v(1 - t)/t;
    // what is left out, once the spin is too slow to see, is under a sixth of a degree.
    const float t = 4.0f / 60.0f;
    const float whole = std::fabs(c.Delta) * (1.0f - t) / t;
    const float turned = glm::degrees(glm::angle(glm::inverse(before) * stopped));
    EXPECT_LE(turned, whole + 1e-3f) << c.Delta;
    EXPECT_GT(turned, whole - 0.15f) << c.Delta;
    frames(0.5);
    EXPECT_EQ(camera->Target->LocalRotation, stopped) << c.Delta;
  }
}

TEST_F(BoardSceneTest, ADragThatEndsARestTurnsTheViewAsMuchAsOneMidSpinDoes) {
  CameraController* camera = game->Camera();
  camera->Speed = 1.0f;
  camera->SpeedToStop = 4.0f;
  constexpr double Display = 1.0 / 60.0;
  // The frame a sample arrives in keeps 1 - 4/60 of it, however long nothing was drawn before.
  const float expected = 10.0f * (1.0f - 4.0f / 60.0f);
  for (const double rest : {Display, 0.5, 5.0}) {
    for (int i = 0; i < 200 && camera->ValueToRotate() != 0.0f; ++i) scene->Step(Display);
    ASSERT_EQ(camera->ValueToRotate(), 0.0f);
    const glm::quat before = camera->Target->LocalRotation;
    engine::PointerEventData drag;
    drag.Delta = {10.0f, 0.0f};
    drag.Position = {10.0f, 1.0f};
    camera->OnDrag(drag);
    scene->Step(rest);
    const float turned =
        glm::degrees(glm::angle(glm::inverse(before) * camera->Target->LocalRotation));
    EXPECT_NEAR(turned, expected, 1e-3f) << rest;
    EXPECT_NEAR(camera->ValueToRotate(), expected, 1e-4f) << rest;  // and it coasts on
  }
}

TEST_F(BoardSceneTest, SwitchingTheCameraUpdatesTheTurnIndicatorOnlyDuringAGame) {
  CameraController* camera = game->Camera();
  camera->SetCameraState();
  EXPECT_FALSE(board->TurnObjectParentTopDown->ActiveSelf());  // no game: left alone
  camera->SetCameraState();
  StartDealt();
  camera->SetCameraState();
  EXPECT_FALSE(board->TurnObjectParentPerspective->ActiveSelf());
  EXPECT_TRUE(board->TurnObjectParentTopDown->ActiveSelf());
  EXPECT_TRUE(board->CurrentTurnWhiteColorImageForTopDownCamera->Enabled());
  EXPECT_FALSE(board->CurrentTurnBlackColorImageForTopDownCamera->Enabled());
  Wait(0.6);
  camera->ResetCamera();
  Wait(0.3);
  EXPECT_FALSE(camera->IsPerspectiveCamera());  // a reset keeps the mode
}

TEST_F(BoardSceneTest, TheTopDownPoseLooksStraightDownOnTheBoard) {
  CameraController* camera = game->Camera();
  camera->SetCameraState();
  Wait(0.6);
  const glm::vec3 forward = engine::Camera::Main()->GetTransform().Forward();
  EXPECT_NEAR(forward.y, -1.0f, 1e-3f);
}

}  // namespace
