#pragma once
// A whole file's bytes, read in one call: read a character at a time, as stream iterators do,
// a font file costs a millisecond or more, more than what is then done with it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// nullopt when the file cannot be opened; empty when it is empty, is a folder, or broke while
// it was read.
std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path);

}  // namespace engine
