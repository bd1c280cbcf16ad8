#include "runtime/geometry.h"

namespace rt {

double normalizeAngle(double degrees) {
  if (!std::isfinite(degrees)) return 0;
  double r = std::fmod(degrees, 360.0);
  if (r <= -180) r += 360;
  if (r > 180) r -= 360;
  return r;
}

}  // namespace rt
