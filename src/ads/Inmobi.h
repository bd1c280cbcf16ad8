#pragma once
// The InMobi client: the AdMob client's pattern with InMobi's native names; it writes no
// line for its operations, and one for every status event it forwards.
#include <memory>

#include "ads/AdEvent.h"
#include "ads/AdPosition.h"
#include "ads/AdSize.h"
#include "ads/BannerAdClient.h"

namespace ads {

struct InmobiPosition : AdPosition {};

class InmobiSize : public AdSize {
public:
  using AdSize::AdSize;
};

class InmobiEvent : public AdEvent {
public:
  static constexpr const char* onLogging = "LOGGING";
  using AdEvent::AdEvent;
};

struct InmobiFunNames {
  static constexpr const char* hideBanner = "inmobiHideBanner";
  static constexpr const char* showBannerAbsolute = "inmobiShowBannerAbsolute";
  static constexpr const char* showBanner = "inmobiShowBanner";
  static constexpr const char* initBanner = "inmobiInitBanner";
  static constexpr const char* isMoreAppReady = "isMoreAppReady";
  static constexpr const char* showMoreApp = "showMoreApp";
  static constexpr const char* cacheMoreApp = "cacheMoreApp";
  static constexpr const char* initInterstitial = "inmobiInitInterstitial";
  static constexpr const char* isInterstitialReady = "inmobiIsInterstitialReady";
  static constexpr const char* showInterstitial = "inmobiShowInterstitial";
  static constexpr const char* cacheInterstitial = "inmobiCacheInterstitial";
  static constexpr const char* showLogFromNativeSide = "inmobiShowLogFromNativeSide";
  static constexpr const char* cacheInterstitialAfterDismissInterstitial =
      "inmobiCacheInterstitialAfterDismissInterstitial";
};

using IInmobi = IBannerClient<InmobiSize>;

class InmobiBase : public BannerClientBase<InmobiSize> {
public:
  // "LOGGING" only as a native log line; every other event forwarded with the level as data.
  void onAdHandler(const platform::StatusEvent& e) override;

protected:
  explicit InmobiBase(const std::string& bridgeId);
};

class Inmobi : public InmobiBase {
public:
  static constexpr const char* BRIDGE_ID = "com.olv.ane.ad.inmobi";

  static inline const InmobiSize BANNER{320, 50};
  static inline const InmobiSize IAB_MRECT{300, 250};
  static inline const InmobiSize IPAD_BANNER{468, 60};
  static inline const InmobiSize IPAD_LEADERBOARD{728, 90};
  static inline const InmobiSize TABLE_LANDSCAPE{120, 600};

  static Inmobi& getInstance();
  static bool exists();
  // Destroys the client for a new run (not a disposal: nothing is sent).
  static void reset();

  bool supportedBanner() const override { return supportDevice(); }
  bool supportedInterstitial() const override { return supportDevice(); }
  void onAdHandler(const platform::StatusEvent& e) override;
  // Releases the context and forgets the one client.
  void dispose() override;

private:
  Inmobi() : InmobiBase(BRIDGE_ID) {}
};

}  // namespace ads
