#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/tween/tweens.h"

using namespace engine;

namespace {

constexpr float kTol = 1e-4f;

class TweenTest : public ::testing::Test {
 protected:
  Transform& MakeTransform(const glm::vec3& position = glm::vec3(0.0f)) {
    GameObject* o = scene.CreateObject("o");
    o->GetTransform().LocalPosition = position;
    return o->GetTransform();
  }
  std::size_t Active() { return Tweens::Of(scene).ActiveCount(); }

  Scene scene;
  std::vector<std::string> trace;
};

// Starts tweens from inside a component's frame tick, like game code does.
class Starter : public Component {
 public:
  std::function<void()> OnFirstUpdate;
  void Update() override {
    if (OnFirstUpdate) std::exchange(OnFirstUpdate, nullptr)();
  }
};

}  // namespace

TEST(EaseTest, CurvesMatchTheirFormulasAtSamplePoints) {
  struct Case {
    Ease ease;
    double t, expected;
  };
  const Case cases[] = {
      {Ease::Linear, 0.25, 0.25},      {Ease::Linear, 0.5, 0.5},
      {Ease::OutSine, 0.5, 0.7071068}, {Ease::OutSine, 1.0 / 3.0, 0.5},
      {Ease::InExpo, 0.5, 0.03125},    {Ease::InExpo, 0.9, 0.5},
      {Ease::OutQuad, 0.5, 0.75},      {Ease::OutQuad, 0.25, 0.4375},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-6) << static_cast<int>(c.ease) << " " << c.t;
  }
  for (Ease e : {Ease::Linear, Ease::OutSine, Ease::InExpo, Ease::OutQuad}) {
    EXPECT_EQ(Evaluate(e, 0.0), 0.0);
    EXPECT_EQ(Evaluate(e, 1.0), 1.0);
  }
}

TEST_F(TweenTest, LocalMoveStartsFromTheValueAtItsFirstUpdateAndEndsExactlyOnTime) {
  Transform& t = MakeTransform({1, 0, 0});
  int done = 0;
  auto handle = Tween::LocalMove(t, {3, 2, 0}, 1.0f).OnComplete([&] { done++; });
  t.LocalPosition = {2, 0, 0};  // moved before the tween ran: it starts from here
  scene.Step(0.5);
  // Default easing OutQuad: 0.75 of the way after half the time.
  EXPECT_NEAR(t.LocalPosition.x, 2.75f, kTol);
  EXPECT_NEAR(t.LocalPosition.y, 1.5f, kTol);
  EXPECT_TRUE(handle.IsActive());
  scene.Step(0.5);
  EXPECT_EQ(t.LocalPosition, glm::vec3(3, 2, 0));
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(handle.IsActive());
  EXPECT_EQ(Active(), 0u);
  scene.Step(0.5);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, TweensRunOnScaledTimeAndFinishAfterTheirDurationInFrames) {
  Transform& t = MakeTransform();
  bool done = false;
  Tween::LocalMove(t, {1, 0, 0}, 0.4f).SetEase(Ease::OutSine).OnComplete([&] { done = true; });
  scene.Run(0.4 - 1.0 / 60.0);
  EXPECT_FALSE(done);
  scene.Step(1.0 / 60.0);
  EXPECT_TRUE(done);

  scene.TimeScale(0.5f);
  Tween::LocalMove(t, {0, 0, 0}, 1.0f).SetEase(Ease::Linear);
  scene.Step(1.0);
  EXPECT_NEAR(t.LocalPosition.x, 0.5f, kTol);
}

TEST_F(TweenTest, ZeroDurationTweenEndsAtTheNextTweenUpdate) {
  Transform& t = MakeTransform({0, 1, 0});
  Transform& slow = MakeTransform();
  float alpha = 0.0f;
  GameObject* host = scene.CreateObject("host");
  auto* starter = host->AddComponent<Starter>();
  starter->OnFirstUpdate = [&] {
    // Made in a frame tick: the same frame's tween update finishes it, and a timed tween
    // made beside it has not advanced yet in that update.
    Tween::LocalMoveY(t, 0.8f, 0.0f);
    Tween::To([&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0.0f);
    Tween::LocalMove(slow, {1, 0, 0}, 0.2f).SetEase(Ease::Linear);
  };
  scene.Step(0.1);
  EXPECT_FLOAT_EQ(t.LocalPosition.y, 0.8f);
  EXPECT_EQ(alpha, 1.0f);
  EXPECT_EQ(slow.LocalPosition.x, 0.0f);
  scene.Step(0.1);
  EXPECT_NEAR(slow.LocalPosition.x, 0.5f, kTol);

  Tween::LocalMoveY(t, 0.6f, 0.0f);  // between frames: the next frame finishes it
  EXPECT_FLOAT_EQ(t.LocalPosition.y, 0.8f);
  scene.Step(0.1);
  EXPECT_FLOAT_EQ(t.LocalPosition.y, 0.6f);
  EXPECT_EQ(Active(), 0u);
}

TEST_F(TweenTest, KillWithCompletionJumpsToTheEndAndRunsTheActionInsideTheCall) {
  Transform& a = MakeTransform();
  Transform& other = MakeTransform();
  std::vector<std::string> order;
  Tween::LocalMove(a, {1, 0, 0}, 1.0f).OnComplete([&] {
    order.push_back("first done");
    // A tween started by a completion action survives the kill that ran the action.
    Tween::LocalMove(a, {5, 0, 0}, 1.0f);
  });
  Tween::ShakePosition(a, 1.0f, {0.1f, 0.1f, 0.1f});
  Tween::LocalMove(other, {2, 0, 0}, 1.0f);
  scene.Step(0.25);

  EXPECT_EQ(Tween::Kill(&a, true), 2);
  order.push_back("after kill");
  EXPECT_EQ(order, (std::vector<std::string>{"first done", "after kill"}));
  // The shake, stopped after the move, put the transform back where it started shaking.
  EXPECT_EQ(a.LocalPosition.y, 0.0f);
  EXPECT_EQ(Active(), 2u);  // the other transform's move and the follow-up
  scene.Step(0.25);
  EXPECT_GT(other.LocalPosition.x, 0.0f);
}

TEST_F(TweenTest, KillWithoutCompletionLeavesTheValueAndSkipsTheAction) {
  Transform& t = MakeTransform();
  bool done = false;
  Tween::LocalMove(t, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
  scene.Step(0.5);
  EXPECT_EQ(Tween::Kill(&t), 1);
  EXPECT_NEAR(t.LocalPosition.x, 0.5f, kTol);
  scene.Step(1.0);
  EXPECT_NEAR(t.LocalPosition.x, 0.5f, kTol);
  EXPECT_FALSE(done);
  EXPECT_EQ(Tween::Kill(&t, true), 0);
  EXPECT_FALSE(done);
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthFadesOutAndReturnsExactlyToTheStart) {
  const glm::vec3 start(1.5f, 0.28f, -2.5f);
  Transform& t = MakeTransform(start);
  Tween::ShakePosition(t, 0.2f, {0.05f, 0.0f, 0.05f}, 15, 90.0f, true).SetEase(Ease::Linear);
  float earlyMax = 0.0f, lateMax = 0.0f;
  for (int frame = 1; frame <= 200; ++frame) {
    scene.Step(0.001);
    const glm::vec3 offset = t.LocalPosition - start;
    EXPECT_EQ(offset.y, 0.0f);
    EXPECT_LE(std::fabs(offset.x), 0.05f + 1e-6f);
    EXPECT_LE(std::fabs(offset.z), 0.05f + 1e-6f);
    const float size = glm::length(offset);
    if (frame <= 50) earlyMax = std::max(earlyMax, size);
    if (frame >= 160 && frame < 200) lateMax = std::max(lateMax, size);
  }
  EXPECT_GT(earlyMax, 0.03f);
  EXPECT_LT(lateMax, earlyMax * 0.5f);
  EXPECT_EQ(t.LocalPosition, start);
  EXPECT_EQ(Active(), 0u);
}

TEST_F(TweenTest, AJumpRisesMostHalfwayAndLandsExactlyOnItsEnd) {
  Transform& t = MakeTransform({0.0f, 0.28f, 0.0f});
  Tween::LocalJump(t, {2.0f, 0.28f, 2.0f}, 0.5f, 1.0f).SetEase(Ease::Linear);
  scene.Step(0.25);
  EXPECT_NEAR(t.LocalPosition.x, 0.5f, kTol);
  EXPECT_NEAR(t.LocalPosition.y, 0.28f + 0.5f * 0.75f, kTol);
  scene.Step(0.25);
  EXPECT_NEAR(t.LocalPosition.y, 0.78f, kTol);
  scene.Step(0.5);
  EXPECT_EQ(t.LocalPosition, glm::vec3(2.0f, 0.28f, 2.0f));

  // Stopped with completion it lands at once; without, it stays in the air.
  Tween::LocalJump(t, {0.0f, 0.28f, 0.0f}, 0.5f, 1.0f).SetEase(Ease::Linear);
  scene.Step(0.5);
  EXPECT_EQ(Tween::Kill(&t, false), 1);
  EXPECT_NEAR(t.LocalPosition.y, 0.78f, kTol);
  Tween::LocalJump(t, {0.0f, 0.28f, 0.0f}, 0.5f, 1.0f);
  scene.Step(0.1);
  Tween::Kill(&t, true);
  EXPECT_EQ(t.LocalPosition, glm::vec3(0.0f, 0.28f, 0.0f));
}

TEST_F(TweenTest, SequenceAppendsOneAfterAnotherAndJoinsAlongside) {
  Transform& t = MakeTransform();
  float alpha = 0.0f;
  std::vector<std::string> order;
  auto seq = Tween::Sequence();
  seq.Append(Tween::LocalMove(t, {1, 0, 0}, 0.2f).SetEase(Ease::Linear).OnComplete([&] {
       order.push_back("a");
     }))
      // Starts when the first ends, from where the first ended.
      .Append(Tween::LocalMove(t, {1, 0, 1}, 0.4f).SetEase(Ease::Linear).OnComplete([&] {
        order.push_back("b");
      }))
      .Join(Tween::To([&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0.2f)
                .SetEase(Ease::Linear)
                .OnComplete([&] { order.push_back("c"); }))
      .OnComplete([&] { order.push_back("seq"); });
  EXPECT_EQ(Active(), 1u);

  scene.Step(0.1);
  EXPECT_NEAR(t.LocalPosition.x, 0.5f, kTol);
  EXPECT_EQ(alpha, 0.0f);
  scene.Step(0.2);  // 0.3 s: b and c are 0.1 s in
  EXPECT_EQ(order, (std::vector<std::string>{"a"}));
  EXPECT_NEAR(t.LocalPosition.x, 1.0f, kTol);
  EXPECT_NEAR(t.LocalPosition.z, 0.25f, kTol);
  EXPECT_NEAR(alpha, 0.5f, kTol);
  scene.Step(0.2);  // 0.5 s
  EXPECT_EQ(order, (std::vector<std::string>{"a", "c"}));
  scene.Step(0.1);  // 0.6 s
  EXPECT_EQ(order, (std::vector<std::string>{"a", "c", "b", "seq"}));
  EXPECT_EQ(t.LocalPosition, glm::vec3(1, 0, 1));
  EXPECT_EQ(Active(), 0u);
}

TEST_F(TweenTest, SequenceTakesOnlyTweensThatHaveNotRun) {
  LogCapture log;
  Transform& t = MakeTransform();
  auto started = Tween::LocalMove(t, {1, 0, 0}, 1.0f);
  scene.Step(0.1);
  auto seq = Tween::Sequence();
  seq.Append(started);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_EQ(Active(), 2u);  // the move still runs on its own
  scene.Step(0.1);
  EXPECT_EQ(Active(), 1u);  // the empty sequence ended at once
}

TEST_F(TweenTest, KillingATargetInsideASequenceStopsOnlyThatTween) {
  Transform& t = MakeTransform({0, 0.28f, 0});
  float alpha = 0.0f;
  const int material = 0;  // stands for the key of a material
  bool moveDone = false, seqDone = false;
  auto seq = Tween::Sequence();
  seq.Append(Tween::LocalMoveY(t, 0.48f, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
       moveDone = true;
     }))
      .Join(Tween::To([&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0.5f)
                .SetTarget(&material))
      .OnComplete([&] { seqDone = true; });
  scene.Step(0.25);

  EXPECT_EQ(Tween::Kill(&t, false), 1);
  EXPECT_NEAR(t.LocalPosition.y, 0.38f, kTol);
  scene.Step(0.5);
  EXPECT_NEAR(t.LocalPosition.y, 0.38f, kTol);
  EXPECT_FALSE(moveDone);
  EXPECT_EQ(alpha, 1.0f);
  EXPECT_TRUE(seqDone);

  // With completion the tween inside jumps to its end; the sequence plays on.
  seqDone = false;
  alpha = 0.0f;
  auto again = Tween::Sequence();
  again.Append(Tween::LocalMoveY(t, 0.28f, 0.5f).OnComplete([&] { moveDone = true; }))
      .Join(Tween::To([&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0.5f))
      .OnComplete([&] { seqDone = true; });
  scene.Step(0.1);
  EXPECT_EQ(Tween::Kill(&t, true), 1);
  EXPECT_TRUE(moveDone);
  EXPECT_FLOAT_EQ(t.LocalPosition.y, 0.28f);
  EXPECT_TRUE(again.IsActive());
  EXPECT_LT(alpha, 1.0f);
  again.Kill(true);
  EXPECT_EQ(alpha, 1.0f);
  EXPECT_TRUE(seqDone);
}

TEST_F(TweenTest, RotationTurnsEachEulerAngleFromItsCurrentValue) {
  struct Case {
    RotateMode mode;
    glm::vec3 from, to, halfway;
  };
  const Case cases[] = {
      // Numerically: 350 -> 10 goes back through 180.
      {RotateMode::Numeric, {0, 350, 0}, {0, 10, 0}, {0, 180, 0}},
      {RotateMode::Numeric, {20, 0, 0}, {60, 0, 0}, {40, 0, 0}},
      {RotateMode::Fastest, {0, 350, 0}, {0, 10, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    Transform& t = MakeTransform();
    t.EulerAngles(c.from);
    Tween::Rotate(t, c.to, 1.0f, c.mode).SetEase(Ease::Linear);
    scene.Step(0.5);
    const glm::quat expected = Transform::FromEuler(c.halfway);
    EXPECT_NEAR(std::fabs(glm::dot(t.Rotation(), expected)), 1.0f, 1e-5f) << c.halfway.y;
    scene.Step(0.5);
    EXPECT_NEAR(std::fabs(glm::dot(t.Rotation(), Transform::FromEuler(c.to))), 1.0f, 1e-5f);
  }
}

TEST_F(TweenTest, TweensOfADestroyedObjectAreDroppedWithoutTouchingIt) {
  GameObject* o = scene.CreateObject("piece");
  Transform* t = &o->GetTransform();
  float alpha = 0.0f;
  bool done = false;
  Tween::LocalMove(*t, {1, 0, 0}, 1.0f).OnComplete([&] { done = true; });
  auto fade =
      Tween::To([t] { return t->LocalScale.x; }, [t](float v) { t->LocalScale.x = v; }, 0.0f, 1.0f)
          .LinkTo(*o);
  auto seq = Tween::Sequence();
  seq.Append(Tween::ShakePosition(*t, 1.0f, {1, 1, 1}))
      .Join(Tween::To([&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 1.0f));
  scene.Step(0.1);
  scene.Destroy(o);
  scene.Step(0.1);  // the object's memory is freed at the end of this frame
  scene.Step(0.1);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(Tween::Kill(t, true), 0);
  scene.Step(1.0);
  EXPECT_FALSE(done);
  EXPECT_EQ(alpha, 1.0f);  // the sequence's own float tween played on
  EXPECT_EQ(Active(), 0u);

  // Destroyed now but not yet freed: a kill with completion leaves it alone too.
  GameObject* p = scene.CreateObject("other");
  Tween::LocalMove(p->GetTransform(), {1, 0, 0}, 1.0f).OnComplete([&] { done = true; });
  scene.DestroyImmediate(p);
  EXPECT_EQ(Tween::Kill(&p->GetTransform(), true), 1);
  EXPECT_FALSE(done);
}

TEST(TweensTest, ManagerGoesWithItsSceneWithoutRunningActions) {
  bool done = false;
  {
    Scene scene;
    scene.MakeCurrent();
    Tweens::Init(scene);
    GameObject* o = scene.CreateObject("o");
    Tween::LocalMove(o->GetTransform(), {1, 0, 0}, 1.0f).OnComplete([&] { done = true; });
    EXPECT_EQ(Tweens::All().size(), 1u);
  }
  EXPECT_FALSE(done);
  EXPECT_TRUE(Tweens::All().empty());

  LogCapture log;
  EXPECT_FALSE(Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).IsActive());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "tween not started: there is no scene to run it"));
}
