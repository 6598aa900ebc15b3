#pragma once
// Keyboard state for game code: a key-down is visible during the one frame in which the
// platform delivered it (phase 1 of that frame).
#include <glm/glm.hpp>

namespace engine {

enum class Key {
  Unknown,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Digit0,
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  Space,
  Enter,
  Escape,
  Backspace,
  Tab,
  Left,
  Right,
  Up,
  Down,
  Count
};

class Input {
 public:
  static bool GetKeyDown(Key key);  // went down in the current frame
  static bool GetKey(Key key);      // held

  // Called by the platform (or a test) while delivering events. Outside a frame the key-down
  // counts for the next frame.
  static void KeyDown(Key key);
  static void KeyUp(Key key);
  static void Reset();

  // The last position of the pointer, in screen pixels with y from the bottom.
  static glm::vec2 PointerPosition();
  static void PointerPosition(const glm::vec2& position);
};

}  // namespace engine
