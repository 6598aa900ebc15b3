#include "engine/ui/ui_painter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/scene.h"
#include "engine/platform/sdl2/sdl2_platform.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "tests/unit/ui_test_support.h"

using namespace engine;

namespace {

// A 540x960 screen and a canvas authored for 1080x1920: half a pixel per canvas unit.
class UiPainterTest : public CanvasFixture {
 protected:
  UiPainterTest() : CanvasFixture(UiScreen{540, 960}) {}

  std::vector<Quad2D> Paint() {
    DrawList2D list;
    painter.Paint(scene, list);
    return list.Quads();
  }
  static bool HasFont() { return FontFace::Default() != nullptr; }

  UiPainter painter;
};

}  // namespace

TEST_F(UiPainterTest, ImagesArePaintedInHierarchyOrderWithTheirStateTint) {
  GameObject* back = Element("back", {0, 0}, {200, 100});
  back->AddComponent<UiImage>()->Color = {1, 0, 0, 1};
  GameObject* buttonObject = Element("button", {400, 400}, {200, 200});
  auto* image = buttonObject->AddComponent<UiImage>();
  auto* button = buttonObject->AddComponent<Button>();
  button->TargetGraphic = image;
  Element("hidden", {0, 0}, {10, 10})->AddComponent<UiImage>()->Enabled(false);
  Element("clear", {0, 0}, {10, 10})->AddComponent<UiImage>()->Color.a = 0.0f;

  std::vector<Quad2D> quads = Paint();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].Min, glm::vec2(0, 0));
  EXPECT_EQ(quads[0].Max, glm::vec2(100, 50));
  EXPECT_EQ(quads[0].Tint, (Color{1, 0, 0, 1}));
  EXPECT_EQ(quads[1].Tint, button->NormalColor);

  button->Pressed(true);
  EXPECT_EQ(Paint()[1].Tint, button->PressedColor);
  button->Interactable = false;
  EXPECT_EQ(Paint()[1].Tint, button->DisabledColor);
}

TEST_F(UiPainterTest, AControlsLabelAndIconShowItsStateWithIt) {
  GameObject* buttonObject = Element("button", {400, 400}, {200, 200});
  auto* body = buttonObject->AddComponent<UiImage>();
  auto* button = buttonObject->AddComponent<Button>();
  button->TargetGraphic = body;
  GameObject* icon = Element("icon", {10, 10}, {50, 50}, buttonObject);
  icon->AddComponent<UiImage>()->Color = {0, 0, 1, 1};
  // A control inside a control shows its own state; a sibling outside shows none.
  GameObject* innerObject = Element("inner", {5, 5}, {20, 20}, icon);
  auto* inner = innerObject->AddComponent<Button>();
  inner->TargetGraphic = innerObject->AddComponent<UiImage>();
  Element("outside", {0, 0}, {10, 10})->AddComponent<UiImage>();

  struct Case {
    bool Pressed, Interactable;
    Color Expected;
  };
  for (const Case& c :
       {Case{false, true, button->NormalColor}, Case{true, true, button->PressedColor},
        Case{false, false, button->DisabledColor}}) {
    button->Pressed(c.Pressed);
    button->Interactable = c.Interactable;
    std::vector<Quad2D> quads = Paint();
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_EQ(quads[0].Tint, c.Expected) << "body";
    const Color blue{0, 0, 1, 1};
    EXPECT_EQ(quads[1].Tint, (Color{blue.r * c.Expected.r, blue.g * c.Expected.g,
                                    blue.b * c.Expected.b, c.Expected.a}))
        << "icon";
    EXPECT_EQ(quads[2].Tint, inner->NormalColor) << "inner control";
    EXPECT_EQ(quads[3].Tint, (Color{1, 1, 1, 1})) << "outside";
  }
}

TEST_F(UiPainterTest, ASlicedSpriteKeepsItsEdgesSizeAndStretchesItsMiddle) {
  // A 64-texel picture whose outer 16 texels are its rounded corners, drawn 40 units (20 pixels
  // here) wide on every side.
  auto* image = Element("plate", {100, 100}, {600, 200})->AddComponent<UiImage>();
  image->Sprite = Sprite::FromTexture(Texture::FromImage(Image(64, 64, {255, 255, 255, 255}), "r"));
  image->SliceBorder = 16;
  image->SliceSize = 40;
  std::vector<Quad2D> quads = Paint();
  ASSERT_EQ(quads.size(), 9u);
  // Top-left corner first: 20x20 pixels, a quarter of the texture's width in each direction.
  EXPECT_EQ(quads[0].Min, glm::vec2(50, 130));
  EXPECT_EQ(quads[0].Max, glm::vec2(70, 150));
  EXPECT_NEAR(quads[0].UvMin.x, 0.0f, 1e-6f);
  EXPECT_NEAR(quads[0].UvMax.x, 0.25f, 1e-6f);
  // The middle stretches over the rest.
  EXPECT_EQ(quads[4].Min, glm::vec2(70, 70));
  EXPECT_EQ(quads[4].Max, glm::vec2(330, 130));
  EXPECT_NEAR(quads[4].UvMin.x, 0.25f, 1e-6f);
  EXPECT_NEAR(quads[4].UvMax.x, 0.75f, 1e-6f);
  // Bottom-right corner last.
  EXPECT_EQ(quads[8].Min, glm::vec2(330, 50));
  EXPECT_EQ(quads[8].Max, glm::vec2(350, 70));

  // On a rectangle too small for two edges, the edges meet in the middle and nothing overlaps.
  image->Object().GetComponent<RectTransform>()->SizeDelta = {600, 60};
  quads = Paint();
  ASSERT_EQ(quads.size(), 6u) << "no middle row";
  for (const Quad2D& quad : quads) {
    EXPECT_GE(quad.Min.y, 50.0f);
    EXPECT_LE(quad.Max.y, 80.0f);
  }
}

TEST_F(UiPainterTest, ATextWithAFaceOfItsOwnIsSetInItAndTheRestInThePaintersFont) {
  if (!HasFont()) GTEST_SKIP() << "DejaVuSans.ttf (fonts-dejavu-core) is not installed";
  std::shared_ptr<FontFace> title =
      FontFace::Load(std::string(CHECKERS_ASSET_DIR) + "/fonts/Comfortaa-Bold.ttf");
  ASSERT_NE(title, nullptr);
  auto* own = Element("own", {0, 1000}, {1080, 200})->AddComponent<UiText>();
  auto* plain = Element("plain", {0, 0}, {1080, 200})->AddComponent<UiText>();
  for (UiText* text : {own, plain}) {
    text->Value = "Checkers";
    text->FontSize = 100;
  }
  own->Font = title;
  auto width = [](const std::vector<Quad2D>& quads, std::size_t first) {
    return quads[first + 7].Max.x - quads[first].Min.x;
  };
  std::vector<Quad2D> quads = Paint();
  ASSERT_EQ(quads.size(), 16u);
  // 100 units are 50 pixels here; the ink spans nearly the whole measured width in each face.
  EXPECT_NEAR(width(quads, 0), MeasureText(title, "Checkers", 50).x, 6.0f);
  EXPECT_NEAR(width(quads, 8), MeasureText(FontFace::Default(), "Checkers", 50).x, 6.0f);
  EXPECT_GT(std::abs(width(quads, 0) - width(quads, 8)), 6.0f) << "two faces, two widths";
}

TEST_F(UiPainterTest, MasksClipQuadsAndTheirTextureCoordinates) {
  GameObject* view = Element("view", {0, 0}, {200, 200});
  view->AddComponent<RectMask>();
  GameObject* inside = Element("picture", {100, 0}, {200, 200}, view);  // half of it outside
  auto* image = inside->AddComponent<UiImage>();
  image->Sprite = Sprite::FromTexture(Texture::Solid({0, 255, 0, 255}, "green"));
  Element("gone", {300, 0}, {50, 50}, view)->AddComponent<UiImage>();
  // A 2:1 picture kept in shape inside a square: centred, full width, half height.
  auto* wide = Element("wide", {600, 600}, {200, 200})->AddComponent<UiImage>();
  wide->Sprite = Sprite::FromTexture(Texture::FromImage(Image(2, 1, {0, 0, 255, 255}), "wide"));
  wide->PreserveAspect = true;

  std::vector<Quad2D> quads = Paint();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[1].Min, glm::vec2(300, 325));
  EXPECT_EQ(quads[1].Max, glm::vec2(400, 375));
  EXPECT_EQ(quads[0].Min, glm::vec2(50, 0));
  EXPECT_EQ(quads[0].Max, glm::vec2(100, 100));
  EXPECT_NEAR(quads[0].UvMin.x, 0.0f, 1e-5f);
  EXPECT_NEAR(quads[0].UvMax.x, 0.5f, 1e-5f);
  EXPECT_EQ(quads[0].Image, image->Sprite->Texture);
}

TEST_F(UiPainterTest, TextIsPaintedInItsRunsColoursAtThePhysicalPixelSize) {
  if (!HasFont()) GTEST_SKIP() << "DejaVuSans.ttf (fonts-dejavu-core) is not installed";
  GameObject* label = Element("label", {0, 0}, {1080, 200});
  auto* text = label->AddComponent<UiText>();
  text->Value = "<color=\"red\">H</color>H";
  text->Color = {1, 1, 1, 0.5f};
  text->FontSize = 80;
  text->Alignment = UiText::Anchor::MiddleCenter;
  std::vector<Quad2D> quads = Paint();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_EQ(quads[0].Tint, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(quads[1].Tint, (Color{1, 1, 1, 0.5f}));
  EXPECT_EQ(quads[0].Image, painter.Atlas().AtlasTexture());
  // Centred in the 540x100 pixel rectangle at the bottom of the screen.
  const float middle = (quads[0].Min.x + quads[1].Max.x) * 0.5f;
  EXPECT_NEAR(middle, 270.0f, 3.0f);
  EXPECT_GT(quads[0].Min.y, 0.0f);
  EXPECT_LT(quads[0].Max.y, 100.0f);
  const float lowHeight = quads[0].Max.y - quads[0].Min.y;

  // Twice the pixels per unit: glyphs twice as tall, rasterised anew, one texel per pixel.
  Canvas::ScreenInfo({1080, 1920});
  quads = Paint();
  ASSERT_EQ(quads.size(), 2u);
  const float highHeight = quads[0].Max.y - quads[0].Min.y;
  EXPECT_NEAR(highHeight, 2.0f * lowHeight, 1.5f);
  EXPECT_NEAR(std::abs(quads[0].UvMax.y - quads[0].UvMin.y) * painter.Atlas().Height(), highHeight,
              1e-3f);

  // A popup shrunk for its opening animation stretches the glyphs it has; no new size is made.
  const std::size_t glyphs = painter.Atlas().GlyphCount();
  label->GetTransform().LocalScale = {0.5f, 0.5f, 1.0f};
  quads = Paint();
  ASSERT_EQ(quads.size(), 2u);
  EXPECT_NEAR(quads[0].Max.y - quads[0].Min.y, highHeight * 0.5f, 1e-3f);
  EXPECT_EQ(painter.Atlas().GlyphCount(), glyphs);
}

TEST_F(UiPainterTest, TextsLaidOutBeforeTheAtlasGrewSampleTheirGlyphsEveryFrame) {
  if (!HasFont()) GTEST_SKIP() << "DejaVuSans.ttf (fonts-dejavu-core) is not installed";
  const std::shared_ptr<const FontFace> face = FontFace::Default();
  auto* label = Element("label", {0, 0}, {1080, 200})->AddComponent<UiText>();
  label->Value = "H";
  label->FontSize = 40;  // 20 pixels on this screen
  const std::vector<std::uint8_t> h = face->Rasterise(face->GlyphIndex(U'H'), 20.0f);
  ASSERT_EQ(Paint().size(), 1u);
  const int startHeight = painter.Atlas().Height();

  // A glyph taller than the atlas, painted after the label.
  auto* large = Element("large", {0, 400}, {1080, 1500})->AddComponent<UiText>();
  large->Value = "M";
  large->FontSize = 4.0f * static_cast<float>(startHeight);
  for (int frame = 0; frame < 2; ++frame) {
    const std::vector<Quad2D> quads = Paint();
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_EQ(CoverageUnder(*quads[0].Image, quads[0].UvMin, quads[0].UvMax), h)
        << "frame " << frame;
    EXPECT_EQ(quads[1].Image, painter.Atlas().AtlasTexture());
  }
  EXPECT_GT(painter.Atlas().Height(), startHeight);
  EXPECT_EQ(Paint()[0].Image, painter.Atlas().AtlasTexture()) << "laid out again on the new one";
}

TEST(UiRenderTest, TheUiIsDrawnOverTheSceneAndTakesTapsOnIt) {
  PlatformOptions options;
  options.Offscreen = true;
  options.Audio = false;
  options.Width = 270;
  options.Height = 480;
  Sdl2Platform platform(options);
  if (!platform.Open()) GTEST_SKIP() << "no OpenGL 3.3 context can be made here (offscreen driver)";
  if (!FontFace::Default()) GTEST_SKIP() << "DejaVuSans.ttf (fonts-dejavu-core) is not installed";
  Scene scene;
  platform.Attach(scene);
  scene.CreateObject("Camera")->AddComponent<Camera>();
  UiPainter painter;
  platform.Renderer().AddOverlay([&](DrawList2D& list) { painter.Paint(scene, list); });

  GameObject* root = scene.CreateObject("Canvas");
  root->AddComponent<Canvas>();
  GameObject* buttonObject = scene.CreateObject("Replay", root);
  auto* rect = buttonObject->AddComponent<RectTransform>();
  rect->Place({0.0f, 1.0f}, {400.0f, 200.0f});  // top-left corner, in reference units
  auto* image = buttonObject->AddComponent<UiImage>();
  image->Color = {1, 0, 0, 1};
  auto* button = buttonObject->AddComponent<Button>();
  int clicks = 0;
  button->OnClick.AddListener([&] { ++clicks; });
  GameObject* labelObject = scene.CreateObject("Label", buttonObject);
  labelObject->AddComponent<RectTransform>()->FillParent();
  auto* label = labelObject->AddComponent<UiText>();
  label->Value = "<color=#0000FF>####</color>";
  label->FontSize = 120;
  label->Alignment = UiText::Anchor::MiddleCenter;

  platform.RunFrame();
  const Image frame = platform.Renderer().ReadFrame();
  const glm::ivec2 size = platform.DrawableSize();
  ASSERT_EQ(frame.Width, size.x);
  const float scale = std::min(size.x / 1080.0f, size.y / 1920.0f);
  const int w = static_cast<int>(400 * scale), h = static_cast<int>(200 * scale);
  const Color32 corner = frame.At(2, 2);
  EXPECT_GT(corner.r, 240);
  EXPECT_LT(corner.b, 20);
  int blue = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Color32 c = frame.At(x, y);
      if (c.b > 200 && c.r < 60) ++blue;
    }
  }
  EXPECT_GT(blue, 30) << "the label's glyphs are drawn over the button";

  // A tap through the platform's pointer input reaches the button.
  const glm::vec2 onButton(w * 0.5f, static_cast<float>(size.y) - h * 0.5f);
  platform.Pointers()->PointerDown(0, onButton);
  platform.Pointers()->PointerUp(0, onButton);
  EXPECT_EQ(clicks, 1);
}
