// Pixel probes of real frames drawn with the SDL2 backend under the offscreen video driver.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/sdl2/sdl2_platform.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/text_mesh.h"

namespace {

using engine::Color;
using engine::Color32;

std::string Texture(const std::string& name) {
  return std::string(CHECKERS_ASSET_DIR) + "/textures/" + name;
}

int Luminance(Color32 c) { return (c.r * 299 + c.g * 587 + c.b * 114) / 1000; }

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::PlatformOptions options;
    options.Offscreen = true;
    options.Audio = false;
    options.Width = 270;
    options.Height = 480;
    platform = std::make_unique<engine::Sdl2Platform>(options);
    if (!platform->Open())
      GTEST_SKIP() << "no OpenGL 3.3 context can be made here (offscreen driver)";
    scene = std::make_unique<engine::Scene>();
    platform->Attach(*scene);

    engine::GameObject* cameraObject = scene->CreateObject("Camera");
    cameraObject->GetTransform().Position({0.0f, 16.0f, 0.0f});
    cameraObject->GetTransform().LookAt({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    camera = cameraObject->AddComponent<engine::Camera>();
    camera->FieldOfView = 50.0f;
    engine::GameObject* lightObject = scene->CreateObject("Light");
    lightObject->GetTransform().Position({0.0f, 10.0f, -4.0f});
    lightObject->GetTransform().LookAt({0.0f, 0.0f, 0.0f});
    lightObject->AddComponent<engine::Light>();

    boardTexture = engine::Texture::LoadPng(Texture("board.png"));
    reversedTexture = engine::Texture::LoadPng(Texture("board_reversed.png"));
    ASSERT_TRUE(boardTexture && reversedTexture);
    boardMaterial = std::make_shared<engine::Material>(Color{1, 1, 1, 1}, boardTexture);
    boardMaterial->Specular = 0.0f;
    board = scene->CreateObject("Board")->AddComponent<engine::MeshRenderer>(
        engine::MeshBuilder::BoardTop(), boardMaterial);
  }

  void TearDown() override {
    scene.reset();
    platform.reset();
  }

  // The middle of square (x, y) on a board centred on the origin.
  static glm::vec3 SquareCentre(int x, int y, float height = 0.0f) {
    return {static_cast<float>(x) - 3.5f, height, static_cast<float>(y) - 3.5f};
  }

  engine::Image Frame() {
    platform->RunFrame();
    return platform->Renderer().ReadFrame();
  }

  // The colour at a world point, averaged over 3x3 pixels.
  Color32 Probe(const engine::Image& image, const glm::vec3& world) {
    const glm::vec3 p = camera->WorldToScreenPoint(world);
    const int x = static_cast<int>(p.x), y = image.Height - 1 - static_cast<int>(p.y);
    int r = 0, g = 0, b = 0;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const Color32 c = image.At(x + dx, y + dy);
        r += c.r;
        g += c.g;
        b += c.b;
      }
    }
    return {static_cast<std::uint8_t>(r / 9), static_cast<std::uint8_t>(g / 9),
            static_cast<std::uint8_t>(b / 9), 255};
  }

  engine::MeshRenderer* AddPiece(int x, int y, Color color) {
    engine::GameObject* piece = scene->CreateObject("Piece");
    piece->GetTransform().LocalPosition = SquareCentre(x, y);
    auto material = std::make_shared<engine::Material>(color);
    material->RimLight = 0.15f;
    return piece->AddComponent<engine::MeshRenderer>(engine::MeshBuilder::Piece(), material);
  }

  std::unique_ptr<engine::Sdl2Platform> platform;
  std::unique_ptr<engine::Scene> scene;
  engine::Camera* camera = nullptr;
  std::shared_ptr<engine::Texture> boardTexture, reversedTexture;
  std::shared_ptr<engine::Material> boardMaterial;
  engine::MeshRenderer* board = nullptr;
};

TEST_F(RenderTest, ABackgroundWithATopColourFadesToItOverItsShareOfTheScreenFromTheTop) {
  board->Enabled(false);
  camera->BackgroundColor = Color{0.2f, 0.2f, 0.2f, 1.0f};
  const engine::Image plain = Frame();
  EXPECT_EQ(Luminance(plain.At(135, 2)), Luminance(plain.At(135, 470)));

  camera->BackgroundTopColor = Color{0.8f, 0.8f, 0.8f, 1.0f};
  camera->BackgroundFadeShare = 0.5f;
  const engine::Image faded = Frame();
  const int top = Luminance(faded.At(135, 2));
  const int upper = Luminance(faded.At(135, 100));
  const int lower = Luminance(faded.At(135, 300));
  const int bottom = Luminance(faded.At(135, 470));
  EXPECT_GT(top, 160);
  EXPECT_LT(upper, top);
  EXPECT_GT(upper, bottom + 20);
  EXPECT_EQ(lower, bottom) << "below its share the background is the plain colour";
  EXPECT_NEAR(bottom, 51, 2);
  // 153 levels over 240 rows: no row may differ from the next by more than one level, or the
  // fade shows bands.
  for (int y = 1; y < faded.Height; ++y) {
    const int step = faded.At(135, y - 1).g - faded.At(135, y).g;
    ASSERT_GE(step, 0) << "row " << y;
    ASSERT_LE(step, 1) << "row " << y;
  }
}

TEST_F(RenderTest, TheBackgroundFadeLeavesWhatTheSceneDrewInItsShareAlone) {
  camera->BackgroundColor = Color{0.1f, 0.1f, 0.1f, 1.0f};
  camera->BackgroundTopColor = Color{0.9f, 0.1f, 0.1f, 1.0f};
  camera->BackgroundFadeShare = 1.0f;  // over the whole screen, the board included
  const engine::Image image = Frame();
  EXPECT_LT(Luminance(Probe(image, SquareCentre(0, 0))) + 60,
            Luminance(Probe(image, SquareCentre(1, 0))))
      << "the board's squares show through the fade";
  const Color32 aside = image.At(3, 3);
  EXPECT_GT(aside.r, aside.g + 150) << "beside the board the fade shows";
}

TEST_F(RenderTest, SpritesOfOneTextureGoInOneDrawEachWithItsTintPlaceAndOrder) {
  auto white = engine::Texture::Solid({255, 255, 255, 255}, "white sprite");
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->Texture = white;
  sprite->Size = {1.5f, 1.5f};
  // Flat on the board, higher ones nearer the camera (drawn later).
  auto addSprite = [&](std::shared_ptr<engine::Sprite> s, glm::vec3 at, Color tint) {
    engine::GameObject* object = scene->CreateObject("Sprite");
    object->GetTransform().LocalPosition = at;
    object->GetTransform().LocalEulerAngles({90.0f, 0.0f, 0.0f});
    object->AddComponent<engine::SpriteRenderer>(std::move(s))->Color = tint;
  };
  addSprite(sprite, SquareCentre(1, 1, 0.1f), {1, 0, 0, 1});
  addSprite(sprite, SquareCentre(1, 1, 0.2f) + glm::vec3(0.75f, 0, 0), {0, 1, 0, 1});
  addSprite(sprite, SquareCentre(5, 5, 0.05f), {0, 0, 1, 1});
  const engine::Image image = Frame();
  EXPECT_EQ(platform->Renderer().Stats().DrawCalls, 2) << "the board, then the three sprites";
  const Color32 red = Probe(image, SquareCentre(1, 1) - glm::vec3(0.5f, 0, 0));
  const Color32 overlap = Probe(image, SquareCentre(1, 1) + glm::vec3(0.3f, 0, 0));
  const Color32 blue = Probe(image, SquareCentre(5, 5));
  EXPECT_GT(red.r, 240);
  EXPECT_LT(red.g, 15);
  EXPECT_GT(overlap.g, 240) << "the nearer sprite is drawn over the farther one";
  EXPECT_LT(overlap.r, 15);
  EXPECT_GT(blue.b, 240);
  EXPECT_LT(blue.r, 15);

  // A sprite of another texture between them in depth splits the run where it stands.
  auto other = std::make_shared<engine::Sprite>(*sprite);
  other->Texture = engine::Texture::Solid({255, 255, 0, 255}, "yellow sprite");
  addSprite(other, SquareCentre(6, 1, 0.15f), {1, 1, 1, 1});
  const engine::Image split = Frame();
  EXPECT_EQ(platform->Renderer().Stats().DrawCalls, 4);
  EXPECT_GT(Probe(split, SquareCentre(6, 1)).g, 240);
  EXPECT_LT(Probe(split, SquareCentre(6, 1)).b, 15);
  EXPECT_EQ(Probe(split, SquareCentre(1, 1) + glm::vec3(0.3f, 0, 0)), overlap);
}

TEST_F(RenderTest, TheReversedBoardTextureSwapsTheDarkSquares) {
  engine::Image normal = Frame();
  EXPECT_LT(Luminance(Probe(normal, SquareCentre(0, 0))) + 60,
            Luminance(Probe(normal, SquareCentre(1, 0))));
  EXPECT_LT(Luminance(Probe(normal, SquareCentre(7, 7))) + 60,
            Luminance(Probe(normal, SquareCentre(6, 7))));

  boardMaterial->SetTexture("_MainTex", reversedTexture);
  engine::Image reversed = Frame();
  EXPECT_GT(Luminance(Probe(reversed, SquareCentre(0, 0))),
            Luminance(Probe(reversed, SquareCentre(1, 0))) + 60);
  EXPECT_GT(Luminance(Probe(reversed, SquareCentre(7, 7))),
            Luminance(Probe(reversed, SquareCentre(6, 7))) + 60);
}

TEST_F(RenderTest, ABoardLitAtItsCornersLooksAsOneLitAtEveryPixelHighlightIncluded) {
  // Seen from the side, where the light's highlight lies on the board.
  camera->GetTransform().Position({0.0f, 9.0f, 9.0f});
  camera->GetTransform().LookAt({0.0f, 0.0f, 0.0f});
  boardMaterial->Specular = 0.3f;
  boardMaterial->Shininess = 40.0f;
  const std::vector<glm::vec3> points = {SquareCentre(0, 0),
                                         SquareCentre(3, 1),
                                         SquareCentre(4, 3),
                                         SquareCentre(1, 4),
                                         SquareCentre(6, 6),
                                         SquareCentre(7, 7),
                                         SquareCentre(2, 7) + glm::vec3(0.3f, 0.0f, 0.2f)};
  const engine::Image perPixel = Frame();
  boardMaterial->Shading = engine::ShadingMode::VertexLit;
  const engine::Image perCorner = Frame();
  boardMaterial->Specular = 0.0f;
  const engine::Image matte = Frame();
  int brightened = 0;
  for (const glm::vec3& at : points) {
    const Color32 a = Probe(perPixel, at), b = Probe(perCorner, at);
    EXPECT_NEAR(a.r, b.r, 3) << at.x << ", " << at.z;
    EXPECT_NEAR(a.g, b.g, 3) << at.x << ", " << at.z;
    EXPECT_NEAR(a.b, b.b, 3) << at.x << ", " << at.z;
    if (Luminance(b) > Luminance(Probe(matte, at)) + 8) ++brightened;
  }
  EXPECT_GE(brightened, 3) << "the highlight shows at several of the probed points";
}

TEST_F(RenderTest, AMarkedSquareShowsItsMarkerColourOnBothSquareColours) {
  auto markerMaterial = std::make_shared<engine::Material>(
      Color{0.25f, 0.95f, 0.35f, 1.0f}, engine::Texture::LoadPng(Texture("marker.png")));
  markerMaterial->Blend = engine::BlendMode::Transparent;
  markerMaterial->Shading = engine::ShadingMode::Unlit;
  auto quad = engine::MeshBuilder::FlatQuad(1.0f, 1.0f);
  for (auto [x, y] : {std::pair{0, 0}, std::pair{1, 0}}) {
    engine::GameObject* marker = scene->CreateObject("Marker");
    marker->GetTransform().LocalPosition = SquareCentre(x, y, 0.01f);
    marker->AddComponent<engine::MeshRenderer>(quad, markerMaterial);
  }
  engine::Image image = Frame();
  for (int x : {0, 1}) {
    const Color32 c = Probe(image, SquareCentre(x, 0));
    EXPECT_GT(c.g, c.r + 40) << "square " << x;
    EXPECT_GT(c.g, c.b + 40) << "square " << x;
    const Color32 unmarked = Probe(image, SquareCentre(x, 2));
    EXPECT_LT(unmarked.g, unmarked.r)
        << "square " << x << " without a marker keeps its wood colour";
  }
}

TEST_F(RenderTest, ACrownedPieceShowsItsCrownAndAnUncrownedOneDoesNot) {
  AddPiece(2, 2, {0.93f, 0.90f, 0.82f, 1.0f});
  AddPiece(4, 2, {0.93f, 0.90f, 0.82f, 1.0f});
  auto crown = engine::Sprite::FromTexture(engine::Texture::LoadPng(Texture("crown_black.png")),
                                           256.0f * 0.6f);
  ASSERT_TRUE(crown);
  engine::GameObject* crownObject = scene->CreateObject("Crown");
  crownObject->GetTransform().LocalPosition =
      SquareCentre(2, 2, engine::PieceShape{}.Height + 0.01f);
  crownObject->GetTransform().LocalEulerAngles({90.0f, 0.0f, 0.0f});
  crownObject->AddComponent<engine::SpriteRenderer>(crown);

  engine::Image image = Frame();
  const float top = engine::PieceShape{}.Height;
  const Color32 crowned = Probe(image, SquareCentre(2, 2, top));
  const Color32 plain = Probe(image, SquareCentre(4, 2, top));
  EXPECT_GT(Luminance(plain), 170) << "an ivory piece seen from above";
  EXPECT_LT(Luminance(crowned) + 80, Luminance(plain))
      << "the dark crown covers the piece's centre";
}

TEST_F(RenderTest, AFadedOutPieceLetsTheBoardShowAndAHalfFadedOneBlends) {
  engine::Image empty = Frame();
  const Color32 lightSquare = Probe(empty, SquareCentre(1, 0));
  engine::MeshRenderer* piece = AddPiece(1, 0, {0.05f, 0.05f, 0.06f, 1.0f});
  engine::Image opaque = Frame();
  EXPECT_LT(Luminance(Probe(opaque, SquareCentre(1, 0, 0.16f))), 80);
  piece->Material->Color.a = 0.0f;
  engine::Image gone = Frame();
  EXPECT_NEAR(Luminance(Probe(gone, SquareCentre(1, 0))), Luminance(lightSquare), 6);
  piece->Material->Color.a = 0.5f;
  engine::Image half = Frame();
  const int halfLum = Luminance(Probe(half, SquareCentre(1, 0, 0.16f)));
  EXPECT_GT(halfLum, Luminance(Probe(opaque, SquareCentre(1, 0, 0.16f))) + 30);
  EXPECT_LT(halfLum, Luminance(lightSquare) - 30);
}

TEST_F(RenderTest, AnOverlayIsDrawnOverTheSceneAndTextMeshesShowTheirColour) {
  platform->Renderer().AddOverlay([](engine::DrawList2D& list) {
    const float top = static_cast<float>(engine::Screen::Height());
    list.Rect({0.0f, top - 30.0f}, {40.0f, top}, {1.0f, 0.0f, 0.0f, 1.0f});  // top-left corner
    list.PushClip({100.0f, 0.0f}, {110.0f, 10.0f});
    list.Rect({0.0f, 0.0f}, {200.0f, 200.0f}, {0.0f, 0.0f, 1.0f, 1.0f});  // cut to 10 x 10
    list.PopClip();
  });
  engine::GameObject* label = scene->CreateObject("Label");
  label->GetTransform().LocalPosition = SquareCentre(4, 5, 0.05f);
  label->GetTransform().LocalEulerAngles({90.0f, 0.0f, 0.0f});
  auto* text = label->AddComponent<engine::TextMesh>();
  text->Text = "####";
  text->CharacterSize = 2.0f;
  text->Color = {0.1f, 0.4f, 1.0f, 1.0f};
  engine::Image image = Frame();
  const Color32 corner = image.At(10, 10);
  EXPECT_GT(corner.r, 240);
  EXPECT_LT(corner.g, 20);
  EXPECT_EQ(image.At(105, image.Height - 5), (Color32{0, 0, 255, 255}));
  EXPECT_NE(image.At(115, image.Height - 5), (Color32{0, 0, 255, 255})) << "clipped away";
  EXPECT_NE(image.At(105, image.Height - 15), (Color32{0, 0, 255, 255})) << "clipped away";
  int blue = 0;
  for (int y = 0; y < image.Height; ++y) {
    for (int x = 0; x < image.Width; ++x) {
      const Color32 c = image.At(x, y);
      if (c.b > 200 && c.r < 80 && c.g > 70 && c.g < 140)
        ++blue;  // the text's blue, not the rect's
    }
  }
  EXPECT_GT(blue, 100) << "the text's glyphs are drawn in its colour";
  EXPECT_FALSE(text->UsedFont()->Atlas()->PixelsInMemory()) << "the atlas keeps its coverage";
}

TEST_F(RenderTest, APlainOpaqueScreenOverTheWholeWindowHidesWhatIsUnderItFromTheDriverToo) {
  // The title at start-up: the scene and the controls under it are neither drawn nor uploaded,
  // and what lies on the screen shows; a screen that lets anything through hides nothing.
  struct Case {
    const char* Name;
    float Alpha;
    float Shortfall;  // pixels the screen stops short of the window's right edge
    bool Picture;     // drawn from a texture, which may have holes
    bool Hides;
  };
  auto control = engine::Texture::FromImage(engine::Image(4, 4, {255, 0, 0, 255}), "control");
  auto picture = engine::Texture::FromImage(engine::Image(4, 4, {51, 77, 102, 255}), "picture");
  Case current{};
  platform->Renderer().AddOverlay([&](engine::DrawList2D& list) {
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    list.Rect({10.0f, 10.0f}, {20.0f, 20.0f}, {1, 1, 1, 1}, control);
    list.Rect(
        {0.0f, 0.0f}, {width - current.Shortfall, height},
        current.Picture ? Color{1, 1, 1, current.Alpha} : Color{0.2f, 0.4f, 0.6f, current.Alpha},
        current.Picture ? picture : nullptr);
    list.Rect({30.0f, 30.0f}, {40.0f, 40.0f}, {0, 1, 0, 1});
  });
  for (const Case& c : {Case{"plain, opaque, whole window", 1.0f, 0.0f, false, true},
                        Case{"translucent", 0.5f, 0.0f, false, false},
                        Case{"a pixel short", 1.0f, 1.0f, false, false},
                        Case{"a picture", 1.0f, 0.0f, true, false}}) {
    current = c;
    const engine::Image image = Frame();
    EXPECT_EQ(image.At(35, image.Height - 35), (Color32{0, 255, 0, 255})) << c.Name;
    if (c.Hides) {
      EXPECT_EQ(platform->Renderer().Stats().DrawCalls, 1) << c.Name << ": the screen alone";
      EXPECT_FALSE(boardTexture->Gpu) << c.Name << ": the board is never uploaded";
      EXPECT_FALSE(control->Gpu) << c.Name << ": nor the control under the screen";
      EXPECT_EQ(image.At(135, 240), (Color32{51, 102, 153, 255})) << c.Name;
    } else {
      EXPECT_GE(platform->Renderer().Stats().DrawCalls, 3) << c.Name << ": the board and all";
      EXPECT_TRUE(boardTexture->Gpu) << c.Name;
    }
  }
}

TEST_F(RenderTest, WhatAScreenOverTheWholeWindowHidesIsReadiedOnceInAFrameThatShowsNothing) {
  auto control = engine::Texture::FromImage(engine::Image(4, 4, {255, 0, 0, 255}), "control");
  bool covered = true;
  platform->Renderer().AddOverlay([&](engine::DrawList2D& list) {
    list.Rect({10.0f, 10.0f}, {20.0f, 20.0f}, {1, 1, 1, 1}, control);
    if (covered) {
      list.Rect({0.0f, 0.0f},
                {static_cast<float>(engine::Screen::Width()),
                 static_cast<float>(engine::Screen::Height())},
                Color{0.2f, 0.4f, 0.6f, 1.0f});
    }
  });
  engine::GlRenderer& renderer = platform->Renderer();
  EXPECT_FALSE(renderer.ReadyHiddenScene(*scene)) << "nothing drawn yet";
  platform->RunFrame();  // the screen is shown
  EXPECT_FALSE(boardTexture->Gpu);
  EXPECT_FALSE(control->Gpu);

  platform->RunFrame();  // nothing changed: time to ready what is under the screen
  EXPECT_TRUE(boardTexture->Gpu) << "the scene under the screen";
  EXPECT_TRUE(control->Gpu) << "and the controls under it";
  EXPECT_EQ(renderer.Stats().DrawCalls, 1) << "the shown frame's figures stay";
  const engine::Image shown = renderer.ReadFrame();
  EXPECT_EQ(shown.At(0, shown.Height - 1), (Color32{51, 102, 153, 255}));
  EXPECT_FALSE(renderer.ReadyHiddenScene(*scene)) << "once";

  covered = false;
  const engine::Image uncovered = Frame();
  EXPECT_EQ(uncovered.At(15, uncovered.Height - 15), (Color32{255, 0, 0, 255}));
}

TEST_F(RenderTest, ACoverageTextureDrawsItsTintWhereCoveredOverTheSceneAndNothingElsewhere) {
  // Left half covered, right half clear; drawn over the board without and with smaller levels.
  std::vector<std::uint8_t> coverage(16 * 16, 0);
  for (int y = 0; y < 16; ++y) std::fill_n(coverage.begin() + y * 16, 8, std::uint8_t{255});
  auto flat = engine::Texture::FromCoverage(coverage, 16, 16, "flat");
  flat->Filter = engine::TextureFilter::Linear;
  auto levels = engine::Texture::FromCoverage(coverage, 16, 16, "levels");
  const int overlay = platform->Renderer().AddOverlay([&](engine::DrawList2D& list) {
    list.Rect({0.0f, 0.0f}, {64.0f, 64.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, flat);
    list.Rect({100.0f, 0.0f}, {164.0f, 64.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, levels);
  });
  const engine::Image image = Frame();
  const engine::Image plain = [&] {
    platform->Renderer().RemoveOverlay(overlay);
    return Frame();
  }();
  for (int left : {0, 100}) {
    const Color32 covered = image.At(left + 10, image.Height - 32);
    EXPECT_EQ(covered, (Color32{0, 0, 255, 255})) << left;
    EXPECT_EQ(image.At(left + 54, image.Height - 32), plain.At(left + 54, plain.Height - 32))
        << left << ": the scene shows through where nothing is covered";
  }
  EXPECT_FALSE(flat->PixelsInMemory());
  EXPECT_FALSE(levels->PixelsInMemory());
}

TEST_F(RenderTest, ATextureWhoseSidesAreNotPowersOfTwoSamplesItsOwnTexelsAndItsEdgePastIt) {
  // Three columns, red, blue and green, five rows high: the renderer pads such a texture, so
  // its texels must stay where its UVs say and a UV past its edge must read the last column.
  const Color32 columns[3] = {{255, 0, 0, 255}, {0, 0, 255, 255}, {0, 255, 0, 255}};
  engine::Image image(3, 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 3; ++x) image.Set(x, y, columns[x]);
  }
  auto texture = engine::Texture::FromImage(std::move(image), "columns");
  platform->Renderer().AddOverlay([&](engine::DrawList2D& list) {
    list.Rect({0.0f, 0.0f}, {90.0f, 50.0f}, Color{1, 1, 1, 1}, texture);
    list.Rect({0.0f, 100.0f}, {180.0f, 150.0f}, Color{1, 1, 1, 1}, texture, {0.0f, 0.0f},
              {2.0f, 1.0f});
  });
  const engine::Image frame = Frame();
  auto expectNear = [](Color32 seen, Color32 wanted, const char* where) {
    EXPECT_NEAR(seen.r, wanted.r, 12) << where;
    EXPECT_NEAR(seen.g, wanted.g, 12) << where;
    EXPECT_NEAR(seen.b, wanted.b, 12) << where;
  };
  const int low = frame.Height - 25, high = frame.Height - 125;
  expectNear(frame.At(14, low), columns[0], "first column");
  expectNear(frame.At(44, low), columns[1], "middle column");
  expectNear(frame.At(75, low), columns[2], "last column");
  expectNear(frame.At(14, high), columns[0], "first column, twice as wide a UV");
  expectNear(frame.At(150, high), columns[2], "past the edge: the last column");
}

TEST_F(RenderTest, AFineTextureSeenFromAfarShowsTheMeanOfItsTexels) {
  // One-texel checks of black and white: without a complete chain of smaller levels the
  // surface would come out black (an incomplete texture) or as noise.
  engine::Image checks(64, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const std::uint8_t v = (x + y) % 2 ? 255 : 0;
      checks.Set(x, y, {v, v, v, 255});
    }
  }
  auto material = std::make_shared<engine::Material>(
      Color{1, 1, 1, 1}, engine::Texture::FromImage(std::move(checks), "checks"));
  material->Shading = engine::ShadingMode::Unlit;
  board->Object().SetActive(false);
  engine::GameObject* quad = scene->CreateObject("Checks");
  quad->GetTransform().LocalScale = glm::vec3(0.5f);  // about four texels to a pixel
  quad->AddComponent<engine::MeshRenderer>(engine::MeshBuilder::FlatQuad(1.0f, 1.0f), material);
  const Color32 seen = Probe(Frame(), glm::vec3(0.0f));
  EXPECT_NEAR(seen.r, 128, 24);
  EXPECT_NEAR(seen.g, 128, 24);
}

TEST_F(RenderTest, DrawnTexturesLetGoOfTheirPixelsAndOnesNotDrawnAreNeverDecoded) {
  Frame();
  EXPECT_FALSE(boardTexture->PixelsInMemory()) << "uploaded, then let go";
  EXPECT_FALSE(reversedTexture->PixelsInMemory()) << "not drawn: never decoded";
  boardMaterial->MainTexture(reversedTexture);
  const engine::Image reversed = Frame();
  EXPECT_FALSE(reversedTexture->PixelsInMemory());
  // The reversed board swaps the square colours.
  EXPECT_GT(Luminance(Probe(reversed, SquareCentre(0, 0))),
            Luminance(Probe(reversed, SquareCentre(1, 0))) + 60);
}

TEST_F(RenderTest, AntiAliasingKeepsTheImageAndAScreenshotIsWrittenAtTheDrawableSize) {
  engine::Application::AntiAliasing(4);
  engine::Image image = Frame();
  engine::Application::AntiAliasing(0);
  EXPECT_LT(Luminance(Probe(image, SquareCentre(0, 0))) + 60,
            Luminance(Probe(image, SquareCentre(1, 0))));

  const std::string path = std::string(CHECKERS_BINARY_DIR) + "/render_test_screenshot.png";
  std::filesystem::remove(path);
  ASSERT_TRUE(platform->Screenshot(path));
  engine::Image written;
  ASSERT_TRUE(engine::Image::LoadPng(path, written));
  EXPECT_EQ(written.Width, platform->DrawableSize().x);
  EXPECT_EQ(written.Height, platform->DrawableSize().y);
  EXPECT_EQ(written.Width, engine::Screen::Width());
}

}  // namespace
