// Sound clips from WAV data, overlapping one-shots in the mixer, and the committed effects.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace {

std::shared_ptr<engine::AudioClip> Constant(float value, int frames, int rate = 1000) {
  return std::make_shared<engine::AudioClip>("constant", rate, 1,
                                             std::vector<float>(frames, value));
}

constexpr float Gain = engine::AudioMixer::kHeadroom;

TEST(AudioTest, OneShotsOverlapInsteadOfReplacingEachOther) {
  engine::AudioMixer mixer(1000, 1);
  mixer.Play(Constant(0.25f, 100), 1.0f);
  std::vector<float> out(50);
  mixer.Mix(out.data(), 50);
  EXPECT_FLOAT_EQ(out[10], 0.25f * Gain);
  mixer.Play(Constant(0.25f, 100), 0.5f);  // the first is still playing
  mixer.Mix(out.data(), 50);
  EXPECT_FLOAT_EQ(out[10], (0.25f + 0.125f) * Gain);
  EXPECT_EQ(mixer.ActiveVoices(), 1) << "the first clip ended with this block";
  mixer.Mix(out.data(), 50);
  EXPECT_FLOAT_EQ(out[10], 0.125f * Gain);
  mixer.Mix(out.data(), 50);
  EXPECT_FLOAT_EQ(out[10], 0.0f);
  EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST(AudioTest, OnlyFramesWithASoundInThemCountAsSounded) {
  engine::AudioMixer mixer(1000, 1);
  std::vector<float> out(50);
  mixer.Mix(out.data(), 50);
  EXPECT_EQ(mixer.SoundedFrames(), 0) << "silence is not sound";
  mixer.Play(Constant(0.25f, 30), 1.0f);
  mixer.Play(Constant(0.25f, 20), 1.0f);  // overlapping frames count once
  mixer.Mix(out.data(), 50);
  EXPECT_EQ(mixer.SoundedFrames(), 30);
  mixer.Play(Constant(0.25f, 70), 1.0f);  // across two blocks
  mixer.Mix(out.data(), 50);
  mixer.Mix(out.data(), 50);
  mixer.Mix(out.data(), 50);
  EXPECT_EQ(mixer.SoundedFrames(), 100);
}

TEST(AudioTest, APileUpOfLoudSoundsBendsBelowFullScaleWhileQuietOnesStayLinear) {
  engine::AudioMixer mixer(1000, 1);
  for (int i = 0; i < 24; ++i) mixer.Play(Constant(-0.8f, 10), 1.0f);
  std::vector<float> out(10);
  mixer.Mix(out.data(), 10);
  EXPECT_LT(out[5], -0.9f) << "still loud";
  EXPECT_GE(out[5], -engine::AudioMixer::kCeiling);
  float previous = 0.0f;
  for (float sum : {0.5f, 1.0f, 1.2f, 1.6f, 4.0f, 100.0f}) {
    mixer.Play(Constant(sum, 10), 1.0f);
    mixer.Mix(out.data(), 10);
    EXPECT_GT(out[5], previous) << sum << ": louder in, louder out";
    EXPECT_LT(out[5], 1.0f) << sum;
    previous = out[5];
  }
  mixer.Play(Constant(0.9f, 10), 1.0f);  // a single loud effect passes unbent
  mixer.Mix(out.data(), 10);
  EXPECT_FLOAT_EQ(out[5], 0.9f * Gain);
}

TEST(AudioTest, ClipsAreResampledToTheDeviceRateAndStereoFollowsMono) {
  engine::AudioMixer mixer(2000, 2);
  std::vector<float> ramp(10);
  for (int i = 0; i < 10; ++i) ramp[i] = static_cast<float>(i) / 10.0f;
  mixer.Play(std::make_shared<engine::AudioClip>("ramp", 1000, 1, ramp), 1.0f);
  std::vector<float> out(40);
  mixer.Mix(out.data(), 20);
  EXPECT_FLOAT_EQ(out[2 * 2], 0.1f * Gain);     // frame 2 = clip frame 1
  EXPECT_NEAR(out[3 * 2], 0.15f * Gain, 1e-6);  // halfway between clip frames 1 and 2
  EXPECT_FLOAT_EQ(out[3 * 2 + 1], out[3 * 2]);  // both channels
}

TEST(AudioTest, ASourcePlaysOneShotsOnlyWhileActiveAndEveryPlayIsRecorded) {
  engine::Scene scene;
  auto* source = scene.CreateObject("Sfx")->AddComponent<engine::AudioSource>();
  source->Volume = 0.5f;
  engine::AudioCapture capture;
  auto clip = Constant(0.1f, 10);
  source->PlayOneShot(clip);
  source->PlayOneShot(clip, 2.0f);
  source->PlayOneShot(nullptr);
  source->Enabled(false);
  source->PlayOneShot(clip);
  ASSERT_EQ(capture.Played().size(), 2u);
  EXPECT_FLOAT_EQ(capture.Played()[0].Volume, 0.5f);
  EXPECT_FLOAT_EQ(capture.Played()[1].Volume, 1.0f);
}

TEST(AudioTest, AWavRoundTripsAndBadFilesAreLoggedAndAbsent) {
  const std::string path = std::string(CHECKERS_BINARY_DIR) + "/audio_test.wav";
  engine::AudioClip clip("tone", 22050, 1, {0.0f, 0.5f, -0.5f, 1.0f});
  ASSERT_TRUE(clip.WriteWav(path));
  auto loaded = engine::AudioClip::LoadWav(path);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->SampleRate(), 22050);
  ASSERT_EQ(loaded->Frames(), 4u);
  EXPECT_NEAR(loaded->Samples()[1], 0.5f, 1e-4);
  EXPECT_NEAR(loaded->Samples()[2], -0.5f, 1e-4);

  engine::LogCapture log;
  std::ifstream file(path, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                  std::istreambuf_iterator<char>());
  const std::vector<std::uint8_t> truncated(bytes.begin(), bytes.begin() + 30);
  EXPECT_FALSE(engine::AudioClip::FromWavMemory(truncated.data(), truncated.size(), "truncated"));
  std::vector<std::uint8_t> lying = bytes;
  lying[40] = 0xff;  // data chunk claims far more bytes than there are
  lying[41] = 0xff;
  auto clamped = engine::AudioClip::FromWavMemory(lying.data(), lying.size(), "lying");
  ASSERT_TRUE(clamped);
  EXPECT_EQ(clamped->Frames(), 4u);
  EXPECT_FALSE(engine::AudioClip::LoadWav(path + ".missing"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST(AudioTest, TheSixCommittedEffectsLoadAndAreShort) {
  for (const char* name : {"move", "win", "lose", "click", "random", "crown"}) {
    auto clip =
        engine::AudioClip::LoadWav(std::string(CHECKERS_ASSET_DIR) + "/sounds/" + name + ".wav");
    ASSERT_TRUE(clip) << name;
    EXPECT_GT(clip->Length(), 0.02) << name;
    EXPECT_LT(clip->Length(), 2.0) << name;
    float peak = 0;
    for (float s : clip->Samples()) peak = std::max(peak, std::abs(s));
    EXPECT_GT(peak, 0.2f) << name << " is audible";
  }
}

}  // namespace
