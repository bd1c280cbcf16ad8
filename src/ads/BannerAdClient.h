#pragma once
// What the AdMob and InMobi clients share: the one-time interstitial set-up before the first
// cache or show, readiness only after it, a native banner set up again only on a new size,
// and a hide only after a set-up. The clients differ in their native names and log lines.
#include <optional>

#include "ads/AdSize.h"
#include "ads/NativeAdClient.h"

namespace ads {

struct BannerClientNames {
  const char* hideBanner;
  const char* showBannerAbsolute;
  const char* showBanner;
  const char* initBanner;
  const char* initInterstitial;
  const char* isInterstitialReady;
  const char* showInterstitial;
  const char* cacheInterstitial;
  const char* showLogFromNativeSide;
  const char* cacheAfterDismiss;
};

class BannerAdClient : public NativeAdClient {
public:
  virtual bool supportedBanner() const { return false; }
  virtual bool supportedInterstitial() const { return false; }
  void setShowLogFromNativeSide(bool on);
  void setCacheInterstitialAfterDismissInterstitial(bool on);

protected:
  // logOperations: the client writes a line for each of its operations.
  BannerAdClient(const std::string& bridgeId, std::string tag, const BannerClientNames& names, bool logOperations)
      : NativeAdClient(bridgeId, std::move(tag)), names_(names), logOperations_(logOperations) {}

  void sendCacheInterstitial();
  void sendShowInterstitial();
  bool askInterstitialReady();
  void sendShowBanner(const AdSize& size, int position);
  void sendShowBannerAbsolute(const AdSize& size, double x, double y);
  void sendHideBanner();
  void sendInitBanner(const AdSize& size);
  // The status level of a banner receive as a size; a malformed one reads 0 x 0.
  static AdSize bannerSizeOf(const std::string& level);

  std::optional<AdSize> lastBannerSize;
  bool hasBannerInited = false;
  bool hasInterstitialInited = false;

private:
  template <class... Ts>
  void opLog(const Ts&... values) const {
    if (logOperations_) log(values...);
  }
  void initInterstitialOnce();

  BannerClientNames names_;
  bool logOperations_;
};

// The fifteen members of a banner-and-interstitial client, over its own size type.
template <class Size>
class IBannerClient {
public:
  virtual ~IBannerClient() = default;
  virtual bool supportDevice() const = 0;
  virtual bool supportedBanner() const = 0;
  virtual bool supportedMoreApp() const = 0;
  virtual bool supportedInterstitial() const = 0;
  virtual void setTesting(const lib::Text& isTesting = std::nullopt) = 0;
  virtual void onAdHandler(const platform::StatusEvent& e) = 0;
  virtual void dispose() = 0;
  virtual void setInterstitialKeys(const lib::Text& appID, const lib::Text& key = std::nullopt) = 0;
  virtual void cacheInterstitial() = 0;
  virtual void showInterstitial() = 0;
  virtual bool isInterstitialReady() = 0;
  virtual void setBannerKeys(const lib::Text& appID, const lib::Text& key = std::nullopt) = 0;
  virtual void showBanner(const Size& adSize, int position) = 0;
  virtual void showBannerAbsolute(const Size& adSize, double x, double y) = 0;
  virtual void hideBanner() = 0;
};

// A client's base: the interface served by the shared steps; nothing is supported here.
template <class Size>
class BannerClientBase : public BannerAdClient, public IBannerClient<Size> {
public:
  bool supportDevice() const override { return BannerAdClient::supportDevice(); }
  bool supportedBanner() const override { return false; }
  bool supportedMoreApp() const override { return false; }
  bool supportedInterstitial() const override { return false; }
  void setTesting(const lib::Text& isTesting = std::nullopt) override { BannerAdClient::setTesting(isTesting); }
  void setBannerKeys(const lib::Text& appID, const lib::Text& key = std::nullopt) override {
    BannerAdClient::setBannerKeys(appID, key);
  }
  void setInterstitialKeys(const lib::Text& appID, const lib::Text& key = std::nullopt) override {
    BannerAdClient::setInterstitialKeys(appID, key);
  }
  void dispose() override { BannerAdClient::dispose(); }
  void cacheInterstitial() override { sendCacheInterstitial(); }
  void showInterstitial() override { sendShowInterstitial(); }
  // False before the interstitial set-up, without a native call.
  bool isInterstitialReady() override { return askInterstitialReady(); }
  void showBanner(const Size& adSize, int position) override { sendShowBanner(adSize, position); }
  void showBannerAbsolute(const Size& adSize, double x, double y) override { sendShowBannerAbsolute(adSize, x, y); }
  // Only after a banner set-up was sent.
  void hideBanner() override { sendHideBanner(); }

protected:
  using BannerAdClient::BannerAdClient;
};

}  // namespace ads
