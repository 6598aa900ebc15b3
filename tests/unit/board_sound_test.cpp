// The game's sounds through the real scene and a mixer pulled frame by frame, as the audio
// device pulls it: one sound per event, and never a sample at full scale.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "src/ui/audio_controller.h"
#include "tests/unit/board_scene_fixture.h"

namespace {

using namespace board_test;
using Checkers::CheckerColor;

// A device at a rate that fills one test frame with a whole number of samples.
constexpr int Rate = 50000;
constexpr int FramesPerStep = static_cast<int>(Rate * Frame + 0.5);

class BoardSoundTest : public BoardSceneTest {
 protected:
  void SetUp() override {
    BoardSceneTest::SetUp();
    engine::AudioOutput::SetMixer(&mixer);
  }
  void TearDown() override {
    engine::AudioOutput::SetMixer(nullptr);
    BoardSceneTest::TearDown();
  }

  // Time passes with the mixer drained as it goes; returns the loudest sample heard.
  float Listen(double seconds) {
    float loudest = 0.0f;
    std::vector<float> block(static_cast<std::size_t>(FramesPerStep) * 2);
    for (double t = 0; t < seconds - 1e-9; t += Frame) {
      scene->Step(Frame);
      mixer.Mix(block.data(), FramesPerStep);
      for (float s : block) loudest = std::max(loudest, std::fabs(s));
    }
    return loudest;
  }
  int MoveSounds() const {
    return static_cast<int>(std::count_if(
        capture.Played().begin(), capture.Played().end(),
        [](const auto& p) { return p.Clip->Name().find("move") != std::string::npos; }));
  }

  engine::AudioMixer mixer{Rate, 2};
  engine::AudioCapture capture;
};

TEST_F(BoardSoundTest, TheDealSoundsOncePerPairAndNeverAtFullScale) {
  Run("mode ai\ncolor white\n");
  const float loudest = Listen(1.5);
  EXPECT_EQ(MoveSounds(), 12);
  EXPECT_GT(loudest, 0.1f);
  EXPECT_LT(loudest, 1.0f);
}

TEST_F(BoardSoundTest, TheComputersMoveSoundsOnceAndAnUndoOnceForAllItsPieces) {
  Run("mode ai\ncolor white\n");
  Listen(1.5);
  const int dealt = MoveSounds();
  Run("tap-piece 21\ntap-square 29\n");
  float loudest = Listen(0.5);
  EXPECT_EQ(MoveSounds(), dealt + 1);
  loudest = std::max(loudest, Listen(1.5));
  ASSERT_EQ(Core().CurrentMoveColor(), CheckerColor::White) << "the computer replied";
  EXPECT_EQ(MoveSounds(), dealt + 2);
  EXPECT_LT(loudest, 1.0f);

  Run("undo\n");
  loudest = Listen(0.5);
  EXPECT_EQ(MoveSounds(), dealt + 3);
  EXPECT_GT(loudest, 0.1f);
  EXPECT_LT(loudest, 1.0f);
}

TEST_F(BoardSoundTest, ASoundAskedForAfterItsSceneIsGoneReachesNoController) {
  ASSERT_NE(AudioController::Instance(), nullptr);
  BoardSceneTest::TearDown();
  engine::Scene next;
  EXPECT_EQ(AudioController::Instance(), nullptr);
  AudioController::PlayOneShot(AudioController::AudioType::Move);
  EXPECT_EQ(MoveSounds(), 0);
}

}  // namespace
