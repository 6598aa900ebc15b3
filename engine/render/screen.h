#pragma once
// The size of the drawable area in pixels, set by the platform every frame. Headless runs keep
// a phone-like portrait default so that aspect-dependent code behaves as on a device.
namespace engine {

class Screen {
 public:
  static int Width();
  static int Height();
  static float Dpi();
  static float Aspect();  // width / height
  static void Set(int width, int height, float dpi = 96.0f);
  static void Reset();  // back to the headless default
};

}  // namespace engine
