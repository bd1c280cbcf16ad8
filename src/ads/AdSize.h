#pragma once
// A banner size, and the size slots that index an adapter's banner size table.
#include <cstdint>

#include "lib/Conversions.h"

namespace ads {

class AdSize {
public:
  static constexpr int PHONE_PORTRAIT = 0;
  static constexpr int PHONE_LANDSCAPE = 1;
  static constexpr int PAD_PORTRAIT = 2;
  static constexpr int PAD_LANDSCAPE = 3;
  static constexpr int IAB_MRECT = 4;

  // Fractions are cut off.
  explicit AdSize(double width = 320, double height = 50) : width(lib::toInt32(width)), height(lib::toInt32(height)) {}

  bool equals(const AdSize* other) const { return other && other->width == width && other->height == height; }

  std::int32_t width;
  std::int32_t height;
};

}  // namespace ads
