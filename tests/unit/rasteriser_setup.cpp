// The test process draws with the software rasteriser's threads counted as the game's programs
// count them, set before any thread starts.
#include "engine/platform/sdl2/rasteriser_threads.h"

namespace {
const bool g_limited = (engine::LimitSoftwareRasteriserThreads(), true);
}
