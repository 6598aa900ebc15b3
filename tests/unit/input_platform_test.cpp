// The SDL2 backend's event translation: real SDL events pushed into the queue reach the scene
// in phase 1 of the next frame as pause, focus, key and tap notifications.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/input/collider.h"
#include "engine/input/input.h"
#include "engine/input/pointer.h"
#include "engine/platform/sdl2/rasteriser_threads.h"
#include "engine/platform/sdl2/sdl2_platform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/routines/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace {

class Listener : public engine::Component, public engine::PointerClickHandler {
 public:
  std::vector<std::string> Seen;
  void OnApplicationPause(bool paused) override { Seen.push_back(paused ? "pause" : "resume"); }
  void OnApplicationFocus(bool focused) override { Seen.push_back(focused ? "focus" : "blur"); }
  void OnPointerClick(const engine::PointerEventData& e) override {
    Seen.push_back("tap " + std::to_string(e.PointerId));
  }

 protected:
  void Update() override {
    if (engine::Input::GetKeyDown(engine::Key::O)) Seen.push_back("O");
  }
};

class PlatformEventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlatformOptions options;
    options.Offscreen = true;
    options.Audio = false;
    options.Width = 200;
    options.Height = 400;
    platform = std::make_unique<engine::Sdl2Platform>(options);
    if (!platform->Open()) GTEST_SKIP() << "no OpenGL context can be made here (offscreen driver)";
    scene = std::make_unique<engine::Scene>();
    platform->Attach(*scene);
    platform->RunFrame();  // lets the window's own start-up events pass
    engine::GameObject* cameraObject = scene->CreateObject("Camera");
    cameraObject->GetTransform().Position({0.0f, 10.0f, 0.0f});
    cameraObject->GetTransform().LookAt({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    cameraObject->AddComponent<engine::Camera>();
    engine::GameObject* target = scene->CreateObject("Target");
    target->AddComponent<engine::BoxCollider>(glm::vec3(2.0f));
    listener = target->AddComponent<Listener>();
  }

  void TearDown() override {
    scene.reset();
    platform.reset();
  }

  static void PushWindowEvent(Uint8 kind) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = kind;
    SDL_PushEvent(&e);
  }

  std::unique_ptr<engine::Sdl2Platform> platform;
  std::unique_ptr<engine::Scene> scene;
  Listener* listener = nullptr;
};

TEST_F(PlatformEventTest, MinimiseRestoreAndFocusBecomePauseAndFocusNotifications) {
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_TRUE(listener->Seen.empty()) << "nothing is delivered outside a frame";
  platform->RunFrame();
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  platform->RunFrame();
  EXPECT_EQ(listener->Seen, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
}

TEST_F(PlatformEventTest, AKeyDownIsSeenInTheFrameThatDeliversIt) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_o;
  SDL_PushEvent(&e);
  platform->RunFrame();
  platform->RunFrame();
  EXPECT_EQ(listener->Seen, (std::vector<std::string>{"O"}));
}

TEST_F(PlatformEventTest, AFingerAndTheMouseTapTheColliderAsTwoPointers) {
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.fingerId = 3;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.5f;
  SDL_PushEvent(&finger);
  SDL_Event emulated{};  // the mouse press SDL may make from a touch is not a second tap
  emulated.type = SDL_MOUSEBUTTONDOWN;
  emulated.button.which = SDL_TOUCH_MOUSEID;
  emulated.button.button = SDL_BUTTON_LEFT;
  SDL_PushEvent(&emulated);
  SDL_Event mouse{};
  mouse.type = SDL_MOUSEBUTTONDOWN;
  mouse.button.button = SDL_BUTTON_LEFT;
  mouse.button.x = engine::Screen::Width() / 2;
  mouse.button.y = engine::Screen::Height() / 2;
  SDL_PushEvent(&mouse);
  platform->RunFrame();
  EXPECT_EQ(listener->Seen, (std::vector<std::string>{"tap 4", "tap 0"}));
}

TEST_F(PlatformEventTest, APressOnTheUiDoesNotTapTheBoardBehindIt) {
  engine::GameObject* canvasObject = scene->CreateObject("Canvas");
  canvasObject->AddComponent<engine::Canvas>();
  engine::GameObject* blocker = scene->CreateObject("Blocker", canvasObject);
  blocker->AddComponent<engine::RectTransform>()->FillParent();
  auto* image = blocker->AddComponent<engine::UiImage>();
  auto tap = [] {
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.button = SDL_BUTTON_LEFT;
    mouse.button.x = engine::Screen::Width() / 2;
    mouse.button.y = engine::Screen::Height() / 2;
    SDL_PushEvent(&mouse);
    SDL_Event up = mouse;
    up.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&up);
  };
  tap();
  platform->RunFrame();
  EXPECT_TRUE(listener->Seen.empty());
  image->Enabled(false);
  tap();
  platform->RunFrame();
  EXPECT_EQ(listener->Seen, (std::vector<std::string>{"tap 0"}));
}

// Moves its object a little every frame, as an animation would.
class Drifter : public engine::Component {
 protected:
  void Update() override { GetTransform().LocalPosition.x += 0.01f; }
};

class Recolour : public engine::Component {
 public:
  engine::Routine After(double seconds) {
    co_await engine::WaitForSeconds(seconds);
    engine::Camera::Main()->BackgroundColor = {1.0f, 0.0f, 0.0f, 1.0f};
  }
};

TEST_F(PlatformEventTest, WhileSomethingMovesTheTargetFrameRateIsKeptByWaiting) {
  scene->Find("Camera")->AddComponent<Drifter>();
  engine::Application::TargetFrameRate(20);
  const std::uint64_t before = platform->PresentedFrames();
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 4; ++i) {
    platform->RunFrame();
    platform->WaitForNextFrame();
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  engine::Application::TargetFrameRate(-1);
  EXPECT_GE(seconds, 0.19) << "four frames at 20 per second";
  EXPECT_EQ(platform->PresentedFrames() - before, 4u) << "each moved the camera";
}

TEST_F(PlatformEventTest, AFrameIsShownOnlyWhenItsPictureChanges) {
  engine::Camera* camera = engine::Camera::Main();
  camera->BackgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
  platform->RunFrame();
  const std::uint64_t shown = platform->PresentedFrames();
  for (int i = 0; i < 3; ++i) platform->RunFrame();
  EXPECT_EQ(platform->PresentedFrames(), shown) << "nothing changed";
  EXPECT_EQ(platform->Renderer().ReadFrame().At(5, 5), (engine::Color32{0, 0, 255, 255}))
      << "the frame on screen";
  camera->BackgroundColor = {0.0f, 1.0f, 0.0f, 1.0f};
  platform->RunFrame();
  EXPECT_EQ(platform->PresentedFrames(), shown + 1);
  EXPECT_EQ(platform->Renderer().ReadFrame().At(5, 5), (engine::Color32{0, 255, 0, 255}));
}

TEST(PlatformTest, AtRestTheLoopSleepsUntilTheNextTimedRoutineOrAnEvent) {
  engine::PlatformOptions options;
  options.Offscreen = true;
  options.Audio = false;
  options.Width = 64;
  options.Height = 64;
  engine::Sdl2Platform platform(options);
  if (!platform.Open()) GTEST_SKIP() << "no OpenGL context can be made here (offscreen driver)";
  engine::Scene scene(&platform.GetClock());
  platform.Attach(scene);
  engine::GameObject* cameraObject = scene.CreateObject("Camera");
  cameraObject->AddComponent<engine::Camera>();
  auto* listener = cameraObject->AddComponent<Listener>();
  engine::Application::TargetFrameRate(60);
  platform.RunFrame();
  platform.RunFrame();  // nothing changed: everything is at rest
  auto* recolour = cameraObject->AddComponent<Recolour>();
  recolour->StartRoutine(recolour->After(0.3));
  const std::uint64_t shown = platform.PresentedFrames();
  const auto start = std::chrono::steady_clock::now();
  platform.WaitForNextFrame();
  const double slept =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_GE(slept, 0.29) << "no frame is due before the routine's wait ends";
  EXPECT_LT(slept, 2.0);
  platform.RunFrame();
  EXPECT_EQ(platform.PresentedFrames(), shown + 1) << "the routine changed the picture";
  EXPECT_EQ(platform.Renderer().ReadFrame().At(5, 5), (engine::Color32{255, 0, 0, 255}));

  platform.RunFrame();  // at rest again, nothing scheduled: only an event ends the wait
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  SDL_PushEvent(&focus);
  const auto woken = std::chrono::steady_clock::now();
  platform.WaitForNextFrame();
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - woken).count(), 1.0);
  platform.RunFrame();
  EXPECT_EQ(listener->Seen, (std::vector<std::string>{"focus"}));
  engine::Application::TargetFrameRate(-1);
}

TEST(PlatformTest, AScriptedRunStepsTheVirtualClockWithoutWaiting) {
  engine::PlatformOptions options;
  options.Offscreen = true;
  options.Audio = false;
  options.PaceFrames = false;
  engine::Sdl2Platform platform(options);
  if (!platform.Open()) GTEST_SKIP() << "no OpenGL context can be made here (offscreen driver)";
  engine::Scene scene;
  platform.Attach(scene);
  engine::Application::TargetFrameRate(1);
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 3; ++i) platform.StepFrame(0.5);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  engine::Application::TargetFrameRate(-1);
  EXPECT_DOUBLE_EQ(scene.TimeSinceStart(), 1.5);
  EXPECT_EQ(scene.FrameCount(), 3u);
  EXPECT_LT(seconds, 1.5) << "no waiting for the 1 frame per second target";
}

TEST(PlatformTest, ShadersBuildForOpenGlEs3AndDraw) {
  engine::PlatformOptions options;
  options.Offscreen = true;
  options.Audio = false;
  options.OpenGlEs = true;
  options.Width = 64;
  options.Height = 64;
  engine::Sdl2Platform platform(options);
  if (!platform.Open()) GTEST_SKIP() << "no OpenGL ES 3.0 context can be made here";
  engine::Scene scene;
  platform.Attach(scene);
  auto* camera = scene.CreateObject("Camera")->AddComponent<engine::Camera>();
  camera->BackgroundColor = {0.0f, 1.0f, 0.0f, 1.0f};
  platform.Renderer().AddOverlay([](engine::DrawList2D& list) {
    list.Rect({0, 0}, {8, 8}, {1, 0, 0, 1});
  });
  platform.RunFrame();
  const engine::Image frame = platform.Renderer().ReadFrame();
  EXPECT_EQ(frame.At(32, 32), (engine::Color32{0, 255, 0, 255}));
  EXPECT_EQ(frame.At(2, frame.Height - 3), (engine::Color32{255, 0, 0, 255})) << "bottom-left";
}

TEST(PlatformTest, AnAudioDeviceMixesOneShotsAndWithoutOneTheGameRunsSilently) {
  {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::PlatformOptions options;
    options.Offscreen = true;
    engine::Sdl2Platform platform(options);
    if (!platform.Open()) GTEST_SKIP() << "no OpenGL context can be made here (offscreen driver)";
    ASSERT_NE(engine::AudioOutput::Mixer(), nullptr);
    engine::Scene scene;
    auto* source = scene.CreateObject("Sfx")->AddComponent<engine::AudioSource>();
    auto clip =
        std::make_shared<engine::AudioClip>("tone", 22050, 1, std::vector<float>(22050, 0.1f));
    source->PlayOneShot(clip);
    source->PlayOneShot(clip);
    EXPECT_EQ(engine::AudioOutput::Mixer()->ActiveVoices(), 2);
    // Played before the device opened, after the first frame: they wait for it, not lost.
    platform.Attach(scene);
    platform.RunFrame();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (engine::AudioOutput::Mixer()->SoundedFrames() == 0 &&
           std::chrono::steady_clock::now() < until) {
      SDL_Delay(5);
    }
    EXPECT_GT(engine::AudioOutput::Mixer()->SoundedFrames(), 0);
  }
  EXPECT_EQ(engine::AudioOutput::Mixer(), nullptr);
  engine::LogCapture log;
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    engine::PlatformOptions options;
    options.Offscreen = true;
    engine::Sdl2Platform platform(options);
    ASSERT_TRUE(platform.Open());
    // The device is looked for once the first frame is shown.
    engine::Scene scene;
    platform.Attach(scene);
    platform.RunFrame();
    ASSERT_EQ(platform.PresentedFrames(), 1u);
    EXPECT_EQ(engine::AudioOutput::Mixer(), nullptr);
  }
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(log.Count(engine::LogLevel::Info), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace

TEST(SoftwareRasteriserTest, ManyCoresGetSixThreadsFewCoresKeepTheDefaultAndAUsersCountStays) {
  struct Case {
    unsigned Cores;
    const char* Current;
    std::optional<std::string> Set;
  };
  for (const Case& c :
       {Case{0, nullptr, std::nullopt}, Case{1, nullptr, std::nullopt},
        Case{6, nullptr, std::nullopt}, Case{7, nullptr, "6"}, Case{15, nullptr, "6"},
        Case{64, nullptr, "6"}, Case{15, "2", std::nullopt}, Case{15, "", std::nullopt}}) {
    EXPECT_EQ(engine::SoftwareRasteriserThreads(c.Cores, c.Current), c.Set)
        << c.Cores << " cores, " << (c.Current ? c.Current : "unset");
  }
}
