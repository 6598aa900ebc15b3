#include "engine/storage/settings_store.h"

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

bool MemorySettingsStore::Apply(const std::vector<SettingsChange>& changes) {
  for (const SettingsChange& change : changes) {
    if (change.Value) {
      _values[change.Key] = *change.Value;
    } else {
      _values.erase(change.Key);
    }
  }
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

}  // namespace engine
