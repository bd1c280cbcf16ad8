#pragma once
// Language tests on the platform's language code.
#include <string>

namespace lib {

class LocationUtil {
public:
  LocationUtil() = delete;
  static std::string language();
  static bool isLocatedInChina();    // "zh-CN"
  static bool isLocatedInTaiwan();   // "zh-TW"
  static bool isLocatedInRussian();  // "ru"
};

}  // namespace lib
