/*
 * Answers platform and screen questions from the device profile in services(), read afresh on each
 * call. The iOS size tests first require isIOS and then choose their sizes by orientation; a
 * square screen counts as portrait.
 */
#include "lib/Mobile.h"

#include <initializer_list>

#include "lib/services.h"

namespace lib {
namespace {

const platform::DeviceProfile& device() { return services().device; }

bool eitherSideIs(std::initializer_list<int> sizes) {
  for (int s : sizes)
    if (device().screenWidth == s || device().screenHeight == s) return true;
  return false;
}

}  // namespace

bool Mobile::isIOS() { return device().manufacturer.find("iOS") != std::string::npos; }
bool Mobile::isAndroid() { return device().manufacturer.find("Android") != std::string::npos; }
bool Mobile::isLandscapeMode() { return device().screenWidth > device().screenHeight; }

bool Mobile::isRetinaIOS() {
  if (!isIOS()) return false;
  // One matching side is enough: 1136 x 640 passes through its width, while 1024 x 768 matches
  // nothing in the landscape list.
  return isLandscapeMode() ? eitherSideIs({960, 1136, 2048}) : eitherSideIs({640, 1536});
}

bool Mobile::isIpad() {
  if (!isIOS()) return false;
  return isLandscapeMode() ? eitherSideIs({1024, 2048}) : eitherSideIs({768, 1536});
}

bool Mobile::isIphone5() {
  if (!isIOS()) return false;
  // Compares only the longer side, whichever way the device is held.
  return isLandscapeMode() ? device().screenWidth == 1136 : device().screenHeight == 1136;
}

}  // namespace lib
