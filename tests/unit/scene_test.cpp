#include "engine/core/scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"

using namespace engine;

namespace {

std::vector<std::string>* g_trace = nullptr;
void Trace(const std::string& s) {
  if (g_trace) g_trace->push_back(s);
}

class Probe : public Component {
 public:
  std::string Tag = "p";
  void Awake() override { Trace(Tag + ".Awake"); }
  void OnEnable() override { Trace(Tag + ".OnEnable"); }
  void Start() override { Trace(Tag + ".Start"); }
  void Update() override { Trace(Tag + ".Update"); }
  void OnDisable() override { Trace(Tag + ".OnDisable"); }
  void OnDestroy() override { Trace(Tag + ".OnDestroy"); }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { g_trace = &trace; }
  void TearDown() override { g_trace = nullptr; }
  std::vector<std::string> trace;
  Scene scene;
};

}  // namespace

TEST_F(SceneTest, LifecycleRunsCreationEnableStartUpdateDisableDestroyInOrder) {
  GameObject* o = scene.CreateObject("o");
  o->AddComponent<Probe>();
  scene.Step(0.1);
  scene.Step(0.1);
  o->SetActive(false);
  o->SetActive(true);
  scene.DestroyImmediate(o);
  EXPECT_EQ(trace,
            (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.Update",
                                      "p.OnDisable", "p.OnEnable", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(SceneTest, CreationStepWaitsForFirstActivationAndForEndOfLoad) {
  GameObject* hidden = scene.CreateObject("hidden");
  hidden->SetActive(false);
  hidden->AddComponent<Probe>()->Tag = "h";
  EXPECT_TRUE(trace.empty());
  hidden->SetActive(true);
  EXPECT_EQ(trace, (std::vector<std::string>{"h.Awake", "h.OnEnable"}));

  trace.clear();
  scene.BeginLoad();
  auto* a = scene.CreateObject("a")->AddComponent<Probe>();
  a->Tag = "a";
  auto* b = scene.CreateObject("b")->AddComponent<Probe>();
  b->Tag = "b";
  EXPECT_TRUE(trace.empty());
  scene.EndLoad();
  EXPECT_EQ(trace, (std::vector<std::string>{"a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable"}));
}

TEST_F(SceneTest, DeactivatingAParentDisablesChildrenAndFindByTypeSkipsThem) {
  GameObject* parent = scene.CreateObject("parent");
  GameObject* child = scene.CreateObject("child", parent);
  auto* probe = child->AddComponent<Probe>();
  EXPECT_EQ(scene.FindObjectOfType<Probe>(), probe);
  parent->SetActive(false);
  EXPECT_FALSE(child->ActiveInHierarchy());
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_EQ(scene.FindObjectOfType<Probe>(), nullptr);
  EXPECT_EQ(trace.back(), "p.OnDisable");
}

TEST_F(SceneTest, ActivityFollowsEveryAncestorThroughActivationAndReparentingAtAnyDepth) {
  GameObject* root = scene.CreateObject("root");
  GameObject* mid = scene.CreateObject("mid", root);
  GameObject* leaf = scene.CreateObject("leaf", mid);
  GameObject* other = scene.CreateObject("other");
  auto* probe = leaf->AddComponent<Probe>();
  probe->Tag = "leaf";
  GameObject* late = nullptr;
  struct Case {
    const char* Action;
    std::function<void()> Run;
    bool LeafActive;
  };
  const std::vector<Case> cases = {
      {"root off", [&] { root->SetActive(false); }, false},
      {"leaf moved under an active object", [&] { leaf->SetParent(other); }, true},
      {"leaf back under the inactive root", [&] { leaf->SetParent(mid); }, false},
      {"a child made under the inactive tree", [&] { late = scene.CreateObject("late", leaf); },
       false},
      {"root on", [&] { root->SetActive(true); }, true},
      {"mid off, root off and on",
       [&] {
         mid->SetActive(false);
         root->SetActive(false);
         root->SetActive(true);
       },
       false},
      {"mid moved to the top, still off", [&] { mid->SetParent(nullptr); }, false},
      {"mid on", [&] { mid->SetActive(true); }, true},
      {"other off, mid under it",
       [&] {
         other->SetActive(false);
         mid->SetParent(other);
       },
       false},
      {"other on", [&] { other->SetActive(true); }, true},
  };
  // The definition: active when the object and every ancestor are.
  auto walked = [](const GameObject* o) {
    for (; o; o = o->Parent()) {
      if (!o->ActiveSelf()) return false;
    }
    return true;
  };
  for (const Case& c : cases) {
    trace.clear();
    c.Run();
    scene.Step(0.1);
    EXPECT_EQ(leaf->ActiveInHierarchy(), c.LeafActive) << c.Action;
    EXPECT_EQ(!trace.empty() && trace.back() == "leaf.Update", c.LeafActive) << c.Action;
    for (const GameObject* o : scene.Objects()) {
      EXPECT_EQ(o->ActiveInHierarchy(), walked(o)) << c.Action << ": " << o->Name;
    }
  }
  ASSERT_NE(late, nullptr);
  EXPECT_TRUE(late->ActiveInHierarchy());
  scene.DestroyImmediate(leaf);
  EXPECT_FALSE(leaf->ActiveInHierarchy());
}

TEST_F(SceneTest, DelayedDestroyHappensAtEndOfFrameOnceTheDelayHasPassed) {
  GameObject* o = scene.CreateObject("o");
  ObjectRef<GameObject> ref(o);
  scene.Destroy(o, 0.5f);
  scene.Step(0.25);
  EXPECT_TRUE(ref);
  scene.Step(0.25);
  EXPECT_FALSE(ref);
}

TEST_F(SceneTest, TransformComposesParentPoseAndReportsEulerAngles) {
  GameObject* parent = scene.CreateObject("parent");
  GameObject* child = scene.CreateObject("child", parent);
  parent->GetTransform().LocalPosition = {1, 2, 3};
  parent->GetTransform().LocalEulerAngles({0, 90, 0});
  child->GetTransform().LocalPosition = {0, 0, 1};
  glm::vec3 world = child->GetTransform().Position();
  EXPECT_NEAR(world.x, 2, 1e-5);
  EXPECT_NEAR(world.y, 2, 1e-5);
  EXPECT_NEAR(world.z, 3, 1e-5);
  for (glm::vec3 e : {glm::vec3(30, 45, 10), glm::vec3(350, 200, 0), glm::vec3(0, 0, 270)}) {
    glm::vec3 back = Transform::ToEuler(Transform::FromEuler(e));
    EXPECT_NEAR(back.x, e.x, 1e-3);
    EXPECT_NEAR(back.y, e.y, 1e-3);
    EXPECT_NEAR(back.z, e.z, 1e-3);
  }
}

namespace {

class FrameOrderProbe : public Component {
 public:
  void Update() override {
    Trace("update");
    if (!started) {
      started = true;
      StartRoutine(Steps());
    }
  }
  void LateUpdate() override { Trace("late update"); }
  Routine Steps() {
    Trace("routine first step");
    co_await NextFrame();
    Trace("routine next frame");
    co_await WaitForEndOfFrame();
    Trace("routine end of frame");
  }
  bool started = false;
};

}  // namespace

TEST_F(SceneTest, FrameRunsEventsUpdateRoutinesTweensLateUpdateRenderEndOfFrameInOrder) {
  scene.CreateObject("o")->AddComponent<FrameOrderProbe>();
  scene.SetTweenUpdater([](float) { Trace("tweens"); });
  scene.SetRenderer([] { Trace("render"); });
  scene.Post([] { Trace("event"); });
  scene.Step(1.0 / 60);
  scene.Step(1.0 / 60);
  EXPECT_EQ(trace,
            (std::vector<std::string>{"event", "update", "routine first step", "tweens",
                                      "late update", "render", "update", "routine next frame",
                                      "tweens", "late update", "render", "routine end of frame"}));
}

namespace {

class Waiter : public Component {
 public:
  Routine WaitThenMark(double seconds) {
    co_await WaitForSeconds(seconds);
    ++marks;
  }
  Routine UntilFlag() {
    co_await WaitUntil([this] { return flag; });
    ++marks;
  }
  int marks = 0;
  bool flag = false;
};

}  // namespace

TEST_F(SceneTest, RoutinesWaitScaledSecondsAndConditions) {
  auto* w = scene.CreateObject("w")->AddComponent<Waiter>();
  w->StartRoutine(w->WaitThenMark(1.0));
  scene.TimeScale(0.5f);
  scene.Run(1.5);
  EXPECT_EQ(w->marks, 0);  // 0.75 s of game time
  scene.Run(0.6);
  EXPECT_EQ(w->marks, 1);

  RoutineHandle h = w->StartRoutine(w->UntilFlag());
  scene.Step(0.1);
  EXPECT_TRUE(h.Running());
  w->flag = true;
  scene.Step(0.1);
  EXPECT_FALSE(h.Running());
  EXPECT_EQ(w->marks, 2);
}

TEST_F(SceneTest, RoutinesStopOnDeactivateAndNeverResumeIntoADestroyedObject) {
  GameObject* o = scene.CreateObject("w");
  auto* w = o->AddComponent<Waiter>();
  RoutineHandle h = w->StartRoutine(w->WaitThenMark(0.1));
  o->SetActive(false);
  EXPECT_FALSE(h.Running());
  o->SetActive(true);
  scene.Run(0.5);
  EXPECT_EQ(w->marks, 0);

  RoutineHandle h2 = w->StartRoutine(w->WaitThenMark(0.1));
  scene.Destroy(o);
  scene.Run(0.5);  // ASan catches a resume into freed memory
  EXPECT_FALSE(h2.Running());
  EXPECT_EQ(scene.Routines().Count(), 0u);
}

TEST(LogTest, CaptureSeesEntriesInOrder) {
  LogCapture capture;
  Log::Error("a");
  Log::Warning("b");
  Log::Info("c");
  ASSERT_EQ(capture.Entries().size(), 3u);
  EXPECT_EQ(capture.Entries()[0].Level, LogLevel::Error);
  EXPECT_EQ(capture.Entries()[1].Message, "b");
  EXPECT_EQ(capture.Count(LogLevel::Info), 1);
}

namespace {

class OwningWaiter : public Component {
 public:
  Routine WaitOnSharedFlag(std::shared_ptr<bool> flag) {
    // The awaiter is named: a condition that owns something must not be a temporary of the
    // co_await expression (see routine.h).
    auto wait = WaitUntil([flag] { return *flag; });
    co_await wait;
    ++marks;
  }
  int marks = 0;
};

}  // namespace

TEST_F(SceneTest, AConditionThatOwnsStateIsKeptSafelyWhileItWaits) {
  auto* w = scene.CreateObject("w")->AddComponent<OwningWaiter>();
  auto flag = std::make_shared<bool>(false);
  w->StartRoutine(w->WaitOnSharedFlag(flag));
  scene.Step(0.1);
  *flag = true;
  scene.Step(0.1);
  EXPECT_EQ(w->marks, 1);
  EXPECT_EQ(flag.use_count(), 1);  // the routine let go of its copy
}

TEST_F(SceneTest, AFloatWaitEndsInTheFrameItsTimeIsReached) {
  auto* w = scene.CreateObject("w")->AddComponent<Waiter>();
  w->StartRoutine(w->WaitThenMark(0.1f));  // a float a hair over 0.1
  for (int frame = 1; frame <= 5; ++frame) scene.Step(1.0 / 60.0);
  EXPECT_EQ(w->marks, 0);
  scene.Step(1.0 / 60.0);  // 6 frames of 1/60 s are 0.1 s
  EXPECT_EQ(w->marks, 1);
}

namespace {

class FrameWaiter : public Component {
 public:
  Routine NextFrames() {
    for (;;) co_await NextFrame();
  }
  Routine EndsOfFrames() {
    for (;;) co_await WaitForEndOfFrame();
  }
};

}  // namespace

TEST_F(SceneTest, TheNextFrameIsDueWhenSomethingWaitsForOneAndNeverWhenNothingIsScheduled) {
  EXPECT_EQ(scene.NextFrameDue(), Scene::Never) << "an empty scene sleeps until an event";
  scene.Post([] {});
  EXPECT_EQ(scene.NextFrameDue(), scene.TimeSinceStart()) << "posted events run in the next frame";
  scene.Step(0.1);
  EXPECT_EQ(scene.NextFrameDue(), Scene::Never);

  auto* w = scene.CreateObject("w")->AddComponent<Waiter>();
  auto* f = scene.CreateObject("f")->AddComponent<FrameWaiter>();
  RoutineHandle condition = w->StartRoutine(w->UntilFlag());
  EXPECT_EQ(scene.NextFrameDue(), Scene::Never)
      << "a condition reads scene state; it waits for a frame that runs anyway";
  w->StartRoutine(w->WaitThenMark(2.0));
  w->StartRoutine(w->WaitThenMark(0.5));
  EXPECT_DOUBLE_EQ(scene.NextFrameDue(), 0.6) << "the earliest timed wait";
  GameObject* doomed = scene.CreateObject("doomed");
  scene.Destroy(doomed, 0.25f);
  EXPECT_DOUBLE_EQ(scene.NextFrameDue(), 0.35) << "a delayed destruction";
  for (auto start : {&FrameWaiter::NextFrames, &FrameWaiter::EndsOfFrames}) {
    RoutineHandle every = f->StartRoutine((f->*start)());
    EXPECT_EQ(scene.NextFrameDue(), scene.TimeSinceStart());
    every.Stop();
  }
  condition.Stop();

  bool playing = true;
  scene.SetTweenUpdater([](float) {}, [&playing] { return playing; });
  EXPECT_EQ(scene.NextFrameDue(), scene.TimeSinceStart()) << "a playing tween";
  playing = false;
  EXPECT_DOUBLE_EQ(scene.NextFrameDue(), 0.35);
}

TEST_F(SceneTest, OnlyFramesTheRendererShowsCountWithTheTimeSinceTheLastOneShown) {
  bool show = true;
  scene.SetRenderer([&] {
    if (show) scene.FramePresented();
  });
  scene.Step(0.1);
  EXPECT_EQ(scene.PresentedFrames(), 1u);
  EXPECT_EQ(scene.PresentedFrameDelta(), 0.0f) << "no frame before the first";
  show = false;
  scene.Step(0.1);
  scene.Step(0.1);
  EXPECT_EQ(scene.PresentedFrames(), 1u);
  show = true;
  scene.Step(0.1);
  EXPECT_EQ(scene.PresentedFrames(), 2u);
  EXPECT_NEAR(scene.PresentedFrameDelta(), 0.3f, 1e-6f) << "three ticks, one frame";
}
