#pragma once
// What the game is told about the device it runs on.
#include <string>

namespace platform {

struct DeviceProfile {
  std::string platform = "android";        // "android" or "ios"
  std::string manufacturer = "Android";    // contains "Android" or "iOS"
  std::string os = "Android 4.4.2";        // operating-system string
  std::string runtimeVersion = "AND 13,1,0,96";  // first three characters name the platform
  std::string model = "Nexus 5";
  std::string language = "en";             // "en", "zh-CN", "zh-TW", "ru", "it", ...
  int screenWidth = 1920;
  int screenHeight = 1080;
  int dpi = 445;
  bool wifi = true;

  // The default phone of each platform, with the given language.
  static DeviceProfile forPlatform(const std::string& platform, const std::string& language);
};

}  // namespace platform
