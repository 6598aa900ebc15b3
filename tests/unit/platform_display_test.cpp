// A window is opened only where a person can see it: where no display answers, SDL would fall
// back to its offscreen driver and the game would run unseen, so the platform refuses unless the
// offscreen driver was asked for.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/sdl2/sdl2_platform.h"

namespace {

// Variables unset (or set) for a test and put back as they were after it.
class Environment {
 public:
  ~Environment() {
    for (const auto& [name, value] : _saved) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }
  void Unset(const char* name) {
    Save(name);
    unsetenv(name);
  }
  void Set(const char* name, const char* value) {
    Save(name);
    setenv(name, value, 1);
  }

 private:
  void Save(const char* name) {
    const char* value = std::getenv(name);
    _saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> _saved;
};

// No X display, no Wayland compositor and no driver named: what a start sees when the display
// it was given does not answer.
void HideEveryDisplay(Environment& environment) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER", "SDL_VIDEO_DRIVER"}) {
    environment.Unset(name);
  }
}

engine::PlatformOptions Windowed() {
  engine::PlatformOptions options;
  options.Audio = false;
  options.Width = 120;
  options.Height = 200;
  return options;
}

TEST(PlatformDisplay, NoWindowIsOpenedWhereNoDisplayAnswers) {
  Environment environment;
  HideEveryDisplay(environment);
  engine::LogCapture log;
  {
    engine::Sdl2Platform platform(Windowed());
    EXPECT_FALSE(platform.StartVideo());
    EXPECT_FALSE(platform.Open());
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "the reason, once";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no display"));
}

TEST(PlatformDisplay, TheOffscreenDriverStillServesWhoAsksForIt) {
  Environment environment;
  HideEveryDisplay(environment);
  environment.Set("SDL_VIDEODRIVER", "offscreen");
  engine::LogCapture log;
  engine::Sdl2Platform platform(Windowed());
  EXPECT_TRUE(platform.StartVideo());
  EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "no display"));
}

}  // namespace
