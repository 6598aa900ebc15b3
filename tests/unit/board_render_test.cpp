// Pixel probes of the real game scene drawn by the SDL2 backend under the offscreen video
// driver: markers, crowns and the reversed board as a player sees them.
#include <memory>

#include "engine/platform/sdl2/sdl2_platform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "tests/unit/board_scene_fixture.h"

namespace {

using namespace board_test;

int Luminance(engine::Color32 c) { return (c.r * 299 + c.g * 587 + c.b * 114) / 1000; }

class BoardRenderTest : public BoardSceneTest {
 protected:
  void SetUp() override {
    engine::PlatformOptions options;
    options.Offscreen = true;
    options.Audio = false;
    options.Width = 360;
    options.Height = 640;
    platform = std::make_unique<engine::Sdl2Platform>(options);
    if (!platform->Open())
      GTEST_SKIP() << "no OpenGL 3.3 context can be made here (offscreen driver)";
    Build(std::make_unique<engine::Scene>());
  }

  void TearDown() override {
    BoardSceneTest::TearDown();
    platform.reset();
  }

  // The colour on screen where a world point shows, after drawing one more frame.
  engine::Color32 Probe(const glm::vec3& world) {
    // Only probed frames are drawn, which keeps the waits between them fast.
    platform->Attach(*scene);
    scene->Step(Frame);
    scene->SetRenderer(nullptr);
    const engine::Image frame = platform->Renderer().ReadFrame();
    const glm::vec3 p = engine::Camera::Main()->WorldToScreenPoint(world);
    return frame.At(static_cast<int>(p.x), frame.Height - 1 - static_cast<int>(p.y));
  }
  glm::vec3 SquareCentre(int id) {
    return board->ViewOfSquare(id)->GetTransform().Position() + glm::vec3(0, 0.01f, 0);
  }
  // The top of a piece, or of the upper piece of a king (`levels` 2).
  glm::vec3 PieceTop(int id, int levels = 1) {
    return View(id).GetTransform().Position() +
           glm::vec3(0.0f, 0.16f * static_cast<float>(levels) + 0.006f - 0.28f, 0.0f);
  }

  std::unique_ptr<engine::Sdl2Platform> platform;
};

bool Green(engine::Color32 c) { return c.g > c.r + 40 && c.g > c.b + 40 / 2; }

TEST_F(BoardRenderTest, AMarkedSquareShowsTheMarkerColourForEitherColourTheUserPlays) {
  struct Case {
    const char* Color;
    int Piece;  // a piece of the side that moves first
    std::set<int> Marked;
    int Other;  // a dark square it cannot reach
  };
  for (const Case& c : {Case{"white", 21, {27, 29}, 36}, Case{"black", 44, {34, 36}, 29}}) {
    SCOPED_TRACE(c.Color);
    StartDealt("pvp", c.Color);
    const int target = *c.Marked.rbegin();
    const engine::Color32 before = Probe(SquareCentre(target));
    EXPECT_FALSE(Green(before)) << int(before.r) << "," << int(before.g) << "," << int(before.b);
    Run("tap-piece " + std::to_string(c.Piece) + "\n");
    ASSERT_EQ(board->MarkedSquares(), c.Marked);
    const engine::Color32 marked = Probe(SquareCentre(target));
    EXPECT_TRUE(Green(marked)) << int(marked.r) << "," << int(marked.g) << "," << int(marked.b);
    EXPECT_FALSE(Green(Probe(SquareCentre(c.Other))));
  }
}

TEST_F(BoardRenderTest, ACrownedPieceShowsItsCrownDarkOnALightPieceAndLightOnADarkOne) {
  StartDealt("pvp", "white");
  const int lightBefore = Luminance(Probe(PieceTop(21)));
  const int darkBefore = Luminance(Probe(PieceTop(44)));
  View(21).BecomeCrownCheckerImmediately();
  View(44).BecomeCrownCheckerImmediately();
  Wait(0.3);  // the upper pieces fall into place
  // The crown rides on the upper piece of the king.
  const int lightCrowned = Luminance(Probe(PieceTop(21, 2)));
  const int darkCrowned = Luminance(Probe(PieceTop(44, 2)));
  EXPECT_LT(lightCrowned, lightBefore - 60) << lightBefore << " -> " << lightCrowned;
  EXPECT_GT(darkCrowned, darkBefore + 60) << darkBefore << " -> " << darkCrowned;
}

TEST_F(BoardRenderTest, TheReversedBoardSwapsTheDarkSquares) {
  // Squares 24 and 25 (row 3) stay empty at the start of a game.
  StartDealt("pvp", "white");
  EXPECT_GT(Luminance(Probe(SquareCentre(24))), Luminance(Probe(SquareCentre(25))) + 40);
  Run("rules portuguese\nmode pvp\ncolor white\n");
  Wait(1.5);
  EXPECT_LT(Luminance(Probe(SquareCentre(24))) + 40, Luminance(Probe(SquareCentre(25))));
}

}  // namespace
