#include "engine/render/mesh.h"

namespace engine {

void Mesh::Changed() {
  ++_version;
  if (Vertices.empty()) {
    _bounds = {};
    return;
  }
  _bounds.Min = _bounds.Max = Vertices.front().Position;
  for (const Vertex& v : Vertices) {
    _bounds.Min = glm::min(_bounds.Min, v.Position);
    _bounds.Max = glm::max(_bounds.Max, v.Position);
  }
}

void Mesh::Append(const Mesh& other, const glm::vec3& offset) {
  const auto base = static_cast<std::uint32_t>(Vertices.size());
  for (Vertex v : other.Vertices) {
    v.Position += offset;
    Vertices.push_back(v);
  }
  for (std::uint32_t i : other.Indices) Indices.push_back(base + i);
  Changed();
}

}  // namespace engine
