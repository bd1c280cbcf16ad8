#pragma once
// What the interstitial-and-banner network adapters share on top of the adapter base: the
// banner size choice by device kind and configured orientation, the interstitial request
// (show what is loaded, else load), and the rotation steps on an interstitial's arrival,
// presentation and load failure. Each network fills in the calls into its client.
#include <vector>

#include "ads/AdBase.h"
#include "ads/AdSize.h"

namespace ads {

class AdNetworkAdapter : public AdBase {
public:
  // The table entry of a size slot; 320 x 50 outside the table (and before it is filled).
  AdSize getBannerSize(int slot) const;

  // Asks the client, remembers and logs the answer.
  bool isInterstitialReady() override;
  // The client's show, then the base's log line.
  void showInterstitial_wrap_native() override;

protected:
  AdNetworkAdapter(std::string tag, lib::AdManifest* manifest) : AdBase(std::move(tag), manifest) {}

  // The network's banner size table by slot, filled by initBannerSize.
  virtual const std::vector<AdSize>& banners() const = 0;
  virtual void initBannerSize() {}
  // The slot of a full-size or a small banner.
  int bannerSlot(bool small) const;

  virtual bool nativeInterstitialReady() = 0;
  virtual void nativeShowInterstitial() = 0;
  virtual void nativeCacheInterstitial() = 0;
  // At the adapter's anchor, or at a point.
  virtual void nativeShowBanner(const AdSize&) {}
  virtual void nativeShowBannerAt(const AdSize&, double, double) {}
  virtual void nativeHideBanner() {}
  // How the first arrival of a start-up network is shown.
  virtual void showFirstArrival() { showInterstitial_wrap_native(); }

  // Listens, anchors banners at the bottom centre and fills the size table.
  void _init() override;
  void _dispose() override {}
  void _cacheInterstitial() override { nativeCacheInterstitial(); }
  void _hideBanner() override { nativeHideBanner(); }
  void _showBanner() override { nativeShowBanner(getBannerSize(bannerSlot(false))); }
  void _showBanner320_50() override { nativeShowBanner(getBannerSize(bannerSlot(true))); }
  void _showBannerAbsolute(double x, double y) override { nativeShowBannerAt(getBannerSize(bannerSlot(false)), x, y); }
  void _showBannerAbsolute320_50(double x, double y) override {
    nativeShowBannerAt(getBannerSize(bannerSlot(true)), x, y);
  }
  void _showInterstitial() override;
  void onInterstitialReceive() override;
  void onInterstitialPresent() override;
  void onInterstitialFailedReceive() override;
};

}  // namespace ads
