#include "engine/storage/file_bytes.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace engine {

std::optional<std::vector<std::uint8_t>> ReadFileBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  // Read in blocks to the end, not to a size asked for first: a folder opens as a file whose
  // size is reported as the largest offset there is.
  constexpr std::size_t Block = 1 << 16;
  std::vector<std::uint8_t> bytes;
  std::error_code unknown;
  if (const auto size = std::filesystem::file_size(path, unknown); !unknown) bytes.reserve(size);
  // A block that would pass the size reserved is not asked for when the file ends there: the
  // vector would double for it, and a font kept for its glyphs took twice its size for good.
  while (file) {
    const std::size_t used = bytes.size();
    const std::size_t room = bytes.capacity() - used;
    if (room == 0 && file.peek() == std::ifstream::traits_type::eof()) break;
    const std::size_t block = room > 0 ? std::min(room, Block) : Block;
    bytes.resize(used + block);
    file.read(reinterpret_cast<char*>(bytes.data() + used), static_cast<std::streamsize>(block));
    bytes.resize(used + static_cast<std::size_t>(file.gcount()));
  }
  if (file.bad()) bytes.clear();
  return bytes;
}

}  // namespace engine
