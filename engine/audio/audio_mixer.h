#pragma once
// Mixes any number of overlapping one-shot sounds into an output stream. Play runs on the
// game thread, Mix on the audio device's thread; a mutex keeps the voice list consistent.
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioMixer {
 public:
  explicit AudioMixer(int outputRate, int outputChannels = 2);

  // Starts the clip from its beginning; playing sounds go on. The oldest voice is dropped
  // when kMaxVoices are already playing.
  void Play(std::shared_ptr<AudioClip> clip, float volume);
  // Writes `frames` frames of interleaved output (overwriting `out`): the sum of the voices
  // scaled by kHeadroom, and above kKnee bent softly towards kCeiling, so that a pile-up of
  // sounds grows louder without ever reaching full scale.
  void Mix(float* out, int frames);
  int ActiveVoices() const;
  // Frames mixed with at least one sound in them since the mixer was made: what the device
  // has really pulled to play, which a suspended device (a browser's before a tap) never does.
  long long SoundedFrames() const;
  int OutputRate() const { return _rate; }
  int OutputChannels() const { return _channels; }

  static constexpr int kMaxVoices = 32;
  static constexpr float kHeadroom = 0.5f;  // -6 dB: two loud effects together still fit
  static constexpr float kKnee = 0.5f;
  static constexpr float kCeiling = 0.95f;

 private:
  struct Voice {
    std::shared_ptr<AudioClip> Clip;
    double Position = 0.0;  // in the clip's frames
    double Step = 1.0;
    float Volume = 1.0f;
  };
  int _rate;
  int _channels;
  mutable std::mutex _mutex;
  std::vector<Voice> _voices;
  long long _soundedFrames = 0;
};

// Where one-shots go: the device's mixer when the platform installed one, and always the
// captures that tests hold.
class AudioOutput {
 public:
  static void SetMixer(AudioMixer* mixer);
  static AudioMixer* Mixer();
  static void Play(const std::shared_ptr<AudioClip>& clip, float volume);
};

struct PlayedSound {
  std::shared_ptr<AudioClip> Clip;
  float Volume;
};

// Records every sound played while it lives (headless runs and tests).
class AudioCapture {
 public:
  AudioCapture();
  ~AudioCapture();
  AudioCapture(const AudioCapture&) = delete;
  AudioCapture& operator=(const AudioCapture&) = delete;
  const std::vector<PlayedSound>& Played() const { return _played; }

 private:
  friend class AudioOutput;
  std::vector<PlayedSound> _played;
};

}  // namespace engine
