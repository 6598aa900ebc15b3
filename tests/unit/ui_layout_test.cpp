#include <gtest/gtest.h>

#include "engine/ads/local_ad_mediation.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

using namespace engine;

namespace {

class UiLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = scene.CreateObject("Canvas");
    canvas = root->AddComponent<Canvas>();
    canvas->ReferenceResolution = {1080.0f, 1920.0f};
  }
  void TearDown() override { Canvas::ScreenInfo(UiScreen{}); }

  RectTransform* Element(const std::string& name, GameObject* parent = nullptr) {
    GameObject* o = scene.CreateObject(name, parent ? parent : root);
    return o->AddComponent<RectTransform>();
  }

  static void ExpectRect(const UiRect& r, glm::vec2 min, glm::vec2 max) {
    EXPECT_NEAR(r.Min.x, min.x, 1e-3f);
    EXPECT_NEAR(r.Min.y, min.y, 1e-3f);
    EXPECT_NEAR(r.Max.x, max.x, 1e-3f);
    EXPECT_NEAR(r.Max.y, max.y, 1e-3f);
  }

  Scene scene;
  GameObject* root = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace

TEST_F(UiLayoutTest, AnchoredElementsFollowTheScreenInPortraitAndLandscape) {
  // A bar across the top, a fixed button in the bottom-right corner, a centred panel.
  RectTransform* bar = Element("bar");
  bar->AnchorMin = {0.0f, 1.0f};
  bar->AnchorMax = {1.0f, 1.0f};
  bar->Pivot = {0.5f, 1.0f};
  bar->SizeDelta = {0.0f, 100.0f};
  RectTransform* corner = Element("corner");
  corner->Place({1.0f, 0.0f}, {200.0f, 100.0f}, {-20.0f, 20.0f});
  RectTransform* panel = Element("panel");
  panel->Place({0.5f, 0.5f}, {400.0f, 300.0f});

  struct Case {
    UiScreen Screen;
    float Scale;
  };
  // Expand keeps the whole reference on screen: scale by the smaller ratio.
  const Case cases[] = {
      {{1080, 1920}, 1.0f}, {{540, 960}, 0.5f}, {{1920, 1080}, 1080.0f / 1920.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Screen.Width);
    Canvas::ScreenInfo(c.Screen);
    ASSERT_NEAR(canvas->Scale(), c.Scale, 1e-5f);
    const float w = c.Screen.Width, h = c.Screen.Height, s = c.Scale;
    ExpectRect(*Canvas::ScreenRect(bar->Object()), {0, h - 100 * s}, {w, h});
    ExpectRect(*Canvas::ScreenRect(corner->Object()), {w - 220 * s, 20 * s}, {w - 20 * s, 120 * s});
    ExpectRect(*Canvas::ScreenRect(panel->Object()), {w / 2 - 200 * s, h / 2 - 150 * s},
               {w / 2 + 200 * s, h / 2 + 150 * s});
  }
}

TEST_F(UiLayoutTest, ScaleModesFollowTheReferenceOrTheDevicePixelRatio) {
  Canvas::ScreenInfo({2160, 1920});  // twice as wide as the reference, as high
  canvas->Match = Canvas::MatchMode::MatchWidthOrHeight;
  canvas->MatchWidthOrHeight = 0.0f;
  EXPECT_NEAR(canvas->Scale(), 2.0f, 1e-5f);
  canvas->MatchWidthOrHeight = 1.0f;
  EXPECT_NEAR(canvas->Scale(), 1.0f, 1e-5f);
  canvas->MatchWidthOrHeight = 0.5f;
  EXPECT_NEAR(canvas->Scale(), std::sqrt(2.0f), 1e-5f);
  canvas->Match = Canvas::MatchMode::Shrink;
  EXPECT_NEAR(canvas->Scale(), 2.0f, 1e-5f);

  UiScreen retina{2000, 1000, 2.0f};
  Canvas::ScreenInfo(retina);
  canvas->Scaling = Canvas::ScaleMode::ConstantPixelSize;
  canvas->ScaleFactor = 1.5f;
  EXPECT_NEAR(canvas->Scale(), 3.0f, 1e-5f);
  RectTransform* box = Element("box");
  box->Place({0.0f, 0.0f}, {10.0f, 10.0f});
  ExpectRect(*Canvas::ScreenRect(box->Object()), {0, 0}, {30, 30});
}

TEST_F(UiLayoutTest, DensityIndependentUnitsAreDpGrowingOnTabletsAndShrinkingOnlyOnTinyScreens) {
  canvas->Scaling = Canvas::ScaleMode::DensityIndependent;
  canvas->GrowthStart = 360.0f;
  canvas->GrowthLimit = 1.5f;
  canvas->MinimumShortSide = 320.0f;
  struct Case {
    const char* Name;
    UiScreen Screen;
    float Scale;  // physical pixels per unit
  };
  auto screen = [](float w, float h, float density) {
    UiScreen s{w, h};
    s.Density = density;
    return s;
  };
  const Case cases[] = {
      {"small phone: one unit a dp", screen(720, 1280, 2.0f), 2.0f},
      {"landscape keeps the unit", screen(1280, 720, 2.0f), 2.0f},
      {"411 dp wide grows a little", screen(1440, 2560, 3.5f), 3.5f * 411.43f / 360.0f},
      {"tablet grows at most half", screen(2048, 2732, 2.0f), 3.0f},
      {"a tiny window shrinks to fit 320", screen(300, 500, 1.0f), 300.0f / 320.0f},
      {"a bad density reads as one", screen(720, 1280, -1.0f), 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Canvas::ScreenInfo(c.Screen);
    EXPECT_NEAR(canvas->Scale(), c.Scale, 1e-3f);
    const glm::vec2 units = canvas->Rect().Size();
    EXPECT_GE(std::min(units.x, units.y), 320.0f - 1e-3f);
  }
}

TEST_F(UiLayoutTest, TheLocalBannerIsAsHighAsANetworksBannerForTheScreensHeightInDp) {
  engine::LocalAdMediation ads(scene);
  ads.Init("", engine::AdMediation::Banner, true);
  ads.Show(engine::AdMediation::Banner);
  struct Case {
    const char* Name;
    float Width, Height, Density, BannerDp;
  };
  const Case cases[] = {
      {"a phone on its side", 1280, 720, 2.0f, 32.0f},
      {"a phone upright", 720, 1280, 2.0f, 50.0f},
      {"a tablet", 2048, 2732, 2.0f, 90.0f},
  };
  engine::GameObject* banner = scene.Find("AdBanner");
  ASSERT_NE(banner, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    UiScreen screen{c.Width, c.Height};
    screen.Density = c.Density;
    Canvas::ScreenInfo(screen);
    scene.Step(0.016);
    const UiRect r = *Canvas::ScreenRect(*banner);
    EXPECT_NEAR(r.Size().y, c.BannerDp * c.Density, 0.5f);
    EXPECT_NEAR(r.Size().x, c.Width, 0.5f) << "the strip spans the screen";
    EXPECT_NEAR(r.Min.y, 0.0f, 0.5f);
  }
}

TEST_F(UiLayoutTest, SafeAreaPanelKeepsControlsOutOfTheNotchAndBars) {
  UiScreen phone{1080, 1920};
  phone.SafeTop = 90;
  phone.SafeBottom = 60;
  phone.SafeLeft = 30;
  Canvas::ScreenInfo(phone);
  RectTransform* safe = Element("safe");
  safe->FillParent();
  safe->InsideSafeArea = true;
  RectTransform* top = Element("top", &safe->Object());
  top->Place({0.5f, 1.0f}, {100.0f, 50.0f});
  top->Pivot = {0.5f, 1.0f};
  RectTransform* background = Element("background");
  background->FillParent();

  ExpectRect(*Canvas::ScreenRect(safe->Object()), {30, 60}, {1080, 1830});
  ExpectRect(*Canvas::ScreenRect(top->Object()), {555 - 50, 1780}, {555 + 50, 1830});
  ExpectRect(*Canvas::ScreenRect(background->Object()), {0, 0}, {1080, 1920});

  // Insets larger than the screen leave an empty area, never an inverted one.
  UiScreen broken{1080, 1920};
  broken.SafeTop = 1500;
  broken.SafeBottom = 1500;
  Canvas::ScreenInfo(broken);
  const UiRect r = *Canvas::ScreenRect(safe->Object());
  EXPECT_LE(r.Min.y, r.Max.y);
}

TEST_F(UiLayoutTest, ScaleAndMarginsApplyToChildrenAndMasksClipThem) {
  Canvas::ScreenInfo({1080, 1920});
  RectTransform* panel = Element("panel");
  panel->FillParent({40.0f, 100.0f}, {40.0f, 100.0f});
  ExpectRect(*Canvas::ScreenRect(panel->Object()), {40, 100}, {1040, 1820});

  panel->Place({0.5f, 0.5f}, {400.0f, 400.0f});
  panel->Object().GetTransform().LocalScale = {0.5f, 0.5f, 1.0f};
  panel->Object().AddComponent<RectMask>();
  RectTransform* child = Element("child", &panel->Object());
  child->Place({1.0f, 1.0f}, {100.0f, 100.0f});
  child->Pivot = {0.5f, 0.5f};  // centred on the panel's corner, half outside it
  // The panel shrinks about its centre, and its child with it.
  ExpectRect(*Canvas::ScreenRect(panel->Object()), {440, 860}, {640, 1060});
  const UiPlace place = *Canvas::PlaceOf(child->Object());
  ExpectRect(place.Rect, {615, 1035}, {665, 1085});
  ExpectRect(place.Clip, {440, 860}, {640, 1060});
  EXPECT_EQ(Canvas::ScreenRect(*scene.CreateObject("loose")), std::nullopt);
}
