#include <gtest/gtest.h>

#include <sstream>

#include "platform/device.h"

using platform::DeviceProfile;

namespace {

std::string word(const std::string& text, int index) {
  std::istringstream in(text);
  std::string w;
  for (int i = 0; i <= index && in >> w; ++i) {
  }
  return w;
}

// The library tells the platform from the first three characters of the runtime version, iOS
// from the manufacturer, and reads the Apple model as the fourth word of the OS text.
TEST(DeviceProfile, EachPlatformPresentsItselfConsistently) {
  DeviceProfile ios = DeviceProfile::forPlatform("ios", "zh-CN");
  EXPECT_EQ(ios.platform, "ios");
  EXPECT_EQ(ios.language, "zh-CN");
  EXPECT_EQ(ios.runtimeVersion.substr(0, 3), "IOS");
  EXPECT_NE(ios.manufacturer.find("iOS"), std::string::npos);
  EXPECT_TRUE(ios.os.starts_with("iPhone OS 7.1"));
  EXPECT_EQ(word(ios.os, 3), ios.model);
  EXPECT_EQ(ios.model, "iPhone6,1");
  EXPECT_EQ(ios.screenWidth, 1136);
  EXPECT_EQ(ios.screenHeight, 640);

  for (const char* name : {"android", "windows", ""}) {
    DeviceProfile android = DeviceProfile::forPlatform(name, "ru");
    SCOPED_TRACE(name);
    EXPECT_EQ(android.platform, "android");
    EXPECT_EQ(android.language, "ru");
    EXPECT_EQ(android.runtimeVersion.substr(0, 3), "AND");
    EXPECT_NE(android.manufacturer.find("Android"), std::string::npos);
    EXPECT_EQ(android.manufacturer.find("iOS"), std::string::npos);
    EXPECT_EQ(android.os, "Android 4.4.2");
    EXPECT_EQ(android.model, "Nexus 5");
    EXPECT_EQ(android.screenWidth, 1920);
    EXPECT_EQ(android.screenHeight, 1080);
  }
}

}  // namespace
