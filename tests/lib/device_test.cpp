/*
 * Checks how the device details held in the installed services turn into answers about platform,
 * model and screen. A LibWorld is built first in each case, because its constructor installs a
 * whole new set of services, and the test then overwrites the device fields it cares about. The
 * DeviceUtil cases set the runtime version or the operating system string, the Mobile cases the
 * manufacturer and the screen size. Answers are read back through static calls that take no
 * arguments, so the services are the only path from input to result.
 */
#include <gtest/gtest.h>

#include "lib/DeviceUtil.h"
#include "lib/Mobile.h"
#include "lib_world.h"

using lib::DeviceUtil;
using lib::Mobile;
using libtest::LibWorld;

namespace {

TEST(DeviceUtil, PlatformFromTheFirstThreeCharactersOfTheRuntimeVersion) {
  struct Case {
    const char* version;
    bool ios, android, mac;
  };
  // The match is exact and case-sensitive: "ios 13" is no platform. "IO" and "" are shorter than
  // the three characters compared and must answer false to all three questions.
  const Case cases[] = {
      {"IOS 13,1,0,96", true, false, false}, {"AND 13,1,0,96", false, true, false},
      {"MAC 13,1", false, false, true},      {"IO", false, false, false},
      {"", false, false, false},             {"ios 13", false, false, false},
      {"WIN 13", false, false, false},
  };
  for (const Case& c : cases) {
    LibWorld world;
    lib::services().device.runtimeVersion = c.version;
    EXPECT_EQ(DeviceUtil::isIOS(), c.ios) << c.version;
    EXPECT_EQ(DeviceUtil::isAndroid(), c.android) << c.version;
    EXPECT_EQ(DeviceUtil::isMac(), c.mac) << c.version;
  }
}

TEST(DeviceUtil, ModelTestsFromTheOperatingSystemString) {
  struct Case {
    const char* os;
    bool ipad, low;
    const char* device;
  };
  // The model is the part after the version, so a doubled blank before it or inside "iPhone OS"
  // hides it. Low means an old generation, such as iPad2 against iPad3 or iPhone3 against iPhone4,
  // but also a string with no known model, which is why "Android 4.4.2" expects true. getDevice
  // knows fewer models than isIpad: "iPad6,7" is an iPad, yet its device is "unknown".
  const Case cases[] = {
      {"iPhone OS 6.1 iPad2,5", true, true, "iPad2"},
      {"iPhone OS 7.0 iPad3,4", true, false, "iPad3"},
      {"iPhone OS 7.0 iPhone4,1", false, false, "iPhone4"},
      {"iPhone OS 7.0 iPhone3,1", false, true, "iPhone3"},
      {"iPhone OS 7.0 iPod5,1", false, false, "iPod"},
      {"iPhone OS 6.0 iPod4,1", false, true, "iPod4,1"},
      {"iPhone OS 11.0 iPhone10,3", false, true, "iPhone1"},  // one character: generation 1
      {"iPhone OS 5.0 iPhone1,1", false, true, "iPhone1,1"},
      {"iPhone OS 5.0 iPhone1,2", false, true, "iPhone1"},
      {"iPhone OS 7.0 iPhone5,2", false, false, "iPhone"},
      {"iPhone OS 9.0 iPad6,7", true, false, "unknown"},
      {"iPhone OS 7.0 iPadX,1", true, true, "unknown"},  // not a digit: 0
      {"Android 4.4.2", false, true, "unknown"},
      {"Linux 6.1", false, true, "unknown"},
      // Short or unexpected strings: not that device, and no read past the end.
      {"", false, true, "unknown"},
      {"iPhone OS", false, true, "unknown"},
      {"iPhone OS 7.0", false, true, "unknown"},
      {"iPhone OS 7.0 iPad", true, true, "unknown"},
      {"iPhone OS 7.0 iPhone", false, true, "iPhone"},
      {"iPhone OS 7.0 ", false, true, "unknown"},
      {"iPhone  OS 7.0 iPad3,1", false, true, "unknown"},
      {"iPhone OS 7.0  iPad3,1", false, true, "unknown"},
  };
  for (const Case& c : cases) {
    LibWorld world;
    lib::services().device.os = c.os;
    EXPECT_EQ(DeviceUtil::isIpad(), c.ipad) << c.os;
    EXPECT_EQ(DeviceUtil::isLowAppleProduct(), c.low) << c.os;
    EXPECT_EQ(DeviceUtil::getDevice(), c.device) << c.os;
  }
}

TEST(DeviceUtil, ModelTestsWriteTheStringResultAndModel) {
  LibWorld world;
  lib::services().device.os = "iPhone OS 7.0 iPad3,4";
  DeviceUtil::isIpad();
  DeviceUtil::isLowAppleProduct();
  const auto& lines = platform::logRecord();
  // The world emptied the record when it was built, so two lines mean one for each call. The
  // ASSERT stops the test before the indexing below could run past the end.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "iPhone OS 7.0 iPad3,4 true iPad3,4");
  EXPECT_EQ(lines[1], "iPhone OS 7.0 iPad3,4 false iPad3,4");
}

TEST(Mobile, PlatformFromTheManufacturer) {
  struct Case {
    const char* manufacturer;
    bool ios, android;
  };
  // The platform name may follow another word, as in "Apple iOS", but its case counts: "ios"
  // matches neither platform.
  const Case cases[] = {{"iOS", true, false},        {"Apple iOS", true, false}, {"Android", false, true},
                        {"Google Android", false, true}, {"ios", false, false},  {"", false, false}};
  for (const Case& c : cases) {
    LibWorld world;
    lib::services().device.manufacturer = c.manufacturer;
    EXPECT_EQ(Mobile::isIOS(), c.ios) << c.manufacturer;
    EXPECT_EQ(Mobile::isAndroid(), c.android) << c.manufacturer;
  }
}

TEST(Mobile, ScreenTestsForIosScreens) {
  struct Case {
    const char* manufacturer;
    int w, h;
    bool landscape, retina, ipad, iphone5;
  };
  // The Android rows reuse the sizes of iOS screens and expect only landscape to hold, so size
  // alone must not make a device retina, an iPad or an iPhone 5. Turning a screen changes only the
  // landscape answer: 1136x640 and 640x1136 are both retina and iPhone 5.
  const Case cases[] = {
      {"iOS", 960, 640, true, true, false, false},     {"iOS", 640, 960, false, true, false, false},
      {"iOS", 1136, 640, true, true, false, true},     {"iOS", 640, 1136, false, true, false, true},
      {"iOS", 1024, 768, true, false, true, false},    {"iOS", 768, 1024, false, false, true, false},
      {"iOS", 2048, 1536, true, true, true, false},    {"iOS", 1536, 2048, false, true, true, false},
      {"iOS", 480, 320, true, false, false, false},    {"Android", 1136, 640, true, false, false, false},
      {"Android", 2048, 1536, true, false, false, false},
  };
  for (const Case& c : cases) {
    LibWorld world;
    // Has to be a reference, taken after the world is built: a copy would leave the services
    // unchanged, and an earlier write would be replaced by the constructor.
    auto& d = lib::services().device;
    d.manufacturer = c.manufacturer;
    d.screenWidth = c.w;
    d.screenHeight = c.h;
    std::string where = std::string(c.manufacturer) + " " + std::to_string(c.w) + "x" + std::to_string(c.h);
    EXPECT_EQ(Mobile::isLandscapeMode(), c.landscape) << where;
    EXPECT_EQ(Mobile::isRetinaIOS(), c.retina) << where;
    EXPECT_EQ(Mobile::isIpad(), c.ipad) << where;
    EXPECT_EQ(Mobile::isIphone5(), c.iphone5) << where;
  }
}

}  // namespace
