// A script's wait counts time on the scene's clock, so it lasts as long in a window, where a
// frame takes what it takes, as headless, where every frame is a sixtieth of a second.
#include "tests/unit/board_scene_fixture.h"

namespace {

using namespace board_test;

class ScriptWaitTest : public BoardSceneTest, public ::testing::WithParamInterface<double> {
 protected:
  // The runner drives frames of the given length, as a window's frames would run.
  void FramesOf(double seconds) {
    runner = std::make_unique<app::ScriptRunner>(
        *game,
        [this, seconds](double) {
          scene->Step(seconds);
          ++frames;
        },
        out, err);
  }
  int frames = 0;
};

TEST_P(ScriptWaitTest, AWaitLastsItsSecondsWhateverAFrameTakes) {
  const double frame = GetParam();
  FramesOf(frame);
  const double start = scene->UnscaledTime();
  Run("wait 2\n");
  EXPECT_NEAR(scene->UnscaledTime() - start, 2.0, frame / 2 + 1e-9);
  Run("wait 0\n");
  EXPECT_NEAR(scene->UnscaledTime() - start, 2.0, frame / 2 + 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Frames, ScriptWaitTest, ::testing::Values(1.0 / 60.0, 0.05, 0.3));

TEST_F(ScriptWaitTest, HeadlessAWaitIsSixtyFramesASecond) {
  FramesOf(1.0 / 60.0);
  Run("wait 1.5\nwait 0.01\nwait 0.005\n");
  EXPECT_EQ(frames, 90 + 1 + 0);
}

}  // namespace

TEST_F(ScriptWaitTest, AWaitForTheBoardOrAControlEndsWhenItIsThereOrFailsAtItsLimit) {
  FramesOf(0.25);  // a very slow window: the deal's twelve steps take a frame each
  std::istringstream noGame("wait-ready 1\n");
  EXPECT_EQ(runner->Run(noGame, "test"), 2);
  EXPECT_NE(err.str().find("the board took no taps within 1 seconds"), std::string::npos)
      << err.str();

  Run("wait-shown 5 PlayComputerButton\nmode ai\ncolor white\n");
  const double dealt = scene->UnscaledTime();
  Run("wait-ready 10\n");
  EXPECT_FALSE(board->IsBoardPreparing());
  EXPECT_FALSE(board->HighlightedCheckers().empty());
  EXPECT_GT(scene->UnscaledTime() - dealt, 2.5) << "longer than a deal on a fast machine";
  std::istringstream hidden("wait-shown 1 WinReplayButton\n");
  EXPECT_EQ(runner->Run(hidden, "test"), 2);
}
