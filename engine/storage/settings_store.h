#pragma once
// The settings store: the persistent key -> string map the game keeps its saved game and its
// puzzle progress in. Game code reaches the installed store through Settings::Store(); the
// native build installs a SqliteSettingsStore, while tests and tools get a MemorySettingsStore
// without any set-up, so nothing they do touches the user's real settings.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine {

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual bool Has(const std::string& key) const = 0;
  virtual std::optional<std::string> Get(const std::string& key) const = 0;
  // Both return false (and log) when the backend failed; the previous value is then kept.
  virtual bool Set(const std::string& key, const std::string& value) = 0;
  virtual bool Delete(const std::string& key) = 0;
};

// Lives as long as the process; what tests and headless tools write here is forgotten.
class MemorySettingsStore : public SettingsStore {
 public:
  bool Has(const std::string& key) const override;
  std::optional<std::string> Get(const std::string& key) const override;
  bool Set(const std::string& key, const std::string& value) override;
  bool Delete(const std::string& key) override;

 private:
  std::unordered_map<std::string, std::string> _values;
};

// The store the game uses. Until one is installed it is a memory store.
class Settings {
 public:
  static SettingsStore& Store();
  // nullptr installs a fresh, empty memory store.
  static void Install(std::shared_ptr<SettingsStore> store);
  // Opens the native store in `dataDirectory` (empty: the user's data directory, see
  // SqliteSettingsStore::DefaultDirectory) and installs it. When no usable store can be made
  // there, logs it and installs a fresh memory store so the game still runs; returns false.
  static bool InstallNative(const std::string& dataDirectory = "");
};

}  // namespace engine
