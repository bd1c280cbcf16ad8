#pragma once
// The Baidu ads package as the Baidu adapter uses it: ids, interstitial readiness, load and
// show, a banner at the package's own bottom-centre position or at a point, and events named
// with the ad event names.
#include <memory>
#include <string>

#include "ads/AdEvent.h"
#include "platform/bridges.h"
#include "runtime/events.h"

namespace ads {

class BaiduAds : public rt::EventDispatcher {
public:
  static constexpr const char* BRIDGE_ID = "ads.baidu";
  // The package's own position value for a bottom-centre banner.
  static constexpr const char* BOTTOM_CENTER = "bottom_center";

  struct Size {
    int width = 320;
    int height = 50;
  };

  static BaiduAds& getInstance();
  static void reset();

  static Size makeSize(int width, int height) { return {width, height}; }
  void setIds(const std::string& id1, const std::string& id2);
  bool isInterstitialReady();
  void loadInterstitial();
  void showInterstitial();
  void showBanner(const Size& size, const std::string& position);
  void showBannerAbsolute(const Size& size, double x, double y);
  void hideBanner();

private:
  BaiduAds();
  std::shared_ptr<platform::BridgeContext> context_;
};

}  // namespace ads
