#pragma once
// Platform and Apple model tests from the runtime's version string and the
// operating-system string ("iPhone OS 7.0 iPad3,4" on iOS). Computed afresh on every call.
#include <optional>
#include <string>
#include <vector>

namespace lib {

class DeviceUtil {
public:
  DeviceUtil() = delete;
  // The model table, in the order getDevice searches it.
  static constexpr const char* IPHONE_1G = "iPhone1,1";
  static constexpr const char* IPHONE_3G = "iPhone1";
  static constexpr const char* IPHONE_3GS = "iPhone2";
  static constexpr const char* IPHONE_4 = "iPhone3";
  static constexpr const char* IPHONE_4S = "iPhone4";
  static constexpr const char* IPHONE_5PLUS = "iPhone";
  static constexpr const char* TOUCH_1G = "iPod1,1";
  static constexpr const char* TOUCH_2G = "iPod2,1";
  static constexpr const char* TOUCH_3G = "iPod3,1";
  static constexpr const char* TOUCH_4G = "iPod4,1";
  static constexpr const char* TOUCH_5PLUS = "iPod";
  static constexpr const char* IPAD_1 = "iPad1";
  static constexpr const char* IPAD_2 = "iPad2";
  static constexpr const char* IPAD_3 = "iPad3";
  static constexpr const char* IPAD_4PLUS = "iPad4";
  static constexpr const char* UNKNOWN = "unknown";

  // The first three characters of the runtime's version string.
  static bool isIOS();
  static bool isAndroid();
  static bool isMac();
  static bool isIpad();
  static bool isLowAppleProduct();
  static std::string getDevice();

  // The words of an operating-system string split at each single blank (empty words kept).
  static std::vector<std::string> osWords(const std::string& os);
  // The fourth blank-separated word of an "iPhone OS" string; none for any other string,
  // also for an "iPhone OS" string of fewer than four words.
  static std::optional<std::string> modelIdentifier(const std::string& os);
};

}  // namespace lib
