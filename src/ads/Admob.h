#pragma once
// The AdMob client: the game's side of the bridge to the AdMob SDK. Calls native functions
// by name and turns the SDK's status events into AdmobEvents, which the AdMob adapter hears.
#include <memory>
#include <optional>

#include "ads/AdEvent.h"
#include "ads/AdPosition.h"
#include "ads/AdSize.h"
#include "ads/BannerAdClient.h"

namespace ads {

struct AdmobPosition : AdPosition {};

class AdmobSize : public AdSize {
public:
  using AdSize::AdSize;
};

class AdmobEvent : public AdEvent {
public:
  static constexpr const char* onLogging = "LOGGING";
  using AdEvent::AdEvent;
};

struct AdmobFunNames {
  static constexpr const char* hideBanner = "admobHideBanner";
  static constexpr const char* showBannerAbsolute = "admobShowBannerAbsolute";
  static constexpr const char* showBanner = "admobShowBanner";
  static constexpr const char* initBanner = "admobInitBanner";
  static constexpr const char* isMoreAppReady = "admobIsMoreAppReady";
  static constexpr const char* showMoreApp = "admobShowMoreApp";
  static constexpr const char* cacheMoreApp = "admobCacheMoreApp";
  static constexpr const char* initInterstitial = "admobInitInterstitial";
  static constexpr const char* isInterstitialReady = "admobIsInterstitialReady";
  static constexpr const char* showInterstitial = "admobShowInterstitial";
  static constexpr const char* cacheInterstitial = "admobCacheInterstitial";
  static constexpr const char* showLogFromNativeSide = "admobShowLogFromNativeSide";
  static constexpr const char* setCacheInterstitialAfterDismissInterstitial =
      "admobSetCacheInterstitialAfterDismissInterstitial";
};

using IAdmob = IBannerClient<AdmobSize>;

class AdmobBase : public BannerClientBase<AdmobSize> {
public:
  // Forwards every status event as an AdmobEvent with the level as data.
  void onAdHandler(const platform::StatusEvent& e) override;

protected:
  AdmobBase(const std::string& bridgeId, std::string tag);
};

class Admob : public AdmobBase {
public:
  static constexpr const char* BRIDGE_ID = "com.olv.ane.ad.admob";

  static inline const AdmobSize BANNER{320, 50};
  static inline const AdmobSize IAB_MRECT{300, 250};
  static inline const AdmobSize IAB_BANNER{468, 60};
  static inline const AdmobSize IAB_LEADERBOARD{728, 90};
  static inline const AdmobSize SMART_BANNER{-1, -2};
  static inline const AdmobSize IAB_WIDE_SKYSCRAPER{160, 600};
  static inline const AdmobSize IPHONE_LANDSCAPE{480, 32};
  static inline const AdmobSize IPAD_PORTRAIT{769, 90};
  static inline const AdmobSize IPAD_LANDSCAPE{1024, 90};

  static Admob& getInstance();
  // Whether the one client exists (tests).
  static bool exists();
  // Destroys the client for a new run (not a disposal: nothing is sent).
  static void reset();

  bool supportedBanner() const override { return supportDevice(); }
  bool supportedInterstitial() const override { return supportDevice(); }

  void onAdHandler(const platform::StatusEvent& e) override;
  // Releases the context and forgets the one client: the next getInstance makes a new one.
  void dispose() override;

private:
  Admob();
};

}  // namespace ads
