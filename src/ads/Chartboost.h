/*
 * Declares the Chartboost client in three layers: an interface, a base that implements the
 * requests on top of the native client, and the concrete client. The base reports interstitials
 * and more-apps as unsupported, which turns its requests into no-ops; the concrete client opens
 * both by tying them to its device test. Callers reach the concrete client through getInstance,
 * set the keys before the first cache or show, and listen for ChartboostEvents.
 */
#pragma once
// The Chartboost client: interstitials and the more-apps page, no banners; its native names
// carry no network prefix, and it refuses iOS below 6.
#include <memory>

#include "ads/AdEvent.h"
#include "ads/AdPosition.h"
#include "ads/AdSize.h"
#include "ads/NativeAdClient.h"

namespace ads {

struct ChartboostPosition : AdPosition {};

// Stands apart from AdSize, so the two do not convert into each other, though both follow the same
// rules.
class ChartboostSize {
public:
  // Fractions are cut off: 320.9 becomes 320. The constructor is explicit, so a plain number does
  // not turn into a size unnoticed.
  explicit ChartboostSize(double w = 320, double h = 50) : width(lib::toInt32(w)), height(lib::toInt32(h)) {}
  // A null pointer equals no size.
  bool equals(const ChartboostSize* other) const { return other && other->width == width && other->height == height; }
  std::int32_t width;
  std::int32_t height;
};

class ChartboostEvent : public AdEvent {
public:
  // A status code that carries native log text in its level; the base's handler keeps it from
  // listeners.
  static constexpr const char* onLogging = "LOGGING";
  using AdEvent::AdEvent;
};

// The strings are the names the native side is called by, so changing one breaks its call without
// a compile error.
struct ChartboostFunNames {
  static constexpr const char* hideBanner = "hideBanner";
  static constexpr const char* showBannerAbsolute = "showBannerAbsolute";
  static constexpr const char* showBanner = "showBanner";
  static constexpr const char* initBanner = "initBanner";
  static constexpr const char* isMoreAppReady = "isMoreAppReady";
  static constexpr const char* showMoreApp = "showMoreApp";
  static constexpr const char* cacheMoreApp = "cacheMoreApp";
  static constexpr const char* initInterstitial = "initInterstitial";
  static constexpr const char* isInterstitialReady = "isInterstitialReady";
  static constexpr const char* showInterstitial = "showInterstitial";
  static constexpr const char* cacheInterstitial = "cacheInterstitial";
  static constexpr const char* showLogFromNativeSide = "showLogFromNativeSide";
  static constexpr const char* cacheInterstitialAfterDismissInterstitial = "cacheInterstitialAfterDismissInterstitial";
  static constexpr const char* setAnimationsOff = "setAnimationsOff";
  static constexpr const char* displayLoadingViewForMoreApps = "displayLoadingViewForMoreApps";
  static constexpr const char* cacheMoreAppsAfterDismissMoreApps = "cacheMoreAppsAfterDismissMoreApps";
};

// Lets callers work with the client without its base classes; the default arguments are repeated
// in the overrides because C++ takes them from the static type of the call.
class IChartboost {
public:
  virtual ~IChartboost() = default;
  virtual bool supportDevice() const = 0;
  virtual bool supportedMoreApp() const = 0;
  virtual bool supportedInterstitial() const = 0;
  virtual void setTesting(const lib::Text& isTesting = std::nullopt) = 0;
  virtual void onAdHandler(const platform::StatusEvent& e) = 0;
  virtual void dispose() = 0;
  virtual void setInterstitialKeys(const lib::Text& appID, const lib::Text& key = std::nullopt) = 0;
  virtual void cacheInterstitial() = 0;
  virtual void showInterstitial() = 0;
  virtual bool isInterstitialReady() = 0;
  virtual void setMoreAppKeys(const lib::Text& appID, const lib::Text& key = std::nullopt) = 0;
  virtual void cacheMoreApp() = 0;
  virtual void showMoreApp() = 0;
  virtual bool isMoreAppReady() = 0;
};

class ChartboostBase : public NativeAdClient, public IChartboost {
public:
  // The qualified name reaches the native client's test; an unqualified call would recurse into
  // this override. The setters and dispose below forward in the same way.
  bool supportDevice() const override { return NativeAdClient::supportDevice(); }
  // Cache and show return early and readiness is false as long as a derived class does not
  // override this and the interstitial answer.
  bool supportedMoreApp() const override { return false; }
  bool supportedInterstitial() const override { return false; }
  void setTesting(const lib::Text& isTesting = std::nullopt) override { NativeAdClient::setTesting(isTesting); }
  void setInterstitialKeys(const lib::Text& appID, const lib::Text& key = std::nullopt) override {
    NativeAdClient::setInterstitialKeys(appID, key);
  }
  void setMoreAppKeys(const lib::Text& appID, const lib::Text& key = std::nullopt) override {
    NativeAdClient::setMoreAppKeys(appID, key);
  }
  void dispose() override { NativeAdClient::dispose(); }
  void setShowLogFromNativeSide(bool on);
  void setCacheInterstitialAfterDismissInterstitial(bool on);
  // "LOGGING" only as a native log line; every other code forwarded with the level as data.
  void onAdHandler(const platform::StatusEvent& e) override;

  // Sends the set-up first if no earlier request of either kind did; showInterstitial and the two
  // more-apps requests do the same.
  void cacheInterstitial() override;
  void showInterstitial() override;
  // False before the set-up, without a native call; isMoreAppReady follows the same rule.
  bool isInterstitialReady() override;
  void cacheMoreApp() override;
  void showMoreApp() override;
  bool isMoreAppReady() override;

protected:
  explicit ChartboostBase(const std::string& bridgeId) : NativeAdClient(bridgeId, "[Chartboost]") {}
  // The one set-up, shared by interstitials and the more-apps page, with the interstitial keys.
  void initOnce();
  // Turned on by initOnce and not cleared by dispose; a new set-up needs a new client.
  bool hasInterstitialInited = false;
};

class Chartboost : public ChartboostBase {
public:
  static constexpr const char* BRIDGE_ID = "com.olv.ane.ad.chartboost";

  // Builds the client on first use. The reference outlives dispose but not reset.
  static Chartboost& getInstance();
  // True from the first getInstance until dispose or reset empties the slot.
  static bool exists();
  static void reset();

  // Also false on iOS below 6, with a console line at each test.
  bool supportDevice() const override;
  // Runs the device test anew at each request, so on iOS below 6 no set-up, cache or show is sent.
  bool supportedMoreApp() const override { return supportDevice(); }
  bool supportedInterstitial() const override { return supportDevice(); }
  void setAnimationsOff(bool off);
  void setDisplayLoadingViewForMoreApps(bool on);
  void setCacheMoreAppsAfterDismissMoreApps(bool on);
  // Releases the native side, then retires this object instead of deleting it, since dispose runs
  // on the object itself.
  void dispose() override;

private:
  Chartboost() : ChartboostBase(BRIDGE_ID) {}
};

}  // namespace ads
