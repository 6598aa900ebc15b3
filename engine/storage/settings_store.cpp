#include "engine/storage/settings_store.h"

#include "engine/core/log.h"
#include "engine/storage/sqlite_settings_store.h"

namespace engine {

bool MemorySettingsStore::Has(const std::string& key) const { return _values.count(key) != 0; }

std::optional<std::string> MemorySettingsStore::Get(const std::string& key) const {
  auto it = _values.find(key);
  if (it == _values.end()) return std::nullopt;
  return it->second;
}

bool MemorySettingsStore::Set(const std::string& key, const std::string& value) {
  _values[key] = value;
  return true;
}

bool MemorySettingsStore::Delete(const std::string& key) {
  _values.erase(key);
  return true;
}

namespace {

std::shared_ptr<SettingsStore>& Installed() {
  static std::shared_ptr<SettingsStore> store = std::make_shared<MemorySettingsStore>();
  return store;
}

}  // namespace

SettingsStore& Settings::Store() { return *Installed(); }

void Settings::Install(std::shared_ptr<SettingsStore> store) {
  Installed() = store ? std::move(store) : std::make_shared<MemorySettingsStore>();
}

bool Settings::InstallNative(const std::string& dataDirectory) {
  std::string directory =
      dataDirectory.empty() ? SqliteSettingsStore::DefaultDirectory() : dataDirectory;
  std::shared_ptr<SettingsStore> store;
  if (!directory.empty()) store = SqliteSettingsStore::Open(directory);
  if (!store) {
    Log::Error("Settings will not be kept after the game ends: no settings store could be opened");
    Install(nullptr);
    return false;
  }
  Install(std::move(store));
  return true;
}

}  // namespace engine
