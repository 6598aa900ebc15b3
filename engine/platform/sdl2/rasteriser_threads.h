#pragma once
// Mesa's software rasteriser (llvmpipe) starts a thread per core. Every frame the drawing
// thread hands each of them its share and wakes it, and past a few threads that costs the
// drawing thread more than the extra threads save: on a 15-core machine six draw a phone-sized
// frame in about the same time as fifteen, for less CPU on the frame's own thread and in all.
// A GPU driver ignores the setting; a count the user set is left as it is.
namespace engine {

// The thread count to ask for on a machine with `cores` cores, or 0 to leave the default.
int SoftwareRasteriserThreads(unsigned cores);

// Sets LP_NUM_THREADS for this process unless it is set already; call before the GL driver
// loads (before the window and its context are made).
void LimitSoftwareRasteriserThreads();

}  // namespace engine
