#pragma once
#include <cstdint>
#include <random>

namespace platform {
// A uniform fraction in [0, 1).
class Random {
public:
  virtual ~Random() = default;
  virtual double next() = 0;
};

// A 64-bit Mersenne Twister; a fixed seed repeats the sequence (tests).
class SeededRandom : public Random {
public:
  SeededRandom();  // seeded from the clock
  explicit SeededRandom(std::uint64_t seed);
  double next() override;

  static std::uint64_t timeSeed();

private:
  std::mt19937_64 engine_;
};
}  // namespace platform
