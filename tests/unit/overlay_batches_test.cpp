// The overlay's drawing order: quads of one picture come together where no quad painted between
// them shares a pixel, and every two quads that share pixels keep their painted order.
#include "engine/render/overlay_batches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

#include "engine/core/random.h"

namespace {

using engine::Quad2D;
using engine::Texture;

std::shared_ptr<Texture> Picture(const std::string& name) {
  return Texture::Solid({255, 255, 255, 255}, name);
}

Quad2D At(float x0, float y0, float x1, float y1, std::shared_ptr<Texture> image) {
  Quad2D quad;
  quad.Min = {x0, y0};
  quad.Max = {x1, y1};
  quad.Image = std::move(image);
  return quad;
}

std::vector<std::size_t> Order(const std::vector<Quad2D>& quads) {
  engine::OverlayBatches batches;
  return batches.Order(quads);
}

TEST(OverlayBatchesTest, QuadsComeTogetherOnlyPastQuadsTheyShareNoPixelWith) {
  const auto plate = Picture("plate"), glyphs = Picture("glyphs"), icon = Picture("icon");
  struct Case {
    const char* what;
    std::vector<Quad2D> quads;
    std::vector<std::size_t> order;
  };
  const Case cases[] = {
      {"two buttons, each a plate with its label on it",
       {At(0, 0, 10, 10, plate), At(2, 2, 8, 8, glyphs), At(20, 0, 30, 10, plate),
        At(22, 2, 28, 8, glyphs)},
       {0, 2, 1, 3}},
      {"a label over the plate painted after it stays after it",
       {At(0, 0, 10, 10, glyphs), At(0, 0, 10, 10, plate), At(2, 2, 4, 4, glyphs)},
       {0, 1, 2}},
      {"plates that only touch share no pixel",
       {At(0, 0, 10, 10, plate), At(10, 0, 20, 10, icon), At(20, 0, 30, 10, plate)},
       {0, 2, 1}},
      {"a quad stopped by the one right before it",
       {At(0, 0, 10, 10, plate), At(5, 5, 15, 15, icon), At(12, 12, 20, 20, plate)},
       {0, 1, 2}},
      {"plain colours batch with each other as pictures do",
       {At(0, 0, 10, 10, nullptr), At(2, 2, 8, 8, glyphs), At(20, 0, 30, 10, nullptr)},
       {0, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Order(c.quads), c.order);
  }
}

TEST(OverlayBatchesTest, RandomPaintingsKeepTheOrderOfEveryOverlappingPairInFewerRuns) {
  engine::Random::Seed(3);
  const std::shared_ptr<Texture> images[] = {nullptr, Picture("a"), Picture("b"), Picture("c")};
  engine::OverlayBatches batches;  // one for all paintings, as a renderer keeps it
  for (int painting = 0; painting < 200; ++painting) {
    std::vector<Quad2D> quads;
    const int count = engine::Random::Range(1, 60);
    for (int i = 0; i < count; ++i) {
      const float x = static_cast<float>(engine::Random::Range(0, 100));
      const float y = static_cast<float>(engine::Random::Range(0, 100));
      const float w = static_cast<float>(engine::Random::Range(1, 30));
      const float h = static_cast<float>(engine::Random::Range(1, 30));
      quads.push_back(At(x, y, x + w, y + h, images[engine::Random::Range(0, 4)]));
    }
    const std::vector<std::size_t> order = batches.Order(quads);
    std::vector<std::size_t> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::size_t> all(quads.size());
    std::iota(all.begin(), all.end(), 0);
    ASSERT_EQ(sorted, all) << "each quad drawn once";
    std::vector<std::size_t> at(quads.size());
    for (std::size_t k = 0; k < order.size(); ++k) at[order[k]] = k;
    for (std::size_t i = 0; i < quads.size(); ++i) {
      for (std::size_t j = i + 1; j < quads.size(); ++j) {
        const Quad2D &a = quads[i], &b = quads[j];
        const bool overlap =
            a.Min.x < b.Max.x && b.Min.x < a.Max.x && a.Min.y < b.Max.y && b.Min.y < a.Max.y;
        if (overlap) {
          ASSERT_LT(at[i], at[j]) << "painting " << painting << ": " << i << ", " << j;
        }
      }
    }
    auto runs = [&](auto index) {
      int changes = 1;
      for (std::size_t k = 1; k < quads.size(); ++k)
        if (quads[index(k)].Image != quads[index(k - 1)].Image) ++changes;
      return changes;
    };
    EXPECT_LE(runs([&](std::size_t k) { return order[k]; }), runs([](std::size_t k) { return k; }));
  }
}

}  // namespace
