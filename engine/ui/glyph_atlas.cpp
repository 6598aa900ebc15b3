#include "engine/ui/glyph_atlas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {
constexpr int kPadding = 1;  // keeps neighbours out of a glyph's filtered edge

std::shared_ptr<Texture> AtlasOf(std::vector<std::uint8_t> coverage, int width, int height) {
  auto texture = Texture::FromCoverage(std::move(coverage), width, height, "UI glyphs");
  texture->Filter = TextureFilter::Linear;
  return texture;
}

}  // namespace

GlyphAtlas::GlyphAtlas(int size, int startHeight)
    : _size(std::max(64, size)), _height(std::clamp(startHeight, 1, _size)) {
  _texture =
      AtlasOf(std::vector<std::uint8_t>(static_cast<std::size_t>(_size) * _height), _size, _height);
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
    if (!MakeRoom(w, h)) {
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
    const glm::vec2 texels(_size, _height);
    entry.UvMin = glm::vec2(_shelfX, _shelfY) / texels;
    entry.UvMax = glm::vec2(_shelfX + w, _shelfY + h) / texels;
    entry.Stored = true;
    _shelfX += w + kPadding;
    _shelfHeight = std::max(_shelfHeight, h + kPadding);
    _changed = true;
  }
  return _glyphs.emplace(key, entry).first->second;
}

bool GlyphAtlas::MakeRoom(int width, int height) {
  if (width + kPadding > _size) return false;
  if (_shelfX + width + kPadding > _size) {
    _shelfX = 0;
    _shelfY += _shelfHeight;
    _shelfHeight = 0;
  }
  while (_shelfY + height + kPadding > _height) {
    if (_height >= _size) return false;
    Grow();
  }
  return true;
}

void GlyphAtlas::Grow() {
  const int height = std::min(_size, _height * 2);
  std::vector<std::uint8_t> coverage(static_cast<std::size_t>(_size) * height);
  std::copy(_texture->Coverage().begin(), _texture->Coverage().end(), coverage.begin());
  // The texture handed out before keeps every glyph stored in it.
  if (_changed) _texture->Changed();
  _texture = AtlasOf(std::move(coverage), _size, height);
  // Same rows, more of them: only V changes, from the old height's texels to the new one's.
  const float oldHeight = static_cast<float>(_height), newHeight = static_cast<float>(height);
  for (auto& [key, glyph] : _glyphs) {
    glyph.UvMin.y = std::round(glyph.UvMin.y * oldHeight) / newHeight;
    glyph.UvMax.y = std::round(glyph.UvMax.y * oldHeight) / newHeight;
  }
  _height = height;
  ++_generation;
  _changed = true;
}

const std::shared_ptr<Texture>& GlyphAtlas::AtlasTexture() {
  if (_changed) {
    _texture->Changed();
    _changed = false;
  }
  return _texture;
}

}  // namespace engine
