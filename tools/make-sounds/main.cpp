// Synthesises the game's eight sound effects and writes them as 16-bit mono WAV files:
//   move.wav (a piece set down on wood), win.wav, lose.wav, click.wav (a button),
//   random.wav (one step of the random colour draw), crown.wav (a man is crowned),
//   refuse.wav (a tapped piece may not move: a dull low double knock), draw.wav (a game ends
//   drawn: an open fifth struck twice at the same pitch, neither the win's rise nor the loss's
//   fall).
// usage: make-sounds OUTPUT_DIR
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace {

constexpr int kRate = 22050;
constexpr float kTau = 6.28318531f;

struct Buffer {
  std::vector<float> Samples;
  explicit Buffer(float seconds) : Samples(static_cast<std::size_t>(seconds * kRate), 0.0f) {}
  float Time(std::size_t i) const { return static_cast<float>(i) / kRate; }
};

// A bell-like tone: a few inharmonic partials with their own decays.
void Bell(Buffer& b, float start, float frequency, float length, float gain) {
  const float partials[][3] = {
      {1.0f, 1.0f, 1.0f}, {2.0f, 0.45f, 1.6f}, {3.01f, 0.25f, 2.4f}, {4.2f, 0.12f, 3.5f}};
  for (std::size_t i = 0; i < b.Samples.size(); ++i) {
    const float t = b.Time(i) - start;
    if (t < 0 || t > length) continue;
    const float attack = std::min(1.0f, t / 0.004f);
    float v = 0;
    for (const auto& p : partials)
      v += p[1] * std::sin(kTau * frequency * p[0] * t) * std::exp(-t * p[2] * 4.0f / length);
    b.Samples[i] += gain * attack * v;
  }
}

// A soft square-ish tone whose pitch falls from `from` to `to`.
void Blip(Buffer& b, float start, float from, float to, float length, float gain) {
  float phase = 0;
  for (std::size_t i = 0; i < b.Samples.size(); ++i) {
    const float t = b.Time(i) - start;
    if (t < 0 || t > length) continue;
    const float f = from + (to - from) * (t / length);
    phase += kTau * f / kRate;
    const float tone = std::sin(phase) + 0.3f * std::sin(3 * phase) + 0.12f * std::sin(5 * phase);
    const float envelope = std::min(1.0f, t / 0.003f) * std::pow(1.0f - t / length, 2.0f);
    b.Samples[i] += gain * tone * envelope;
  }
}

// A knock: a falling low tone, a short wooden resonance and a burst of filtered noise.
void Knock(Buffer& b, float start, float gain) {
  std::uint32_t seed = 12345;
  float low = 0;
  for (std::size_t i = 0; i < b.Samples.size(); ++i) {
    const float t = b.Time(i) - start;
    if (t < 0) continue;
    seed = seed * 1664525u + 1013904223u;
    const float noise = static_cast<float>(seed >> 8) / static_cast<float>(1 << 24) * 2.0f - 1.0f;
    low += 0.35f * (noise - low);
    const float body = std::sin(kTau * (170.0f - 60.0f * t) * t) * std::exp(-t * 38.0f);
    const float wood = 0.5f * std::sin(kTau * 610.0f * t) * std::exp(-t * 70.0f);
    const float click = 0.8f * low * std::exp(-t * 160.0f);
    b.Samples[i] += gain * (body + wood + click);
  }
}

void Normalise(Buffer& b, float peak) {
  float max = 0;
  for (float s : b.Samples) max = std::max(max, std::abs(s));
  if (max <= 0) return;
  // A few milliseconds of fade at the end avoid a click when the clip stops.
  const std::size_t fade = std::min<std::size_t>(b.Samples.size(), kRate / 200);
  for (std::size_t i = 0; i < b.Samples.size(); ++i) {
    b.Samples[i] *= peak / max;
    const std::size_t fromEnd = b.Samples.size() - 1 - i;
    if (fromEnd < fade) b.Samples[i] *= static_cast<float>(fromEnd) / static_cast<float>(fade);
  }
}

bool Write(Buffer b, const std::string& path, float peak) {
  Normalise(b, peak);
  return engine::AudioClip("effect", kRate, 1, std::move(b.Samples)).WriteWav(path);
}

float Note(int semitonesFromA4) {
  return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make-sounds OUTPUT_DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  bool ok = true;

  Buffer move(0.16f);
  Knock(move, 0.0f, 1.0f);
  ok &= Write(move, dir + "/move.wav", 0.8f);

  Buffer click(0.05f);
  Blip(click, 0.0f, 2200.0f, 1600.0f, 0.045f, 1.0f);
  ok &= Write(click, dir + "/click.wav", 0.5f);

  Buffer random(0.08f);
  Blip(random, 0.0f, 990.0f, 740.0f, 0.075f, 1.0f);
  ok &= Write(random, dir + "/random.wav", 0.55f);

  Buffer crown(0.7f);  // a rising sparkle: E6, G#6, B6, E7
  const int crownNotes[] = {19, 23, 26, 31};
  for (int i = 0; i < 4; ++i)
    Bell(crown, 0.07f * static_cast<float>(i), Note(crownNotes[i]), 0.5f, 0.6f);
  ok &= Write(crown, dir + "/crown.wav", 0.7f);

  Buffer win(1.1f);  // C5 E5 G5, then C6 held
  const int winNotes[] = {3, 7, 10, 15};
  for (int i = 0; i < 4; ++i) {
    Bell(win, 0.12f * static_cast<float>(i), Note(winNotes[i]), i == 3 ? 0.95f : 0.4f, 0.7f);
  }
  ok &= Write(win, dir + "/win.wav", 0.75f);

  Buffer lose(1.1f);  // G4 Eb4 C4, slow and falling
  const int loseNotes[] = {-2, -6, -9};
  for (int i = 0; i < 3; ++i) {
    Blip(lose, 0.22f * static_cast<float>(i), Note(loseNotes[i]), Note(loseNotes[i]) * 0.97f,
         i == 2 ? 0.8f : 0.3f, 0.6f);
  }
  ok &= Write(lose, dir + "/lose.wav", 0.7f);

  Buffer refuse(0.17f);  // low and short, so it reads as "no" without sounding like a loss
  Blip(refuse, 0.0f, 210.0f, 170.0f, 0.07f, 1.0f);
  Blip(refuse, 0.085f, 190.0f, 150.0f, 0.08f, 0.9f);
  ok &= Write(refuse, dir + "/refuse.wav", 0.6f);

  Buffer draw(1.0f);  // C5 and G5 together, twice, the second softer
  for (int i = 0; i < 2; ++i) {
    const float at = 0.2f * static_cast<float>(i);
    const float gain = i == 0 ? 0.6f : 0.4f;
    Bell(draw, at, Note(3), 0.75f, gain);
    Bell(draw, at, Note(10), 0.75f, gain * 0.8f);
  }
  ok &= Write(draw, dir + "/draw.wav", 0.65f);
  return ok ? 0 : 1;
}
