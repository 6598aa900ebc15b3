#include "engine/platform/sdl2/scoped_environment.h"

#include <cstdlib>

namespace engine {

ScopedEnvironment::ScopedEnvironment(const char* name, const char* value) : _name(name) {
  if (const char* previous = std::getenv(name)) _previous = previous;
  setenv(name, value, 1);
}

ScopedEnvironment::~ScopedEnvironment() {
  if (_previous) {
    setenv(_name.c_str(), _previous->c_str(), 1);
  } else {
    unsetenv(_name.c_str());
  }
}

}  // namespace engine
