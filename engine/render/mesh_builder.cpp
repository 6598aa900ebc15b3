#include "engine/render/mesh_builder.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

void AddQuad(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
  mesh.Indices.insert(mesh.Indices.end(), {a, b, c, a, c, d});
}

// Outward normals of a profile running from the bottom centre round to the top centre; each
// point averages its two edges, so a repeated point (zero-length edge) becomes a crease.
std::vector<glm::vec2> ProfileNormals(const std::vector<ProfilePoint>& profile) {
  std::vector<glm::vec2> normals(profile.size(), glm::vec2(0.0f));
  auto edgeNormal = [&](std::size_t i) -> glm::vec2 {
    const glm::vec2 d = profile[i + 1] - profile[i];
    const float len = glm::length(d);
    if (len < 1e-6f) return glm::vec2(0.0f);
    return glm::vec2(d.y, -d.x) / len;
  };
  for (std::size_t i = 0; i < profile.size(); ++i) {
    glm::vec2 n(0.0f);
    if (i > 0) n += edgeNormal(i - 1);
    if (i + 1 < profile.size()) n += edgeNormal(i);
    const float len = glm::length(n);
    normals[i] = len > 1e-6f ? n / len : glm::vec2(0.0f, 1.0f);
  }
  return normals;
}

std::vector<float> ProfileLengths(const std::vector<ProfilePoint>& profile) {
  std::vector<float> along(profile.size(), 0.0f);
  for (std::size_t i = 1; i < profile.size(); ++i) {
    along[i] = along[i - 1] + glm::length(profile[i] - profile[i - 1]);
  }
  const float total = along.empty() ? 0.0f : along.back();
  if (total > 0) {
    for (float& a : along) a /= total;
  }
  return along;
}

// Quarter circle from angle a0 to a1 (radians) about `centre`, end points included.
void AddArc(std::vector<ProfilePoint>& out, glm::vec2 centre, float radius, float a0, float a1,
            int steps) {
  for (int i = 0; i <= steps; ++i) {
    const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
    out.emplace_back(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a));
  }
}

}  // namespace

void MeshBuilder::WindClockwise(Mesh& mesh) {
  for (std::size_t t = 0; t + 2 < mesh.Indices.size(); t += 3) {
    const Vertex& a = mesh.Vertices[mesh.Indices[t]];
    const Vertex& b = mesh.Vertices[mesh.Indices[t + 1]];
    const Vertex& c = mesh.Vertices[mesh.Indices[t + 2]];
    // With +Y up and +Z forward (left-handed), this cross product points to the side from
    // which a, b, c run clockwise.
    const glm::vec3 facing = glm::cross(b.Position - a.Position, c.Position - a.Position);
    if (glm::dot(facing, a.Normal + b.Normal + c.Normal) < 0.0f) {
      std::swap(mesh.Indices[t + 1], mesh.Indices[t + 2]);
    }
  }
  mesh.Changed();
}

std::shared_ptr<Mesh> MeshBuilder::FlatQuad(float width, float depth, int cells) {
  auto mesh = std::make_shared<Mesh>();
  mesh->Name = "FlatQuad";
  cells = std::max(1, cells);
  const auto row = static_cast<std::uint32_t>(cells + 1);
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  for (int j = 0; j <= cells; ++j) {
    for (int i = 0; i <= cells; ++i) {
      const glm::vec2 uv(static_cast<float>(i) / static_cast<float>(cells),
                         static_cast<float>(j) / static_cast<float>(cells));
      mesh->Vertices.push_back({{(uv.x - 0.5f) * width, 0.0f, (uv.y - 0.5f) * depth}, up, uv});
    }
  }
  for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(cells); ++j) {
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(cells); ++i) {
      const std::uint32_t a = j * row + i;
      AddQuad(*mesh, a, a + row, a + row + 1, a + 1);
    }
  }
  WindClockwise(*mesh);
  return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Quad(float width, float height) {
  auto mesh = std::make_shared<Mesh>();
  mesh->Name = "Quad";
  const float hw = width * 0.5f, hh = height * 0.5f;
  const glm::vec3 back(0.0f, 0.0f, -1.0f);
  mesh->Vertices = {{{-hw, -hh, 0}, back, {0, 1}},
                    {{hw, -hh, 0}, back, {1, 1}},
                    {{hw, hh, 0}, back, {1, 0}},
                    {{-hw, hh, 0}, back, {0, 0}}};
  AddQuad(*mesh, 0, 1, 2, 3);
  WindClockwise(*mesh);
  return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Ring(float innerRadius, float outerRadius, int segments) {
  auto mesh = std::make_shared<Mesh>();
  mesh->Name = "Ring";
  segments = std::max(3, segments);
  const glm::vec3 up(0.0f, 1.0f, 0.0f);
  const float span = 2.0f * std::max(outerRadius, 1e-6f);
  for (int j = 0; j <= segments; ++j) {
    const float a = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
    for (float r : {innerRadius, outerRadius}) {
      const glm::vec3 p(r * std::cos(a), 0.0f, r * std::sin(a));
      mesh->Vertices.push_back({p, up, {p.x / span + 0.5f, p.z / span + 0.5f}});
    }
  }
  for (int j = 0; j < segments; ++j) {
    const auto i = static_cast<std::uint32_t>(j * 2);
    AddQuad(*mesh, i, i + 2, i + 3, i + 1);
  }
  WindClockwise(*mesh);
  return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Box(const glm::vec3& size) {
  auto mesh = std::make_shared<Mesh>();
  mesh->Name = "Box";
  const glm::vec3 h = size * 0.5f;
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    for (float sign : {1.0f, -1.0f}) {
      const glm::vec3 n = axes[axis] * sign;
      const glm::vec3 u = axes[(axis + 1) % 3];
      const glm::vec3 v = axes[(axis + 2) % 3];
      const auto base = static_cast<std::uint32_t>(mesh->Vertices.size());
      const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
      for (const glm::vec2& c : corners) {
        const glm::vec3 p = (n + u * c.x + v * c.y) * h;
        mesh->Vertices.push_back({p, n, {(c.x + 1) * 0.5f, (1 - c.y) * 0.5f}});
      }
      AddQuad(*mesh, base, base + 1, base + 2, base + 3);
    }
  }
  WindClockwise(*mesh);
  return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::Lathe(const std::vector<ProfilePoint>& profile, int segments,
                                         std::size_t points) {
  auto mesh = std::make_shared<Mesh>();
  mesh->Name = "Lathe";
  points = std::min(points, profile.size());
  if (points < 2) return mesh;
  segments = std::max(3, segments);
  const std::vector<glm::vec2> normals = ProfileNormals(profile);
  const std::vector<float> along = ProfileLengths(profile);
  const auto ring = static_cast<std::uint32_t>(segments + 1);
  for (std::size_t i = 0; i < points; ++i) {
    for (int j = 0; j <= segments; ++j) {
      const float a = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
      const float c = std::cos(a), s = std::sin(a);
      const glm::vec2 p = profile[i], n = normals[i];
      mesh->Vertices.push_back({{p.x * c, p.y, p.x * s},
                                {n.x * c, n.y, n.x * s},
                                {static_cast<float>(j) / static_cast<float>(segments), along[i]}});
    }
  }
  for (std::size_t i = 0; i + 1 < points; ++i) {
    if (glm::length(profile[i + 1] - profile[i]) < 1e-6f) continue;
    // Next to the axis a quad has collapsed to a triangle; leaving out the empty half saves
    // vertex work on software renderers.
    const bool startOnAxis = profile[i].x < 1e-6f, endOnAxis = profile[i + 1].x < 1e-6f;
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(segments); ++j) {
      const auto a = static_cast<std::uint32_t>(i) * ring + j;
      const auto b = a + ring;
      if (!startOnAxis) mesh->Indices.insert(mesh->Indices.end(), {a, a + 1, b + 1});
      if (!endOnAxis) mesh->Indices.insert(mesh->Indices.end(), {a, b + 1, b});
    }
  }
  WindClockwise(*mesh);
  return mesh;
}

std::vector<ProfilePoint> MeshBuilder::PieceProfile(const PieceShape& shape) {
  const float r = shape.Radius, h = shape.Height;
  const float b = std::clamp(shape.Bevel, 0.0f, std::min(r, h) * 0.45f);
  const float rimH = std::clamp(shape.RimHeight, 0.0f, h * 0.5f);
  const float rimInner = std::max(0.0f, r - b - std::max(shape.RimWidth, 0.0f));
  // Seen from above, the lower edge shows only as a sliver and the lip is a pixel or two high,
  // so they take fewer steps than the top edge.
  std::vector<ProfilePoint> p;
  AddArc(p, {r - b, b}, b, -0.5f * kPi, 0.0f, 2);     // bottom edge
  AddArc(p, {r - b, h - b}, b, 0.0f, 0.5f * kPi, 4);  // top outer edge
  const float groove = std::min(rimH, rimInner);
  AddArc(p, {rimInner, h - groove * 0.5f}, groove * 0.5f, 0.5f * kPi, 1.5f * kPi, 2);  // rim lip
  p.emplace_back(rimInner, h - groove);  // crease: the inner top face is flat
  p.emplace_back(0.0f, h - groove);
  return p;
}

std::shared_ptr<Mesh> MeshBuilder::Piece(const PieceShape& shape) {
  auto mesh = Lathe(PieceProfile(shape), shape.Segments);
  mesh->Name = "Piece";
  return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::PieceWithoutTop(const PieceShape& shape) {
  const std::vector<ProfilePoint> profile = PieceProfile(shape);
  // Up to where the top's outer edge comes level: the first point at the piece's full height.
  const float top =
      std::max_element(profile.begin(), profile.end(), [](auto a, auto b) { return a.y < b.y; })->y;
  std::size_t points = 0;
  while (points < profile.size() && profile[points].y < top - 1e-5f) ++points;
  auto mesh = Lathe(profile, shape.Segments, points + 1);
  mesh->Name = "PieceWithoutTop";
  return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::BoardTop(const BoardShape& shape) {
  const auto n = static_cast<float>(std::max(1, shape.Squares));
  // A corner at every square's corners, for light worked out at the corners.
  auto mesh = FlatQuad(n, n, std::max(1, shape.Squares));
  mesh->Name = "BoardTop";
  return mesh;
}

std::shared_ptr<Mesh> MeshBuilder::BoardFrame(const BoardShape& shape) {
  auto mesh = std::make_shared<Mesh>();
  mesh->Name = "BoardFrame";
  const float s = static_cast<float>(std::max(1, shape.Squares)) * 0.5f;
  const float w = std::max(shape.FrameWidth, 0.01f), fh = std::max(shape.FrameHeight, 0.0f);
  const float b = std::clamp(shape.Bevel, 0.0f, std::min(w * 0.4f, fh + shape.Thickness));
  // Profile across the frame: x = distance outwards from the playing area's edge, y = height.
  std::vector<ProfilePoint> profile;
  profile.emplace_back(0.0f, 0.0f);
  profile.emplace_back(0.0f, 0.0f);
  AddArc(profile, {b, fh - b}, b, kPi, 0.5f * kPi, 4);
  AddArc(profile, {w - b, fh - b}, b, 0.5f * kPi, 0.0f, 4);
  profile.emplace_back(w, -shape.Thickness);
  profile.emplace_back(w, -shape.Thickness);
  profile.emplace_back(0.0f, -shape.Thickness);
  // The profile runs from inside to outside, so its outward normal is the left-hand one.
  std::vector<ProfilePoint> reversed(profile.rbegin(), profile.rend());
  std::vector<glm::vec2> normals = ProfileNormals(reversed);
  std::reverse(normals.begin(), normals.end());
  const std::vector<float> along = ProfileLengths(profile);

  // Each side in as many lengths as there are squares along it, for light worked out at the
  // corners.
  const int lengths = std::max(1, shape.Squares);
  const auto row = static_cast<std::uint32_t>(lengths + 1);
  const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  const glm::vec2 outward[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  for (int side = 0; side < 4; ++side) {
    const glm::vec2 c0 = corners[side], c1 = corners[(side + 1) % 4], o = outward[side];
    const auto base = static_cast<std::uint32_t>(mesh->Vertices.size());
    for (std::size_t i = 0; i < profile.size(); ++i) {
      const float d = s + profile[i].x;
      const glm::vec3 n(o.x * normals[i].x, normals[i].y, o.y * normals[i].x);
      for (int k = 0; k <= lengths; ++k) {
        const float t = static_cast<float>(k) / static_cast<float>(lengths);
        const glm::vec2 at = (c0 + (c1 - c0) * t) * d;
        mesh->Vertices.push_back({{at.x, profile[i].y, at.y}, n, {2.0f * d * t, along[i]}});
      }
    }
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
      if (glm::length(profile[i + 1] - profile[i]) < 1e-6f) continue;
      for (std::uint32_t k = 0; k < static_cast<std::uint32_t>(lengths); ++k) {
        const auto a = base + static_cast<std::uint32_t>(i) * row + k;
        AddQuad(*mesh, a, a + 1, a + row + 1, a + row);
      }
    }
  }
  WindClockwise(*mesh);
  return mesh;
}

}  // namespace engine
