#pragma once
// The settings store: the persistent key -> string map the game keeps its saved game and its
// puzzle progress in. Game code reaches the installed store through Settings::Store(); the
// native build installs a BackgroundSettingsStore over SQLite, while tests and tools get a
// MemorySettingsStore without any set-up, so nothing they do touches the user's real settings.
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// One change of a batch: a value to write under the key, or, without a value, the key removed.
struct SettingsChange {
  std::string Key;
  std::optional<std::string> Value;
};

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  virtual bool Has(const std::string& key) const = 0;
  virtual std::optional<std::string> Get(const std::string& key) const = 0;
  // These return false (and log) when the backend failed; the previous values are then kept.
  virtual bool Set(const std::string& key, const std::string& value) = 0;
  virtual bool Delete(const std::string& key) = 0;
  // The changes in order, all or none of them: a record kept under several keys never ends up
  // half old and half new.
  virtual bool Apply(const std::vector<SettingsChange>& changes) = 0;
  // Waits until every change made so far is on disk; false when that could not be done. A store
  // that writes before Set returns has nothing to wait for.
  virtual bool Flush() { return true; }
};

// Lives as long as the process; what tests and headless tools write here is forgotten.
class MemorySettingsStore : public SettingsStore {
 public:
  bool Has(const std::string& key) const override;
  std::optional<std::string> Get(const std::string& key) const override;
  bool Set(const std::string& key, const std::string& value) override;
  bool Delete(const std::string& key) override;
  bool Apply(const std::vector<SettingsChange>& changes) override;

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
  // SqliteSettingsStore::DefaultDirectory) and installs it, written from a thread of its own
  // (BackgroundSettingsStore). When no usable store can be made there, logs it once and
  // installs a fresh memory store so the game still runs; returns false.
  static bool InstallNative(const std::string& dataDirectory = "");
};

}  // namespace engine
