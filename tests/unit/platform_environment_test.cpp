// A variable set for a scope and put back as it was, as the platform sets the locale for SDL's
// start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/sdl2/scoped_environment.h"

namespace {

std::optional<std::string> Read(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::optional<std::string>(value) : std::nullopt;
}

TEST(ScopedEnvironment, SetsTheVariableForTheScopeAndPutsBackWhatWasThere) {
  constexpr const char* Name = "CHECKERS_SCOPED_ENVIRONMENT_TEST";
  for (const std::optional<std::string>& before :
       {std::optional<std::string>(), std::optional<std::string>("en_US.UTF-8"),
        std::optional<std::string>("")}) {
    if (before) {
      setenv(Name, before->c_str(), 1);
    } else {
      unsetenv(Name);
    }
    {
      const engine::ScopedEnvironment scoped(Name, "C");
      EXPECT_EQ(Read(Name), "C");
    }
    EXPECT_EQ(Read(Name), before) << (before ? "'" + *before + "'" : "unset");
  }
  unsetenv(Name);
}

}  // namespace
