#pragma once
// The base of the network adapters. It reads a network's settings from the configuration
// under the network's tag, keeps the run's interstitial counters and the cap, answers whether
// banners and interstitials may go through, hears the fifteen ad event names on the
// network's native client, and leaves the network's own work to the hooks below.
#include <string>

#include "lib/Conversions.h"
#include "lib/Log.h"
#include "platform/log.h"
#include "runtime/events.h"

namespace lib {
class AdManifest;
}

namespace ads {

// One ad line: "[tag]", a tab, then each text followed by one blank.
void logTagged(const std::string& tag, std::initializer_list<std::string> texts);

class AdBase : public rt::EventDispatcher {
public:
  static constexpr int interstitial_max_failed = 5;

  AdBase(std::string tag, lib::AdManifest* manifest);
  ~AdBase() override;
  AdBase(const AdBase&) = delete;
  AdBase& operator=(const AdBase&) = delete;

  const std::string& name() const { return _tag; }
  int interstitial_request_times() const { return interstitial_request_times_; }
  // Stores the count; when interstitials are then refused, the main manager drops the adapter.
  void setInterstitial_request_times(int times);
  bool isIpad() const;
  bool supportedBanner() const { return isBannerEnable(); }
  bool supportedInterstitial() { return isInterstitialEnable(); }

  bool supportDevice() const { return isAndroid() || isIOS(); }
  static bool isAndroid();
  static bool isIOS();

  // Reads the settings and starts listening, once, on a phone or tablet with something enabled.
  void init();
  virtual void updateManifest();
  void dispose();
  bool isBannerEnable() const;
  // Refuses once the requests reached the cap, and then asks to be dropped, at every call.
  bool isInterstitialEnable();
  bool isInterstitialAvariable() { return isInterstitialEnable(); }
  void setBannerAlign(int align);
  void showBanner();
  void showBanner320_50();
  void showBannerAbsolute(double x, double y);
  void showBannerAbsolute320_50(double x, double y);
  virtual void showInterstitial_wrap_native();
  void showInterstitial();
  void cacheInterstitial();
  virtual bool isInterstitialReady();
  void hideBanner();
  void hideInterstitial();
  void loadInterstitialFailed();

  bool initedOk() const { return _initedOk; }

  bool ad_enable_interstitial = false;
  bool ad_enable_banner = false;
  bool ad_show_interstitial_at_game_start = false;
  bool ad_cache_interstitial = false;
  lib::Text ad_id1 = "";
  lib::Text ad_id2 = "";
  lib::Text ad_id1_amazon = "";
  lib::Text ad_id2_amazon = "";
  int ad_interstitial_ration = -1;
  int ad_interstitial_times = -1;
  int ad_banner_ration = -1;
  int interstitial_present_times = 0;

protected:
  // The client whose events the adapter hears from _init on.
  void setAdInstance(rt::EventDispatcher* client) { adInstance_ = client; }
  rt::EventDispatcher* adInstance() const { return adInstance_; }
  void onAdEvent(rt::Event& e);

  virtual void _init();
  virtual void _dispose();
  virtual void _showBanner() {}
  virtual void _showBannerAbsolute(double, double) {}
  virtual void _showBanner320_50() {}
  virtual void _showBannerAbsolute320_50(double, double) {}
  virtual void _hideBanner() {}
  virtual void _showInterstitial() {}
  virtual void _cacheInterstitial() {}
  virtual void _hideInterstitial() {}

  virtual void onBannerFailedReceive() { log("onBannerFailedReceive"); }
  virtual void onBannerPresent() { log("onBannerPresent"); }
  virtual void onBannerDismiss() { log("onBannerDismiss"); }
  virtual void onBannerReceive() { log("onBannerReceive"); }
  virtual void onInterstitialDismiss(const lib::Text& data = std::nullopt);
  virtual void onInterstitialFailedReceive() { log("onInterstitialFailedReceive"); }
  virtual void onInterstitialPresent();
  virtual void onInterstitialReceive() { log("onInterstitialReceive"); }
  virtual void onMoreAppDismiss() { log("onMoreAppDismiss"); }
  virtual void onMoreAppFailedReceive() { log("onMoreAppFailedReceive"); }
  virtual void onMoreAppPresent() { log("onMoreAppPresent"); }
  virtual void onMoreAppReceive() { log("onMoreAppReceive"); }

  // "[tag]", a tab, then each value followed by one blank.
  template <class... Ts>
  void log(const Ts&... values) const {
    logTagged(_tag, {lib::textOf(values)...});
  }

  bool _isLandscape = true;
  int banner_align = 0;
  int loadAdFailedTimes = 0;
  int onInterstitialReceiveTimes = 0;
  bool _hasCachedInterstitial = false;
  lib::AdManifest* _manifest;

private:
  int interstitial_request_times_ = 0;
  bool _initedOk = false;
  std::string _tag;
  rt::EventDispatcher* adInstance_ = nullptr;
  std::string listenerKey_;
};

}  // namespace ads
