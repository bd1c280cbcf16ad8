#pragma once
// The Chartboost adapter: interstitials and the more-apps page over the Chartboost client,
// with the key pair of the target store; no banners.
#include "ads/AdNetworkAdapter.h"

namespace ads {

class Chartboost;

class AdChartboost : public AdNetworkAdapter {
public:
  explicit AdChartboost(lib::AdManifest* manifest);
  Chartboost& plat() const;
  void updateManifest() override;

  void cacheMoreApps();
  void showMoreApps();
  bool isMoreAppReady();

protected:
  const std::vector<AdSize>& banners() const override { return none_; }
  bool nativeInterstitialReady() override;
  void nativeShowInterstitial() override;
  void nativeCacheInterstitial() override;
  void showFirstArrival() override { nativeShowInterstitial(); }
  // Keys, then listening: no anchor, no size table.
  void _init() override;

private:
  void handKeys();
  std::vector<AdSize> none_;
};

}  // namespace ads
