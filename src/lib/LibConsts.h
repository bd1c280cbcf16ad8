#pragma once
// The library's global settings record (static members only). The game document fills its
// settings in its constructor, before it starts Root (Root::startUp).
#include <memory>
#include <string>

namespace rt {
class Stage;
}

namespace lib {

class Root;
class MyStatistics;
class AdManifest;
class PromotionUtil_IOS;  // the promotion bar, made by the configuration loader

// type, name, initial value: the fields that Root, the loader and the game read or write.
#define ESC_LIBCONSTS_FIELDS(X)                                \
  X(rt::Stage*, stage, nullptr)                                \
  X(Root*, root, nullptr)                                      \
  X(std::shared_ptr<MyStatistics>, statistics, nullptr)        \
  X(std::shared_ptr<AdManifest>, manifest, nullptr)            \
  X(std::shared_ptr<PromotionUtil_IOS>, promotion, nullptr)    \
  X(std::string, APP_NAME_EN, "")                              \
  X(std::string, APP_NAME_CN, "")                              \
  X(std::string, APP_NAME_TW, "")                              \
  X(std::string, APP_NAME_RU, "")                              \
  X(std::string, APP_NAME_IT, "")                              \
  X(double, SCALE_Y, 1)                                        \
  X(double, SCALE_Y_DEFAULT, 1)                                \
  X(double, WIDTH_FLA, 640)                                    \
  X(double, HEIGHT_FLA, 480)                                   \
  X(bool, isDebug, false)                                      \
  X(bool, isIOS, false)                                        \
  X(bool, isIOS7, false)                                       \
  X(bool, isLandscape, true)                                   \
  X(std::string, targetAppStore, TARGET_APP_STORE_GOOGLE)      \
  X(std::string, FLURRY_API_KEY_ANDROID, "")                   \
  X(std::string, FLURRY_API_KEY_IOS, "")                       \
  X(std::string, SHARED_OBJECT_NAME, "")                       \
  X(std::string, app_version, "1.0.0")                         \
  X(std::string, os_version, "")                               \
  X(int, frameRate, 30)                                        \
  X(int, SPLASH_TIME, 3500)                                    \
  X(bool, isTablet, false)                                     \
  X(bool, isActvated, true)

class LibConsts {
public:
  LibConsts() = delete;

  static constexpr const char* TARGET_APP_STORE_AMAZON = "amazon";
  static constexpr const char* TARGET_APP_STORE_GOOGLE = "google";
  static constexpr const char* TARGET_APP_STORE_APPLE = "apple";
  static constexpr const char* TARGET_APP_STORE_SAMSUNG = "samsung";
  static constexpr const char* TARGET_APP_STORE_CHINA = "china";
  static constexpr double IOS_IPAD_RATE = 768.0 / 1024.0;
  // Least time in the background (ms) after which a return asks for an interstitial.
  static constexpr int INTERVAL_FULLSCREEN_BETWEEN_ACTIVATTE_DEACTIVATE = 120000;

#define ESC_DECLARE(type, name, init) static inline type name = init;
  ESC_LIBCONSTS_FIELDS(ESC_DECLARE)
#undef ESC_DECLARE

  // Set by the configuration loader: true when the file arrived, false when the request
  // failed. Every set (also to the same value) dispatches OlvEvent LOAD_MANIFEST_AD_OK
  // with the value on Dispatcher::eventDispatcher().
  static bool isLoadMinifestOk() { return isLoadMinifestOk_; }
  static void setIsLoadMinifestOk(bool ok);

  // The configuration server's base address, ending in "/": services().configBase when it
  // is given, else the build setting.
  static std::string configServerBase();

  // Every field back to its initial value, as before the document filled it in.
  static void reset();

private:
  static inline bool isLoadMinifestOk_ = false;
};

}  // namespace lib
