#pragma once
// Application services the game asks of the platform: frame rate, anti-aliasing, opening a
// URL, the kind of device, memory figures, quitting. The platform backend installs its
// implementation; without one the settings are only recorded (headless runs and tests).
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

class PlatformServices {
 public:
  virtual ~PlatformServices() = default;
  virtual void TargetFrameRateChanged(int /*fps*/) {}
  virtual void AntiAliasingChanged(int /*samples*/) {}
  // Opens the address in the system's browser without a shell; false when it could not.
  virtual bool OpenUrl(const std::string& /*url*/) { return false; }
  virtual bool IsMobilePlatform() const { return false; }
  virtual void Quit() {}
};

class Application {
 public:
  static void SetServices(PlatformServices* services);

  static int TargetFrameRate();
  static void TargetFrameRate(int fps);
  static int AntiAliasing();
  static void AntiAliasing(int samples);
  static bool OpenUrl(const std::string& url);
  static bool IsMobilePlatform();
  static void Quit();
  static bool QuitRequested();
  static void ClearQuitRequest();

  // Memory use of this process and the device, in bytes; 0 when unknown.
  static std::uint64_t ResidentMemory();
  static std::uint64_t AllocatedMemory();
  static std::uint64_t DeviceMemory();
};

}  // namespace engine
