#pragma once
// The video ad manager, one for the run: the main manager's design over one network,
// AdColony, whose videos the library's video button plays.
#include <string>

#include "ads/AdMediationManager.h"
#include "lib/VideoMediation.h"

namespace ads {

class AdIosUtil_video : public AdMediationManager, public lib::VideoMediation {
public:
  // Created on first call; callable at any time, also before init.
  static AdIosUtil_video& getInstance();
  // The manager as at launch, for a new run.
  static void reset();

  // Its own switches; nothing changes them.
  static inline bool is_can_show_banner = true;
  static inline bool is_banner_hide_when_show_video_ad = false;

  bool enable() const override { return AdMediationManager::enable(); }
  void setEnable(bool on) override { AdMediationManager::setEnable(on); }
  void init(lib::AdManifest& manifest) override { AdMediationManager::init(manifest); }
  // The listed AdColony adapter with the tag, or null.
  lib::VideoAdapter* getAdPlatformByName(const std::string& tag) override;
  void showInterstitialByAdType(const std::string& tag) override { AdMediationManager::showInterstitialByAdType(tag); }

protected:
  std::unique_ptr<AdBase> makeAdapter(const std::string& tag, lib::AdManifest& manifest) override;
  bool canShowBanner() const override { return is_can_show_banner; }
  bool bannerHiddenForVideo() const override { return is_banner_hide_when_show_video_ad; }
  bool logsRequests() const override { return true; }

private:
  AdIosUtil_video() : AdMediationManager("Ios Video AdManager") {}
};

}  // namespace ads
