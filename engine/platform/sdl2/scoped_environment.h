#pragma once
// One environment variable set for a scope and put back as it was (unset, or its old value)
// when the scope ends: for a library call that reads the environment, without leaving the
// change to later calls and to the programs this one starts. Changing the environment while
// another thread reads it is unsafe, so use it only while no other thread does.
#include <optional>
#include <string>

namespace engine {

class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string _name;
  std::optional<std::string> _previous;
};

}  // namespace engine
