#include "engine/render/text_mesh.h"

namespace engine {

std::shared_ptr<engine::Font> TextMesh::UsedFont() const { return Font ? Font : Font::Default(); }

const std::shared_ptr<Mesh>& TextMesh::BuiltMesh() {
  const std::shared_ptr<engine::Font> font = UsedFont();
  if (!font) {
    _mesh.reset();
    return _mesh;
  }
  if (_mesh && _builtText == Text && _builtSize == CharacterSize && _builtAnchor == Anchor &&
      _builtAlignment == Alignment && _builtFont == font.get()) {
    return _mesh;
  }
  if (!_mesh) _mesh = std::make_shared<Mesh>();
  _mesh->Name = "Text";
  _mesh->Vertices.clear();
  _mesh->Indices.clear();
  const TextLayout layout = font->Layout(Text, Alignment);
  const float scale = CharacterSize / font->LineHeight();
  const int column = AnchorColumn(Anchor), row = AnchorRow(Anchor);
  const glm::vec2 anchor(layout.Size.x * 0.5f * static_cast<float>(column),
                         layout.Size.y * 0.5f * static_cast<float>(row));
  const glm::vec3 normal(0.0f, 0.0f, -1.0f);
  for (const GlyphQuad& q : layout.Quads) {
    // Layout y runs down; the mesh's y runs up.
    const float x0 = (q.Min.x - anchor.x) * scale, x1 = (q.Max.x - anchor.x) * scale;
    const float y0 = (anchor.y - q.Max.y) * scale, y1 = (anchor.y - q.Min.y) * scale;
    const auto base = static_cast<std::uint32_t>(_mesh->Vertices.size());
    _mesh->Vertices.push_back({{x0, y0, 0}, normal, {q.UvMin.x, q.UvMax.y}});
    _mesh->Vertices.push_back({{x1, y0, 0}, normal, {q.UvMax.x, q.UvMax.y}});
    _mesh->Vertices.push_back({{x1, y1, 0}, normal, {q.UvMax.x, q.UvMin.y}});
    _mesh->Vertices.push_back({{x0, y1, 0}, normal, {q.UvMin.x, q.UvMin.y}});
    _mesh->Indices.insert(_mesh->Indices.end(),
                          {base, base + 1, base + 2, base, base + 2, base + 3});
  }
  _mesh->Changed();
  _builtText = Text;
  _builtSize = CharacterSize;
  _builtAnchor = Anchor;
  _builtAlignment = Alignment;
  _builtFont = font.get();
  return _mesh;
}

}  // namespace engine
