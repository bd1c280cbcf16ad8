/*
 * Builds PCM sounds sample by sample. A tone runs a phase through a wave shape or a held noise
 * value, scales it by volume and envelope, and saturates it to 16 bits; mixing saturates its sums
 * the same way. Lengths in milliseconds all become sample counts through samplesIn, so they round
 * alike.
 */
#include "platform/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace platform::synth {
namespace {

constexpr double kPi = 3.14159265358979323846;

// One period of a wave at phase 0..1, in -1..1.
double waveAt(Wave wave, double phase) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(2 * kPi * phase);
    case Wave::Square:
      return phase < 0.5 ? 1.0 : -1.0;
    case Wave::Triangle: {
      double t = phase + 0.25;  // starts at 0 going up, like the sine
      // Phase 0 gives 0, 0.25 gives 1 and 0.75 gives -1.
      return 1 - 4 * std::abs(t - std::floor(t) - 0.5);
    }
    case Wave::Noise:
      break;
  }
  return 0;
}

// A small xorshift: noise that is the same on every run.
double nextNoise(std::uint32_t& state) {
  // The state must not be zero: the shifts would keep it there and the noise would stick at -1.
  state ^= state << 13;
  state ^= state >> 17;
  state ^= state << 5;
  return static_cast<double>(state) / 2147483647.5 - 1.0;
}

// The range is symmetric, so -32768 is not produced; fractions are cut towards zero.
std::int16_t saturate(double value) { return static_cast<std::int16_t>(std::clamp(value, -32767.0, 32767.0)); }

}  // namespace

std::size_t samplesIn(int ms) {
  return ms <= 0 ? 0 : static_cast<std::size_t>(std::llround(static_cast<double>(ms) * Pcm::kRate / 1000.0));
}

Pcm tone(double freqHz, int ms, double volume, Wave wave, Envelope envelope) {
  Pcm pcm;
  const std::size_t n = samplesIn(ms);
  pcm.samples.resize(n);
  const double amplitude = clampVolume(volume) * 32767.0;
  std::size_t attack = samplesIn(envelope.attackMs), decay = samplesIn(envelope.decayMs);
  if (attack + decay > n) {
    // Too short for both: share the length in proportion.
    const double total = static_cast<double>(attack + decay);
    // With n = 100, attack 50 and decay 400, attack becomes 11 and decay the remaining 89.
    attack = static_cast<std::size_t>(static_cast<double>(n) * static_cast<double>(attack) / total);
    decay = n - attack;
  }
  const double step = std::max(freqHz, 0.0) / Pcm::kRate;
  std::uint32_t noiseState = 0x9E3779B9u;
  double phase = 0, held = nextNoise(noiseState);
  for (std::size_t i = 0; i < n; ++i) {
    double gain = 1;
    if (i < attack) gain = static_cast<double>(i) / static_cast<double>(attack);
    // The last sample gets gain 0. A decay of 0 never enters here, since n - i is at least 1, so
    // nothing divides by zero.
    if (n - i <= decay) gain = std::min(gain, static_cast<double>(n - i - 1) / static_cast<double>(decay));
    double value = wave == Wave::Noise ? held : waveAt(wave, phase);
    pcm.samples[i] = saturate(value * amplitude * gain);
    phase += step;
    if (phase >= 1) {
      // Keeps the fraction, so the pitch does not drift.
      phase -= std::floor(phase);
      held = nextNoise(noiseState);
    }
  }
  return pcm;
}

Pcm silence(int ms) {
  Pcm pcm;
  pcm.samples.resize(samplesIn(ms));
  return pcm;
}

Pcm mix(Pcm a, const Pcm& b, int offsetMs) {
  const std::size_t offset = samplesIn(offsetMs);
  if (a.samples.size() < offset + b.samples.size()) a.samples.resize(offset + b.samples.size());
  for (std::size_t i = 0; i < b.samples.size(); ++i) {
    // 30000 + 10000 gives 32767.
    a.samples[offset + i] = saturate(static_cast<double>(a.samples[offset + i]) + b.samples[i]);
  }
  return a;
}

Pcm concat(const std::vector<Pcm>& parts) {
  Pcm out;
  for (const Pcm& part : parts) out.samples.insert(out.samples.end(), part.samples.begin(), part.samples.end());
  return out;
}

}  // namespace platform::synth
