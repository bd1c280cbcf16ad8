#pragma once
// The InMobi adapter: the AdMob adapter's steps over the InMobi client, with its own pad
// banner sizes and the key pair handed over as it is.
#include "ads/AdNetworkAdapter.h"

namespace ads {

class Inmobi;

class AdInmobi : public AdNetworkAdapter {
public:
  explicit AdInmobi(lib::AdManifest* manifest);
  Inmobi& plat() const;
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
