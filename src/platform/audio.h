#pragma once
// Named sounds, played once or looped, under one global volume.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Mono 16-bit PCM at a fixed rate.
struct Pcm {
  static constexpr int kRate = 22050;
  std::vector<std::int16_t> samples;
};

class Audio {
public:
  virtual ~Audio() = default;
  virtual void load(const std::string& name, Pcm pcm) = 0;
  // loops = 0 plays once; n plays it n more times after the first.
  virtual void play(const std::string& name, int loops = 0) = 0;
  virtual void stopAll() = 0;
  // Applies at once, also to what is already playing. 0..1.
  virtual void setVolume(double volume) = 0;
  virtual double volume() const = 0;
};

// What every backend makes of a requested volume: clamped to 0..1, NaN as silence.
inline double clampVolume(double volume) { return std::isnan(volume) ? 0.0 : std::clamp(volume, 0.0, 1.0); }

}  // namespace platform
