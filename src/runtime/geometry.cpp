#include "runtime/geometry.h"

#include <numbers>

namespace rt {

double normalizeAngle(double degrees) {
  if (!std::isfinite(degrees)) return 0;
  double r = std::fmod(degrees, 360.0);
  if (r <= -180) r += 360;
  if (r > 180) r -= 360;
  return r;
}

Matrix placeMatrix(double x, double y, double scaleX, double scaleY, double degrees) {
  double r = degrees * std::numbers::pi / 180.0;
  double c = std::cos(r), s = std::sin(r);
  // Whole quarter turns give exact matrices, so hit tests at edges do not wobble.
  if (degrees == 90) c = 0, s = 1;
  else if (degrees == -90) c = 0, s = -1;
  else if (degrees == 180) c = -1, s = 0;
  return {c * scaleX, s * scaleX, -s * scaleY, c * scaleY, x, y};
}

}  // namespace rt
