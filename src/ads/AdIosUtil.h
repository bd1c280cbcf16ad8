#pragma once
// The main ad mediation manager, one for the run, over AdMob, Chartboost, InMobi and Baidu:
// interstitials from wins, menu returns, resume, re-activation and start-up, and the banner.
#include "ads/AdMediationManager.h"
#include "lib/AdMediation.h"

namespace ads {

class AdIosUtil : public AdMediationManager, public lib::AdMediation {
public:
  // Created on first call; callable at any time, also before init.
  static AdIosUtil& getInstance();
  // Both managers as at launch, for a new run: every adapter and native client goes.
  static void reset();

  // While false, showBannerAd does nothing.
  static inline bool is_can_show_banner = true;
  // True while a video ad is on screen: no banner is shown.
  static inline bool is_banner_hide_when_show_video_ad = false;

  // The networks this manager knows.
  static std::unique_ptr<AdBase> makeNetwork(const std::string& tag, lib::AdManifest& manifest);

  bool enable() const override { return AdMediationManager::enable(); }
  void setEnable(bool on) override { AdMediationManager::setEnable(on); }
  void init(lib::AdManifest& manifest) override { AdMediationManager::init(manifest); }
  void setBannerAligh(int anchor) override { AdMediationManager::setBannerAligh(anchor); }
  void showGameStartInterstitial() override { AdMediationManager::showGameStartInterstitial(); }
  void showInterstitialAd() override { AdMediationManager::showInterstitialAd(); }
  void showBannerAd(bool small = false) override { AdMediationManager::showBannerAd(small); }

protected:
  std::unique_ptr<AdBase> makeAdapter(const std::string& tag, lib::AdManifest& manifest) override;
  bool canShowBanner() const override { return is_can_show_banner; }
  bool bannerHiddenForVideo() const override { return is_banner_hide_when_show_video_ad; }
  bool bannerFormFromConfiguration() const override { return true; }

private:
  AdIosUtil() : AdMediationManager("Ios AdManager") {}
};

}  // namespace ads
