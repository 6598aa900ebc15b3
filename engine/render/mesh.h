#pragma once
// Triangle mesh data in an object's local space. Shared between renderers; the backend keeps
// its buffers in Gpu and uploads again when Version changes.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/gpu_handle.h"

namespace engine {

struct Vertex {
  glm::vec3 Position{0.0f};
  glm::vec3 Normal{0.0f, 1.0f, 0.0f};
  glm::vec2 Uv{0.0f};  // (0, 0) is the top-left corner of a texture image
};

struct Bounds {
  glm::vec3 Min{0.0f};
  glm::vec3 Max{0.0f};
  glm::vec3 Center() const { return (Min + Max) * 0.5f; }
};

class Mesh {
 public:
  std::string Name;
  std::vector<Vertex> Vertices;
  std::vector<std::uint32_t> Indices;  // three per triangle

  // Call after changing Vertices or Indices.
  void Changed();
  std::uint64_t Version() const { return _version; }
  const Bounds& LocalBounds() const { return _bounds; }
  std::size_t TriangleCount() const { return Indices.size() / 3; }

  // Appends another mesh, its vertices moved by `offset`.
  void Append(const Mesh& other, const glm::vec3& offset = glm::vec3(0.0f));

  mutable std::shared_ptr<GpuHandle> Gpu;

 private:
  std::uint64_t _version = 0;
  Bounds _bounds;
};

}  // namespace engine
