// The game program. For now it brings the engine up headless and reports that no window can be
// shown yet.
#include <cstdio>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/scene.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0) {
      std::printf("usage: checkers [--help]\n");
      return 0;
    }
  }
  engine::Scene scene;
  scene.Run(1.0);
  std::printf("checkers: the engine ran %llu frames headless; the game cannot be shown yet.\n",
              static_cast<unsigned long long>(scene.FrameCount()));
  return 0;
}
