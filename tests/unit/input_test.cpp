// Taps, drags and keys without a window: the ray cast from the camera, the dispatch to the
// tapped object's handlers, drag areas and the one-frame key-down.
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/collider.h"
#include "engine/input/pointer_input.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace {

class TapRecorder : public engine::Component, public engine::PointerClickHandler {
 public:
  void OnPointerClick(const engine::PointerEventData&) override { ++Taps; }
  int Taps = 0;
};

class KeyWatcher : public engine::Component {
 public:
  std::vector<std::uint64_t> FramesWithI;

 protected:
  void Update() override {
    if (engine::Input::GetKeyDown(engine::Key::I)) FramesWithI.push_back(GetScene().FrameCount());
  }
};

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::Set(1080, 1920);
    engine::Input::Reset();
    engine::GameObject* cameraObject = scene.CreateObject("Camera");
    cameraObject->GetTransform().Position({0.0f, 10.0f, -6.0f});
    cameraObject->GetTransform().LookAt({0.0f, 0.0f, 0.0f});
    camera = cameraObject->AddComponent<engine::Camera>();
  }

  // A unit cube standing on the board at (x, z), its top at `height`.
  TapRecorder* AddBox(const char* name, float x, float z, float height = 0.3f) {
    engine::GameObject* object = scene.CreateObject(name);
    object->GetTransform().Position({x, height * 0.5f, z});
    object->AddComponent<engine::BoxCollider>(glm::vec3(0.8f, height, 0.8f));
    return object->AddComponent<TapRecorder>();
  }

  glm::vec2 ScreenOf(const glm::vec3& world) const {
    return glm::vec2(camera->WorldToScreenPoint(world));
  }

  engine::Scene scene;
  engine::Camera* camera = nullptr;
};

TEST_F(InputTest, TheRayThroughAScreenPointHitsTheNearestCollider) {
  TapRecorder* near = AddBox("Near", 0.0f, -1.0f, 0.3f);
  AddBox("Far", 0.0f, 1.0f, 3.0f);  // tall enough to be behind the near one on the same ray
  const glm::vec2 point = ScreenOf({0.0f, 0.3f, -1.0f});
  auto hit = engine::RaycastFromScreen(scene, *camera, point);
  ASSERT_TRUE(hit);
  EXPECT_EQ(&hit->Hit->Object(), &near->Object());
  EXPECT_NEAR(hit->Point.y, 0.3f, 0.05f);

  auto miss = engine::RaycastFromScreen(scene, *camera, ScreenOf({4.0f, 0.0f, 0.0f}));
  EXPECT_FALSE(miss);
}

TEST_F(InputTest, DisabledCollidersAndInactiveObjectsAreNotHit) {
  TapRecorder* box = AddBox("Box", 0.0f, 0.0f);
  const glm::vec2 point = ScreenOf({0.0f, 0.3f, 0.0f});
  box->Object().GetComponent<engine::BoxCollider>()->Enabled(false);
  EXPECT_FALSE(engine::RaycastFromScreen(scene, *camera, point));
  box->Object().GetComponent<engine::BoxCollider>()->Enabled(true);
  box->Object().SetActive(false);
  EXPECT_FALSE(engine::RaycastFromScreen(scene, *camera, point));
  box->Object().SetActive(true);
  EXPECT_TRUE(engine::RaycastFromScreen(scene, *camera, point));
}

TEST_F(InputTest, ARotatedAndScaledBoxIsHitWhereItIs) {
  engine::GameObject* object = scene.CreateObject("Turned");
  object->GetTransform().Position({2.0f, 0.0f, 0.0f});
  object->GetTransform().LocalEulerAngles({0.0f, 45.0f, 0.0f});
  object->GetTransform().LocalScale = {2.0f, 1.0f, 0.2f};
  object->AddComponent<engine::BoxCollider>(glm::vec3(1.0f));
  // Along the thin local z axis turned by 45 degrees: a point at 0.6 along local x is inside,
  // one at 0.6 along the world x axis (off the box's diagonal) is not.
  const glm::vec3 inside =
      glm::vec3(2.0f, 0.5f, 0.0f) + glm::vec3(0.6f * 0.7071f, 0.0f, -0.6f * 0.7071f);
  EXPECT_TRUE(engine::Raycast(scene, {inside + glm::vec3(0, 5, 0), {0, -1, 0}}));
  const glm::vec3 outside = glm::vec3(2.6f, 0.5f, 0.6f);
  EXPECT_FALSE(engine::Raycast(scene, {outside + glm::vec3(0, 5, 0), {0, -1, 0}}));
}

TEST_F(InputTest, APressTapsEveryHandlerOnTheHitObjectOnce) {
  TapRecorder* box = AddBox("Box", 0.0f, 0.0f);
  auto* second = box->Object().AddComponent<TapRecorder>();
  TapRecorder* other = AddBox("Other", 2.0f, 0.0f);
  engine::PointerInput pointers(scene);
  const glm::vec2 point = ScreenOf({0.0f, 0.3f, 0.0f});
  pointers.PointerDown(1, point);
  pointers.PointerMove(1, point + glm::vec2(3, 0));
  pointers.PointerUp(1, point + glm::vec2(3, 0));
  EXPECT_EQ(box->Taps, 1);
  EXPECT_EQ(second->Taps, 1);
  EXPECT_EQ(other->Taps, 0);
}

TEST_F(InputTest, AnOverlayThatTakesThePressStopsTheTapBelowIt) {
  TapRecorder* box = AddBox("Box", 0.0f, 0.0f);
  engine::PointerInput pointers(scene);
  pointers.SetOverlayHandler(
      [](const engine::PointerEventData&, engine::PointerPhase) { return true; });
  pointers.PointerDown(0, ScreenOf({0.0f, 0.3f, 0.0f}));
  EXPECT_EQ(box->Taps, 0);
}

TEST_F(InputTest, DragsReachTheTopmostAreaUnderThePressUntilRelease) {
  engine::GameObject* object = scene.CreateObject("Areas");
  auto* lower = object->AddComponent<engine::DragArea>();
  auto* upper = object->AddComponent<engine::DragArea>();
  upper->Order = 1;
  upper->AnchorMin = {0.0f, 0.5f};  // top half of the screen
  std::vector<glm::vec2> lowerDeltas, upperDeltas;
  int ended = 0;
  lower->Drag.AddListener(
      [&](const engine::PointerEventData& e) { lowerDeltas.push_back(e.Delta); });
  upper->Drag.AddListener(
      [&](const engine::PointerEventData& e) { upperDeltas.push_back(e.Delta); });
  upper->EndDrag.AddListener([&](const engine::PointerEventData&) { ++ended; });
  engine::PointerInput pointers(scene);

  pointers.PointerDown(0, {100, 1500});
  pointers.PointerMove(0, {110, 1500});
  pointers.PointerMove(0, {130, 1000});  // leaves the area; the drag stays with it
  pointers.PointerUp(0, {130, 1000});
  ASSERT_EQ(upperDeltas.size(), 2u);
  EXPECT_EQ(upperDeltas[0], glm::vec2(10, 0));
  EXPECT_EQ(upperDeltas[1], glm::vec2(20, -500));
  EXPECT_TRUE(lowerDeltas.empty());
  EXPECT_EQ(ended, 1);

  upper->RaycastTarget = false;  // catches no touches now
  pointers.PointerDown(0, {100, 1500});
  pointers.PointerMove(0, {105, 1500});
  EXPECT_EQ(upperDeltas.size(), 2u);
  ASSERT_EQ(lowerDeltas.size(), 1u);
  EXPECT_EQ(lowerDeltas[0], glm::vec2(5, 0));
}

TEST_F(InputTest, AKeyDownIsSeenDuringTheFrameItWasDeliveredOnly) {
  auto* watcher = scene.CreateObject("Watcher")->AddComponent<KeyWatcher>();
  scene.Step(0.016);
  scene.Post([] { engine::Input::KeyDown(engine::Key::I); });
  scene.Step(0.016);  // frame 2
  scene.Step(0.016);
  engine::Input::KeyUp(engine::Key::I);
  engine::Input::KeyDown(engine::Key::I);  // between frames: counts for the next one
  scene.Step(0.016);                       // frame 4
  EXPECT_EQ(watcher->FramesWithI, (std::vector<std::uint64_t>{2, 4}));
  EXPECT_TRUE(engine::Input::GetKey(engine::Key::I));
  EXPECT_FALSE(engine::Input::GetKeyDown(engine::Key::O));
}

}  // namespace
