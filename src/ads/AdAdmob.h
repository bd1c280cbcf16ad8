#pragma once
// The AdMob adapter: hands the banner and interstitial units to the AdMob client and turns
// the shared adapter steps into AdMob client calls.
#include "ads/AdNetworkAdapter.h"

namespace ads {

class Admob;

class AdAdmob : public AdNetworkAdapter {
public:
  explicit AdAdmob(lib::AdManifest* manifest);

  Admob& plat() const;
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

private:
  static inline std::vector<AdSize> bannerTable;
};

}  // namespace ads
