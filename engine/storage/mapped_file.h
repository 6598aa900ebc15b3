#pragma once
// A file's bytes, read-only and shared by whoever reads them. Natively the file is mapped: only
// the pages that are read take memory, and they are the file's own clean pages, which the
// system can drop and read again. In a browser, whose files live in memory anyway, it is read
// whole. Fonts are kept so for their glyphs: a face touches a small part of its file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class MappedFile {
 public:
  // Null when the file cannot be opened or is not a regular file.
  static std::shared_ptr<const MappedFile> Open(const std::string& path);
  static std::shared_ptr<const MappedFile> FromBytes(std::vector<std::uint8_t> bytes);
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  const std::uint8_t* Data() const { return _data; }
  std::size_t Size() const { return _size; }

 private:
  MappedFile() = default;

  const std::uint8_t* _data = nullptr;
  std::size_t _size = 0;
  std::shared_ptr<const void> _owner;  // the mapping or the bytes, let go with the last reader
};

}  // namespace engine
