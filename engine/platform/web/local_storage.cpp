#include "engine/platform/web/local_storage.h"

#include <emscripten.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

// Each call answers whether the browser let it through: storage can be blocked outright (reading
// localStorage throws) or full (setItem throws).
EM_JS(char*, checkers_storage_read_all, (), {
  try {
    var entries = {};
    for (var i = 0; i < localStorage.length; i++) {
      var key = localStorage.key(i);
      if (key.indexOf("checkers:") == 0) entries[key.substring(9)] = localStorage.getItem(key);
    }
    // Proves writes are allowed too, before anything is read as kept.
    localStorage.setItem("checkers:", "");
    localStorage.removeItem("checkers:");
    var text = JSON.stringify(entries);
    var size = lengthBytesUTF8(text) + 1;
    var buffer = _malloc(size);
    stringToUTF8(text, buffer, size);
    return buffer;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, checkers_storage_write, (const char* key, const char* value), {
  try {
    localStorage.setItem("checkers:" + UTF8ToString(key), UTF8ToString(value));
    return 1;
  } catch (e) {
    return 0;
  }
});

EM_JS(int, checkers_storage_remove, (const char* key), {
  try {
    localStorage.removeItem("checkers:" + UTF8ToString(key));
    return 1;
  } catch (e) {
    return 0;
  }
});

namespace engine {

std::optional<std::vector<std::pair<std::string, std::string>>> LocalStorage::ReadAll() {
  char* text = checkers_storage_read_all();
  if (!text) return std::nullopt;
  nlohmann::json entries = nlohmann::json::parse(text, nullptr, false);
  std::free(text);
  if (!entries.is_object()) return std::nullopt;
  std::vector<std::pair<std::string, std::string>> values;
  for (auto& [key, value] : entries.items()) {
    if (value.is_string()) values.emplace_back(key, value.get<std::string>());
  }
  return values;
}

bool LocalStorage::Write(const std::string& key, const std::string& value) {
  return checkers_storage_write(key.c_str(), value.c_str()) != 0;
}

bool LocalStorage::Remove(const std::string& key) {
  return checkers_storage_remove(key.c_str()) != 0;
}

}  // namespace engine
