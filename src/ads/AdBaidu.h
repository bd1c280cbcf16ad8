#pragma once
// The Baidu adapter: the AdMob adapter's steps over the Baidu ads package. Its banners stand
// at the package's own bottom centre whatever the anchor, and its start-up network shows
// the first arrival straight through the package.
#include "ads/AdNetworkAdapter.h"

namespace ads {

class BaiduAds;

class AdBaidu : public AdNetworkAdapter {
public:
  explicit AdBaidu(lib::AdManifest* manifest);
  BaiduAds& plat() const;
  void updateManifest() override;

protected:
  const std::vector<AdSize>& banners() const override { return bannerTable; }
  void initBannerSize() override;
  bool nativeInterstitialReady() override;
  void nativeShowInterstitial() override;
  void nativeCacheInterstitial() override;
  void nativeShowBanner(const AdSize& size) override;
  void nativeShowBannerAt(const AdSize& size, double x, double y) override;
  void nativeHideBanner() override;
  void showFirstArrival() override { nativeShowInterstitial(); }

private:
  static inline std::vector<AdSize> bannerTable;
};

}  // namespace ads
