#pragma once
// Mesa's software rasteriser (llvmpipe) starts a thread per core. Every frame the drawing
// thread hands each of them its share and wakes it, and past a few threads that costs the
// drawing thread more than the extra threads save: on a 15-core machine six draw a phone-sized
// frame in about the same time as fifteen, for less CPU on the frame's own thread and in all.
// A GPU driver ignores the setting; a count the user set is left as it is.
#include <optional>
#include <string>

namespace engine {

// The LP_NUM_THREADS value to set on a machine with `cores` cores when the variable holds
// `current` (null: unset), or nullopt to leave it.
std::optional<std::string> SoftwareRasteriserThreads(unsigned cores, const char* current);

// Sets LP_NUM_THREADS for this process as above. Call first thing in main(): changing the
// environment while other threads run is unsafe, and the GL driver reads it when it loads.
void LimitSoftwareRasteriserThreads();

}  // namespace engine
