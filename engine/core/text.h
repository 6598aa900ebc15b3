#pragma once
// Small text comparisons the engine and the game share.
#include <cctype>
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// Names, tags, labels and addresses are ASCII here, so case is only ever ASCII case.
inline char ToLower(char c) {
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

inline std::string ToLower(std::string text) {
  for (char& c : text) c = ToLower(c);
  return text;
}

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ToLower(a[i]) != ToLower(b[i])) return false;
  }
  return true;
}

inline bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

}  // namespace engine
