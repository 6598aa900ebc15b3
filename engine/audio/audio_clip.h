#pragma once
// A sound in memory: float samples, interleaved by channel. Loaded from PCM WAV files.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples);

  // Null, with an error logged, when the file is missing or not a PCM WAV we can read
  // (8, 16, 24 or 32-bit integer or 32-bit float; one or two channels).
  static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
  static std::shared_ptr<AudioClip> FromWavMemory(const std::uint8_t* data, std::size_t size,
                                                  const std::string& name);
  // Writes 16-bit PCM.
  bool WriteWav(const std::string& path) const;

  const std::string& Name() const { return _name; }
  int SampleRate() const { return _sampleRate; }
  int Channels() const { return _channels; }
  std::size_t Frames() const { return _samples.size() / static_cast<std::size_t>(_channels); }
  double Length() const { return static_cast<double>(Frames()) / _sampleRate; }
  const std::vector<float>& Samples() const { return _samples; }
  // The clip's sample at a frame, mixed down to mono; 0 outside the clip.
  float MonoAt(std::size_t frame) const;

 private:
  std::string _name;
  int _sampleRate;
  int _channels;
  std::vector<float> _samples;
};

}  // namespace engine
