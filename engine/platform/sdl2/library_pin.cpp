#include "engine/platform/sdl2/library_pin.h"

#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>
#endif

#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)
// The leak checker finds the dynamic TLS blocks of libraries opened at run time (the GL
// driver's) by guessing at a header before each block; where the allocator happens to place a
// block so that the guess misfires, it takes a wild range for one and crashes in the check at
// exit. Without the interception it leaves those blocks out of its scan.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif

namespace engine {

#if defined(__SANITIZE_ADDRESS__) && defined(__linux__)

void PinLoadedLibraries() {
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* out) {
        if (info->dlpi_name && info->dlpi_name[0] != '\0')
          static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
        return 0;
      },
      &names);
  // Opening an object that is already loaded with RTLD_NODELETE marks it never to be unloaded;
  // the handle is not needed.
  for (const std::string& name : names)
    dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

#else

void PinLoadedLibraries() {}

#endif

}  // namespace engine
