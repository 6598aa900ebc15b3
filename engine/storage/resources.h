#pragma once
// Text resources loaded by name, the way the game asks for "Puzzles" or "PuzzlesTest". Names
// are looked up in the index file resources.json at the resource root, which maps each name to
// a path relative to the root; files can also be read by such a relative path directly.
//
// The root is, by precedence: SetRoot, the CHECKERS_ASSETS environment variable (an installed
// game), the source tree's assets/ directory compiled in as CHECKERS_ASSET_DIR. Paths from
// callers and from the index must stay inside the root: absolute paths and ".." are refused.
#include <optional>
#include <string>

namespace engine {

class Resources {
 public:
  static constexpr const char* IndexFileName = "resources.json";

  static std::string Root();
  // Empty goes back to the environment variable or the compiled-in directory.
  static void SetRoot(const std::string& root);

  // The text of the resource named in the index; nullopt (logged) when the name is unknown,
  // refused or its file cannot be read.
  static std::optional<std::string> LoadText(const std::string& name);
  // The text of a file below the root; nullopt (logged) when refused or unreadable.
  static std::optional<std::string> LoadFile(const std::string& relativePath);

  // Relative, no ".." component, no NUL: cannot leave the directory it is resolved against.
  static bool IsContainedPath(const std::string& path);
};

}  // namespace engine
