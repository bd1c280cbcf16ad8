#include "platform/random.h"

#include <chrono>

namespace platform {

SeededRandom::SeededRandom() : SeededRandom(timeSeed()) {}

SeededRandom::SeededRandom(std::uint64_t seed) : engine_(seed) {}

double SeededRandom::next() {
  // The top 53 bits make a double in [0, 1) that can never round up to 1.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

std::uint64_t SeededRandom::timeSeed() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace platform
