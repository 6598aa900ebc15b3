// Every screen drawn by the real renderer (offscreen), in a phone's portrait and landscape
// shapes; the pictures land in <build>/screens/ for a person to look at.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "engine/platform/sdl2/sdl2_platform.h"
#include "engine/ui/font_face.h"
#include "engine/ui/ui_painter.h"
#include "game_test_support.h"
#include "src/scene/ui_scene.h"
#include "src/ui/menu_popup.h"
#include "src/ui/ui_view_controller.h"

// A window shape as a reader of the test output wants it, not as its bytes.
namespace glm {
void PrintTo(const ivec2& size, std::ostream* out) { *out << size.x << 'x' << size.y; }
}  // namespace glm

namespace {

using namespace game_test;

int Luminance(engine::Color32 c) { return (c.r * 299 + c.g * 587 + c.b * 114) / 1000; }

class UiScreensRenderTest : public ::testing::TestWithParam<glm::ivec2> {
 protected:
  AssetRoot _assets;
  ResourceRoot _root{_assets};
};

TEST_P(UiScreensRenderTest, EveryScreenIsDrawnWithItsCardWhereItIsLaidOut) {
  const glm::ivec2 size = GetParam();
  const std::string shape = size.x < size.y ? "portrait" : "landscape";
  engine::PlatformOptions options;
  options.Offscreen = true;
  options.Audio = false;
  options.PaceFrames = false;
  options.Width = size.x;
  options.Height = size.y;
  engine::Sdl2Platform platform(options);
  if (!platform.Open()) GTEST_SKIP() << "no OpenGL 3.3 context can be made here (offscreen driver)";
  if (!engine::FontFace::Default())
    GTEST_SKIP() << "DejaVuSans.ttf (fonts-dejavu-core) is not installed";
  Game game(MemoryStore());
  platform.Attach(game.Scene);
  engine::UiPainter painter;
  platform.Renderer().AddOverlay(
      [&](engine::DrawList2D& list) { painter.Paint(game.Scene, list); });
  const std::filesystem::path dir = std::filesystem::path(CHECKERS_BINARY_DIR) / "screens";
  std::filesystem::create_directories(dir);

  // Frames of a tenth of a second: every animation and routine still runs to its end, and a
  // software renderer draws a sixth of the frames that a device's rate would ask for.
  auto wait = [&](double seconds) {
    constexpr double frame = 0.1;
    for (double t = 0; t < seconds - 1e-9; t += frame) platform.StepFrame(frame);
  };
  // Inside the card's padding, left of its rows, where nothing but the card is drawn.
  auto cardMargin = [&](const std::string& card) -> std::optional<engine::Color32> {
    engine::GameObject* object = game.Scene.Find(card);
    const std::optional<engine::UiRect> rect =
        object ? engine::Canvas::ScreenRect(*object) : std::nullopt;
    if (!rect) return std::nullopt;
    const engine::Image frame = platform.Renderer().ReadFrame();
    // The frame's rows run down from the top, the canvas's up from the bottom.
    const int x = static_cast<int>(rect->Min.x) + 4;
    const int y = frame.Height - 1 - static_cast<int>(rect->Center().y);
    return frame.At(x, y);
  };
  auto shot = [&](const std::string& name, const char* card) {
    wait(0.6);
    ASSERT_TRUE(platform.Screenshot((dir / (name + "_" + shape + ".png")).string()));
    if (card) {
      const std::optional<engine::Color32> margin = cardMargin(card);
      ASSERT_TRUE(margin) << name << ": no card " << card;
      EXPECT_GT(Luminance(*margin), 200) << name << ": the card is not drawn where it is laid out";
    }
  };
  auto click = [&](const std::string& script) { ASSERT_TRUE(game.Run(script)) << game.Err.str(); };

  shot("menu", "MainMenuCard");
  click("click RulesButton\n");
  shot("rules", "RulesMenuCard");
  click("click RuleInfoButton\n");
  shot("info", "InfoPanelCard");
  click("click InfoCloseButton\nclick RulesDoneButton\nclick PuzzlesButton\n");
  shot("puzzles", "PuzzlesMenuCard");
  click("click PuzzlesBackButton\nclick PlayComputerButton\n");
  shot("color", "ColorPopupCard");
  click("click WhiteToggle\n");
  shot("hud", nullptr);
  click("tap-piece 19\ntap-square 27\n");
  wait(3.0);
  click("click MenuButton\n");
  shot("menu_over_game", "MainMenuCard");
  click("click StatsButton\nclick ResumeButton\n");
  shot("stats", nullptr);
  Checkers::UiViewController::Instance()->ShowAIWinMessage();
  shot("win", "WinPanelCard");
  game.Root.Ui()->Ads().SetInterstitialLoaded(true);
  Checkers::UiViewController::Instance()->ShowGameResultAction(Checkers::GameResult::None);
  wait(Checkers::UiViewController::Instance()->InterstitialDelay);  // the ad follows the result
  shot("interstitial", nullptr);
}

INSTANTIATE_TEST_SUITE_P(Shapes, UiScreensRenderTest,
                         ::testing::Values(glm::ivec2(540, 960), glm::ivec2(960, 540)),
                         [](const auto& info) {
                           return info.param.x < info.param.y ? "Portrait" : "Landscape";
                         });

}  // namespace
