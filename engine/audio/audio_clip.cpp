#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>

#include "engine/core/log.h"
#include "engine/storage/file_bytes.h"

namespace engine {
namespace {

std::uint32_t ReadU32(const std::uint8_t* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t ReadU16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
    : _name(std::move(name)),
      _sampleRate(std::max(1, sampleRate)),
      _channels(std::clamp(channels, 1, 2)),
      _samples(std::move(samples)) {}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
  const std::optional<std::vector<std::uint8_t>> bytes = ReadFileBytes(path);
  if (!bytes) {
    Log::Error("Sound file not found: " + path);
    return nullptr;
  }
  return FromWavMemory(bytes->data(), bytes->size(), path);
}

std::shared_ptr<AudioClip> AudioClip::FromWavMemory(const std::uint8_t* data, std::size_t size,
                                                    const std::string& name) {
  auto fail = [&](const std::string& why) {
    Log::Error("Sound file cannot be read (" + why + "): " + name);
    return std::shared_ptr<AudioClip>();
  };
  if (!data || size < 12 || std::memcmp(data, "RIFF", 4) != 0 ||
      std::memcmp(data + 8, "WAVE", 4) != 0) {
    return fail("not a WAV file");
  }
  int format = 0, channels = 0, rate = 0, bits = 0;
  const std::uint8_t* samples = nullptr;
  std::size_t sampleBytes = 0;
  std::size_t at = 12;
  while (at + 8 <= size) {
    const std::uint32_t chunkSize = ReadU32(data + at + 4);
    const std::uint8_t* body = data + at + 8;
    const std::size_t available = size - at - 8;
    if (std::memcmp(data + at, "fmt ", 4) == 0) {
      if (chunkSize < 16 || available < 16) return fail("short format chunk");
      format = ReadU16(body);
      channels = ReadU16(body + 2);
      rate = static_cast<int>(ReadU32(body + 4));
      bits = ReadU16(body + 14);
      if (format == 0xFFFE && chunkSize >= 26 && available >= 26) format = ReadU16(body + 24);
    } else if (std::memcmp(data + at, "data", 4) == 0) {
      samples = body;
      sampleBytes = std::min<std::size_t>(chunkSize, available);
    }
    at += 8 + static_cast<std::size_t>(chunkSize) + (chunkSize & 1);
  }
  if (!samples) return fail("no sample data");
  if (channels < 1 || channels > 2) return fail("unsupported channel count");
  if (rate < 1000 || rate > 384000) return fail("unsupported sample rate");
  const bool isFloat = format == 3 && bits == 32;
  const bool isInt = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  if (!isFloat && !isInt) return fail("unsupported sample format");
  const std::size_t width = static_cast<std::size_t>(bits / 8);
  const std::size_t count =
      sampleBytes / width / static_cast<std::size_t>(channels) * static_cast<std::size_t>(channels);
  std::vector<float> out(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* p = samples + i * width;
    float v = 0.0f;
    if (isFloat) {
      v = std::bit_cast<float>(ReadU32(p));
      if (!std::isfinite(v)) v = 0.0f;
    } else if (bits == 8) {
      v = (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    } else if (bits == 16) {
      v = static_cast<float>(static_cast<std::int16_t>(ReadU16(p))) / 32768.0f;
    } else if (bits == 24) {
      const std::int32_t s = static_cast<std::int32_t>((p[0] << 8) | (p[1] << 16) |
                                                       (static_cast<std::uint32_t>(p[2]) << 24));
      v = static_cast<float>(s >> 8) / 8388608.0f;
    } else {
      v = static_cast<float>(static_cast<std::int32_t>(ReadU32(p))) / 2147483648.0f;
    }
    out[i] = std::clamp(v, -1.0f, 1.0f);
  }
  return std::make_shared<AudioClip>(name, rate, channels, std::move(out));
}

bool AudioClip::WriteWav(const std::string& path) const {
  std::vector<std::uint8_t> out;
  const auto dataBytes = static_cast<std::uint32_t>(_samples.size() * 2);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  PutU32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutU32(out, 16);
  PutU16(out, 1);
  PutU16(out, static_cast<std::uint16_t>(_channels));
  PutU32(out, static_cast<std::uint32_t>(_sampleRate));
  PutU32(out, static_cast<std::uint32_t>(_sampleRate * _channels * 2));
  PutU16(out, static_cast<std::uint16_t>(_channels * 2));
  PutU16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  PutU32(out, dataBytes);
  for (float s : _samples) {
    const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    PutU16(out, static_cast<std::uint16_t>(v));
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  if (!file) {
    Log::Error("Cannot write sound file: " + path);
    return false;
  }
  return true;
}

float AudioClip::MonoAt(std::size_t frame) const {
  if (frame >= Frames()) return 0.0f;
  const std::size_t i = frame * static_cast<std::size_t>(_channels);
  return _channels == 1 ? _samples[i] : 0.5f * (_samples[i] + _samples[i + 1]);
}

}  // namespace engine
