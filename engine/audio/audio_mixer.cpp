#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
AudioMixer* g_mixer = nullptr;
std::vector<AudioCapture*> g_captures;

// Linear up to the knee; beyond it the slope falls from 1 towards 0 as the level approaches the
// ceiling, which it never passes.
float Limit(float x) {
  const float level = std::fabs(x);
  if (level <= AudioMixer::kKnee) return x;
  const float room = AudioMixer::kCeiling - AudioMixer::kKnee;
  const float over = level - AudioMixer::kKnee;
  return std::copysign(
      std::min(AudioMixer::kKnee + room * over / (over + room), AudioMixer::kCeiling), x);
}
}  // namespace

AudioMixer::AudioMixer(int outputRate, int outputChannels)
    : _rate(std::max(1, outputRate)), _channels(std::clamp(outputChannels, 1, 2)) {}

void AudioMixer::Play(std::shared_ptr<AudioClip> clip, float volume) {
  if (!clip || clip->Frames() == 0) return;
  Voice voice{std::move(clip), 0.0, 1.0, std::max(0.0f, volume)};
  voice.Step = static_cast<double>(voice.Clip->SampleRate()) / _rate;
  std::lock_guard lock(_mutex);
  if (static_cast<int>(_voices.size()) >= kMaxVoices) _voices.erase(_voices.begin());
  _voices.push_back(std::move(voice));
}

void AudioMixer::Mix(float* out, int frames) {
  std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * _channels, 0.0f);
  std::lock_guard lock(_mutex);
  // Every voice starts at the block's first frame, so the longest one tells the sounded frames.
  int sounded = 0;
  for (Voice& voice : _voices) {
    const AudioClip& clip = *voice.Clip;
    const double length = static_cast<double>(clip.Frames());
    const std::vector<float>& s = clip.Samples();
    const int clipChannels = clip.Channels();
    int f = 0;
    for (; f < frames && voice.Position < length; ++f) {
      // Linear interpolation between neighbouring frames resamples to the device's rate.
      const auto i = static_cast<std::size_t>(voice.Position);
      const float t = static_cast<float>(voice.Position - static_cast<double>(i));
      const std::size_t next = std::min(i + 1, clip.Frames() - 1);
      for (int c = 0; c < _channels; ++c) {
        const int source = std::min(c, clipChannels - 1);
        const float a = s[i * clipChannels + source], b = s[next * clipChannels + source];
        out[f * _channels + c] += (a + (b - a) * t) * voice.Volume;
      }
      voice.Position += voice.Step;
    }
    sounded = std::max(sounded, f);
  }
  _soundedFrames += sounded;
  std::erase_if(_voices,
                [](const Voice& v) { return v.Position >= static_cast<double>(v.Clip->Frames()); });
  for (int i = 0; i < frames * _channels; ++i) out[i] = Limit(out[i] * kHeadroom);
}

int AudioMixer::ActiveVoices() const {
  std::lock_guard lock(_mutex);
  return static_cast<int>(_voices.size());
}

long long AudioMixer::SoundedFrames() const {
  std::lock_guard lock(_mutex);
  return _soundedFrames;
}

void AudioOutput::SetMixer(AudioMixer* mixer) { g_mixer = mixer; }
AudioMixer* AudioOutput::Mixer() { return g_mixer; }

void AudioOutput::Play(const std::shared_ptr<AudioClip>& clip, float volume) {
  if (!clip) return;
  for (AudioCapture* capture : g_captures) capture->_played.push_back({clip, volume});
  if (g_mixer) g_mixer->Play(clip, volume);
}

AudioCapture::AudioCapture() { g_captures.push_back(this); }
AudioCapture::~AudioCapture() { std::erase(g_captures, this); }

}  // namespace engine
