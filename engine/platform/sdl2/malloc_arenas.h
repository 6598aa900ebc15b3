#pragma once
// glibc gives every thread that allocates a heap (an arena) of its own and never hands back the
// free space at the top of a thread's heap: the pictures decoded ahead on the prefetch thread and
// freed after their upload kept about 2 MB resident there for good, and each of the GL driver's
// threads kept a little more. One heap for the whole process gives that memory back; a frame
// costs the same, as the threads that draw allocate little. Does nothing without glibc.
namespace engine {

// Call first thing in main(), before any thread starts.
void ShareOneMallocArena();

}  // namespace engine
