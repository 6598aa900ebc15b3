#include "engine/input/input.h"

#include <array>
#include <cstdint>

#include "engine/core/scene.h"

namespace engine {
namespace {

struct KeyState {
  const Scene* DownScene = nullptr;  // frame numbers are per scene
  std::uint64_t DownFrame = 0;       // 0: never
  bool Held = false;
};

std::array<KeyState, static_cast<std::size_t>(Key::Count)> g_keys;
glm::vec2 g_pointer{0.0f};

std::size_t Index(Key key) {
  const auto i = static_cast<std::size_t>(key);
  return i < g_keys.size() ? i : 0;
}

std::uint64_t DeliveryFrame() {
  Scene* scene = Scene::Current();
  if (!scene) return 0;
  return scene->InFrame() ? scene->FrameCount() : scene->FrameCount() + 1;
}

}  // namespace

bool Input::GetKeyDown(Key key) {
  Scene* scene = Scene::Current();
  if (!scene || key == Key::Unknown) return false;
  const KeyState& state = g_keys[Index(key)];
  return state.DownScene == scene && state.DownFrame != 0 && state.DownFrame == scene->FrameCount();
}

bool Input::GetKey(Key key) { return key != Key::Unknown && g_keys[Index(key)].Held; }

void Input::KeyDown(Key key) {
  if (key == Key::Unknown) return;
  KeyState& state = g_keys[Index(key)];
  state.DownScene = Scene::Current();
  state.DownFrame = DeliveryFrame();
  state.Held = true;
}

void Input::KeyUp(Key key) { g_keys[Index(key)].Held = false; }

void Input::Reset() {
  g_keys = {};
  g_pointer = glm::vec2(0.0f);
}

glm::vec2 Input::PointerPosition() { return g_pointer; }
void Input::PointerPosition(const glm::vec2& position) { g_pointer = position; }

}  // namespace engine
