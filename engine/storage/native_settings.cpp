// The desktop's store: SQLite in the user's data directory. Kept apart from the store interface
// so a build without SQLite (the browser's) links the interface alone.
#include <sys/stat.h>

#include <cerrno>

#include "engine/core/log.h"
#include "engine/storage/background_settings_store.h"
#include "engine/storage/settings_store.h"
#include "engine/storage/sqlite_settings_store.h"

namespace engine {

bool Settings::InstallNative(const std::string& dataDirectory) {
  std::string directory =
      dataDirectory.empty() ? SqliteSettingsStore::DefaultDirectory() : dataDirectory;
  std::string problem = "No data directory is known";
  struct stat st;
  const bool directoryUsable =
      ::stat(directory.c_str(), &st) != 0 ? errno == ENOENT : S_ISDIR(st.st_mode);
  const std::string path = directory + (directory.empty() || directory.back() == '/' ? "" : "/") +
                           SqliteSettingsStore::FileName;
  if (!directory.empty() && directoryUsable && ::lstat(path.c_str(), &st) != 0 && errno == ENOENT) {
    // A first run: nothing to read, and nothing is made on disk until the game writes.
    Install(std::make_shared<BackgroundSettingsStore>(path, [directory](std::string& why) {
      return SqliteSettingsStore::Open(directory, &why);
    }));
    return true;
  }
  std::unique_ptr<SqliteSettingsStore> store;
  if (!directory.empty()) store = SqliteSettingsStore::Open(directory, &problem);
  if (!store) {
    Log::Error(problem + "; settings are kept in memory for this run only");
    Install(nullptr);
    return false;
  }
  Install(std::make_shared<BackgroundSettingsStore>(std::move(store)));
  return true;
}

}  // namespace engine
