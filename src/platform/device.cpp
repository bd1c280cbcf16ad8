#include "platform/device.h"

namespace platform {

DeviceProfile DeviceProfile::forPlatform(const std::string& platform, const std::string& language) {
  DeviceProfile d;  // the defaults are the Android phone
  d.language = language;
  std::string name = platform;
  for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (name == "ios") {
    d.platform = "ios";
    d.manufacturer = "iOS";
    // iOS names the model as the fourth word; the Apple model tests read it there.
    d.os = "iPhone OS 7.1 iPhone6,1";
    d.runtimeVersion = "IOS 13,1,0,96";
    d.model = "iPhone6,1";
    d.screenWidth = 1136;
    d.screenHeight = 640;
    d.dpi = 326;
  }
  return d;
}

}  // namespace platform
