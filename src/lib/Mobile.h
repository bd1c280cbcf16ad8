#pragma once
// iOS or Android from the manufacturer string, and screen-size tests for iOS screens
// (the device's full-screen size in pixels).
namespace lib {

class Mobile {
public:
  Mobile() = delete;
  static constexpr unsigned iOS_MARGIN = 40;
  static constexpr unsigned iPHONE_RETINA_WIDTH = 640;
  static constexpr unsigned iPHONE_RETINA_HEIGHT = 960;
  static constexpr unsigned iPHONE5_RETINA_HEIGHT = 1136;
  static constexpr unsigned iPAD_WIDTH = 768;
  static constexpr unsigned iPAD_HEIGHT = 1024;
  static constexpr unsigned iPAD_RETINA_WIDTH = 1536;
  static constexpr unsigned iPAD_RETINA_HEIGHT = 2048;

  static bool isIOS();      // the manufacturer string contains "iOS"
  static bool isAndroid();  // the manufacturer string contains "Android"
  static bool isLandscapeMode();
  // False off iOS.
  static bool isRetinaIOS();
  static bool isIpad();
  static bool isIphone5();
};

}  // namespace lib
