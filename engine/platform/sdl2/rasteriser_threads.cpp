#include "engine/platform/sdl2/rasteriser_threads.h"

#include <cstdlib>
#include <string>
#include <thread>

namespace engine {

int SoftwareRasteriserThreads(unsigned cores) {
  constexpr unsigned Enough = 6;
  return cores > Enough ? static_cast<int>(Enough) : 0;
}

void LimitSoftwareRasteriserThreads() {
#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
  const int threads = SoftwareRasteriserThreads(std::thread::hardware_concurrency());
  if (threads > 0) setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
#endif
}

}  // namespace engine
