#include "engine/storage/resources.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"

namespace engine {

namespace {

std::string& RootOverride() {
  static std::string root;
  return root;
}

std::optional<std::string> ReadFile(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

}  // namespace

std::string Resources::Root() {
  if (!RootOverride().empty()) return RootOverride();
  if (const char* env = std::getenv("CHECKERS_ASSETS"); env && env[0]) return env;
  return CHECKERS_ASSET_DIR;
}

void Resources::SetRoot(const std::string& root) { RootOverride() = root; }

bool Resources::IsContainedPath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.find('\0') != std::string::npos) return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::string> Resources::LoadFile(const std::string& relativePath) {
  if (!IsContainedPath(relativePath)) {
    Log::Error("Resource path \"" + relativePath +
               "\" is refused: it must stay inside the resource root");
    return std::nullopt;
  }
  std::string path = Root() + "/" + relativePath;
  auto text = ReadFile(path);
  if (!text) Log::Error("Resource file " + path + " cannot be read");
  return text;
}

std::optional<std::string> Resources::LoadText(const std::string& name) {
  if (!IsContainedPath(name)) {
    Log::Error("Resource name \"" + name + "\" is refused: it must stay inside the resource root");
    return std::nullopt;
  }
  std::string indexPath = Root() + "/" + IndexFileName;
  auto indexText = ReadFile(indexPath);
  if (!indexText) {
    Log::Error("Resource index " + indexPath + " cannot be read");
    return std::nullopt;
  }
  nlohmann::json index = nlohmann::json::parse(*indexText, nullptr, false);
  if (!index.is_object()) {
    Log::Error("Resource index " + indexPath + " is not a JSON object");
    return std::nullopt;
  }
  auto entry = index.find(name);
  if (entry == index.end()) {
    Log::Error("Resource \"" + name + "\" not found in " + indexPath);
    return std::nullopt;
  }
  if (!entry->is_string()) {
    Log::Error("Resource \"" + name + "\" in " + indexPath + " does not name a file");
    return std::nullopt;
  }
  return LoadFile(entry->get<std::string>());
}

}  // namespace engine
