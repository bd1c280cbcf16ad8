#pragma once
// Sounds made in code: tones with an attack and decay, silence, mixing and concatenation.
#include "platform/audio.h"

namespace platform::synth {

enum class Wave { Sine, Square, Triangle, Noise };

// Linear fade-in at the start and fade-out at the end, shortened to fit a short tone.
struct Envelope {
  int attackMs = 5;
  int decayMs = 40;
};

// A tone of the given length; volume 0..1 of full scale. Noise changes value freqHz times a
// second (its pitch), drawn from a fixed sequence so a sound is the same on every run.
Pcm tone(double freqHz, int ms, double volume, Wave wave = Wave::Sine, Envelope envelope = {});
Pcm silence(int ms);
// Sums b into a from offsetMs on (a grows as needed), saturating instead of wrapping.
Pcm mix(Pcm a, const Pcm& b, int offsetMs = 0);
// One after the other.
Pcm concat(const std::vector<Pcm>& parts);

// Samples in a length of time at Pcm::kRate.
std::size_t samplesIn(int ms);

}  // namespace platform::synth
