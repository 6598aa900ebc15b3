#pragma once
// A scene with one canvas on a screen of the given size, and elements placed on it by their
// bottom-left corner and size in canvas units; what a glyph's UVs show in the text atlas.
#include <gtest/gtest.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

class CanvasFixture : public ::testing::Test {
 protected:
  explicit CanvasFixture(engine::UiScreen screen) : _screen(screen) {}

  void SetUp() override {
    engine::Canvas::ScreenInfo(_screen);
    root = scene.CreateObject("Canvas");
    canvas = root->AddComponent<engine::Canvas>();
  }
  void TearDown() override { engine::Canvas::ScreenInfo(engine::UiScreen{}); }

  engine::GameObject* Element(const std::string& name, glm::vec2 min, glm::vec2 size,
                              engine::GameObject* parent = nullptr) {
    engine::GameObject* o = scene.CreateObject(name, parent ? parent : root);
    auto* rect = o->AddComponent<engine::RectTransform>();
    rect->Place({0.0f, 0.0f}, size, min);
    rect->Pivot = {0.0f, 0.0f};
    return o;
  }

  engine::Scene scene;
  engine::GameObject* root = nullptr;
  engine::Canvas* canvas = nullptr;

 private:
  engine::UiScreen _screen;
};

// The coverage under two opposite UV corners of a text atlas's texture, row by row. A glyph's
// corners fall on whole texels, one texel per pixel, which this checks too.
inline std::vector<std::uint8_t> CoverageUnder(const engine::Texture& atlas, glm::vec2 uvA,
                                               glm::vec2 uvB) {
  const glm::vec2 texels(atlas.Width(), atlas.Height());
  const glm::vec2 a = glm::min(uvA, uvB) * texels, b = glm::max(uvA, uvB) * texels;
  EXPECT_NEAR(glm::distance(a, glm::round(a)) + glm::distance(b, glm::round(b)), 0.0f, 1e-3f)
      << "UVs between texels";
  const glm::ivec2 min(glm::round(a)), max(glm::round(b));
  std::vector<std::uint8_t> under;
  if (min.x < 0 || min.y < 0 || max.x > atlas.Width() || max.y > atlas.Height()) return under;
  for (int y = min.y; y < max.y; ++y) {
    for (int x = min.x; x < max.x; ++x) {
      under.push_back(atlas.Coverage()[static_cast<std::size_t>(y) * atlas.Width() + x]);
    }
  }
  return under;
}
