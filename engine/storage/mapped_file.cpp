#include "engine/storage/mapped_file.h"

#include "engine/storage/file_bytes.h"

#if !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace engine {

std::shared_ptr<const MappedFile> MappedFile::FromBytes(std::vector<std::uint8_t> bytes) {
  auto owned = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
  auto file = std::shared_ptr<MappedFile>(new MappedFile());
  file->_data = owned->data();
  file->_size = owned->size();
  file->_owner = std::move(owned);
  return file;
}

std::shared_ptr<const MappedFile> MappedFile::Open(const std::string& path) {
#if defined(__EMSCRIPTEN__)
  std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(path);
  if (!bytes) return nullptr;
  return FromBytes(std::move(*bytes));
#else
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  const auto size = static_cast<std::size_t>(st.st_size);
  // An empty file has nothing to map.
  void* mapping = size > 0 ? ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : nullptr;
  ::close(fd);  // the mapping keeps the file
  if (mapping == MAP_FAILED) {
    std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(path);
    return bytes ? FromBytes(std::move(*bytes)) : nullptr;
  }
  if (!mapping) return FromBytes({});
  auto file = std::shared_ptr<MappedFile>(new MappedFile());
  file->_data = static_cast<const std::uint8_t*>(mapping);
  file->_size = size;
  file->_owner = std::shared_ptr<const void>(
      mapping, [size](const void* p) { ::munmap(const_cast<void*>(p), size); });
  return file;
#endif
}

}  // namespace engine
