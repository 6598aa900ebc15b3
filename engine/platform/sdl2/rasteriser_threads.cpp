#include "engine/platform/sdl2/rasteriser_threads.h"

#include <cstdlib>
#include <thread>

namespace engine {

std::optional<std::string> SoftwareRasteriserThreads(unsigned cores, const char* current) {
  constexpr unsigned Enough = 6;
  if (current || cores <= Enough) return std::nullopt;
  return std::to_string(Enough);
}

void LimitSoftwareRasteriserThreads() {
#if !defined(__EMSCRIPTEN__) && !defined(_WIN32)
  const std::optional<std::string> threads =
      SoftwareRasteriserThreads(std::thread::hardware_concurrency(), std::getenv("LP_NUM_THREADS"));
  if (threads) setenv("LP_NUM_THREADS", threads->c_str(), 0);
#endif
}

}  // namespace engine
