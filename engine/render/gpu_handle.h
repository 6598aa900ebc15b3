#pragma once
// The slot where a GPU backend keeps what it made for a mesh or a texture. Scene-side data
// stays headless; the backend fills the slot on first use and compares versions to know when
// the data changed.
#include <cstdint>

namespace engine {

class GpuHandle {
 public:
  virtual ~GpuHandle() = default;
  std::uint64_t Version = 0;
};

}  // namespace engine
