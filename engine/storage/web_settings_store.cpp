#include "engine/storage/web_settings_store.h"

#include "engine/core/log.h"

namespace engine {

WebSettingsStore::WebSettingsStore(std::unique_ptr<KeyValueStorage> storage, RefusedHandler refused)
    : _storage(std::move(storage)), _refused(std::move(refused)) {
  auto stored = _storage ? _storage->ReadAll() : std::nullopt;
  if (!stored) {
    Refuse();
    return;
  }
  for (auto& [key, value] : *stored) _values[key] = std::move(value);
}

bool WebSettingsStore::Has(const std::string& key) const { return _values.count(key) != 0; }

std::optional<std::string> WebSettingsStore::Get(const std::string& key) const {
  auto it = _values.find(key);
  if (it == _values.end()) return std::nullopt;
  return it->second;
}

bool WebSettingsStore::Set(const std::string& key, const std::string& value) {
  return Apply({{key, value}});
}

bool WebSettingsStore::Delete(const std::string& key) { return Apply({{key, std::nullopt}}); }

bool WebSettingsStore::Apply(const std::vector<SettingsChange>& changes) {
  if (_storage && !WriteThrough(changes)) Refuse();
  for (const SettingsChange& change : changes) {
    if (change.Value) {
      _values[change.Key] = *change.Value;
    } else {
      _values.erase(change.Key);
    }
  }
  return true;
}

bool WebSettingsStore::WriteThrough(const std::vector<SettingsChange>& changes) {
  auto write = [this](const SettingsChange& change) {
    return change.Value ? _storage->Write(change.Key, *change.Value) : _storage->Remove(change.Key);
  };
  std::unordered_map<std::string, std::optional<std::string>> batch;  // each key's latest value
  std::vector<SettingsChange> undo;  // what each write replaced, latest first
  for (const SettingsChange& change : changes) {
    auto earlier = batch.find(change.Key);
    std::optional<std::string> replaced =
        earlier != batch.end() ? earlier->second : Get(change.Key);
    if (!write(change)) {
      for (const SettingsChange& u : undo) write(u);
      return false;
    }
    undo.insert(undo.begin(), {change.Key, std::move(replaced)});
    batch[change.Key] = change.Value;
  }
  return true;
}

void WebSettingsStore::Refuse() {
  _storage.reset();
  Log::Warning(
      "The browser refused to keep the game's settings; they are kept in memory until the page "
      "closes");
  if (_refused) _refused(RefusedMessage);
}

}  // namespace engine
