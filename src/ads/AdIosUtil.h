#pragma once
// The main ad mediation manager, one for the run. While `enable` is false every show and
// cache request returns at once. The network adapters come with the advertising work; until
// then an enabled manager has no network to ask and only says so in the log.
#include "lib/AdMediation.h"
#include "lib/Conversions.h"

namespace lib {
class AdManifest;
}

namespace ads {

class AdIosUtil : public lib::AdMediation {
public:
  // Created on first call; callable at any time, also before init.
  static AdIosUtil& getInstance();

  bool enable() const override { return enable_; }
  void setEnable(bool on) override { enable_ = on; }
  // Keeps the record and sets `enable` from ad_enable_all.
  void init(lib::AdManifest& manifest) override;
  void setBannerAligh(int anchor) override;
  void showGameStartInterstitial() override;
  void showInterstitialAd() override;
  void showBannerAd(bool small = false) override;
  // An interstitial on every interstitial_frequency-th win; true when one was asked for.
  bool showInterstitialAdByWinTimes(int winTimes);
  // The interstitial of the tag's network (ad_interstitial_gameFail when null) on every
  // interstitial_frequency_gameFail-th call; true when one was asked for.
  bool showInterstitialByAdTypeAndFailTimes(int count, const lib::Text& tag = std::nullopt);

  // Interstitial requests made in this run.
  int interstitialRequests() const { return interstitialRequests_; }
  bool bannerRequested() const { return bannerRequested_; }

private:
  AdIosUtil() = default;
  const lib::AdManifest* record() const;

  bool enable_ = false;
  lib::AdManifest* manifest_ = nullptr;
  int interstitialRequests_ = 0;
  bool bannerRequested_ = false;
};

}  // namespace ads
