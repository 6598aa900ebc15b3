#include "engine/ui/glyph_atlas.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine {

namespace {
constexpr int kPadding = 1;  // keeps neighbours out of a glyph's filtered edge
}

GlyphAtlas::GlyphAtlas(int size) : _size(std::max(64, size)) {
  _texture =
      Texture::FromCoverage(std::vector<std::uint8_t>(static_cast<std::size_t>(_size) * _size),
                            _size, _size, "UI glyphs");
  _texture->Filter = TextureFilter::Linear;
}

void GlyphAtlas::Clear() {
  _glyphs.clear();
  _faces.clear();
  _shelfX = _shelfY = _shelfHeight = 0;
  ++_generation;
  std::vector<std::uint8_t>& coverage = _texture->EditCoverage();
  std::fill(coverage.begin(), coverage.end(), std::uint8_t{0});
  _changed = true;
}

void GlyphAtlas::BeginFrame() {
  if (!_overflowed) return;
  _overflowed = false;
  Clear();
}

GlyphAtlas::Glyph GlyphAtlas::Get(const std::shared_ptr<const FontFace>& face, int glyph,
                                  int pixelSize) {
  const auto key = std::make_tuple(face.get(), glyph, pixelSize);
  auto found = _glyphs.find(key);
  if (found != _glyphs.end()) return found->second;
  if (std::find(_faces.begin(), _faces.end(), face) == _faces.end()) _faces.push_back(face);

  Glyph entry;
  entry.Box = face->Box(glyph, static_cast<float>(pixelSize));
  const int w = entry.Box.Width(), h = entry.Box.Height();
  if (w > 0 && h > 0) {
    if (_shelfX + w + kPadding > _size) {
      _shelfX = 0;
      _shelfY += _shelfHeight;
      _shelfHeight = 0;
    }
    if (w + kPadding > _size || _shelfY + h + kPadding > _size) {
      if (!_overflowed) Log::Warning("UI glyph atlas is full; starting it over next frame");
      _overflowed = true;
      // Not remembered: once the atlas starts over the glyph gets its place.
      return entry;
    }
    const std::vector<std::uint8_t> coverage =
        face->Rasterise(glyph, static_cast<float>(pixelSize));
    std::vector<std::uint8_t>& stored = _texture->EditCoverage();
    for (int y = 0; y < h; ++y) {
      std::copy_n(coverage.begin() + static_cast<std::ptrdiff_t>(y) * w, w,
                  stored.begin() + static_cast<std::ptrdiff_t>(_shelfY + y) * _size + _shelfX);
    }
    const float inv = 1.0f / static_cast<float>(_size);
    entry.UvMin = glm::vec2(_shelfX, _shelfY) * inv;
    entry.UvMax = glm::vec2(_shelfX + w, _shelfY + h) * inv;
    entry.Stored = true;
    _shelfX += w + kPadding;
    _shelfHeight = std::max(_shelfHeight, h + kPadding);
    _changed = true;
  }
  return _glyphs.emplace(key, entry).first->second;
}

const std::shared_ptr<Texture>& GlyphAtlas::AtlasTexture() {
  if (_changed) {
    _texture->Changed();
    _changed = false;
  }
  return _texture;
}

}  // namespace engine
