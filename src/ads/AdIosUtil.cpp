#include "ads/AdIosUtil.h"

#include "lib/AdManifest.h"
#include "lib/LibConsts.h"
#include "lib/Log.h"

namespace ads {
namespace {
constexpr const char* kTag = "[AdIosUtil]";

// count is a multiple of a configured frequency; a frequency below 1 never matches.
bool onEvery(int count, int frequency) { return frequency > 0 && count % frequency == 0; }
}  // namespace

AdIosUtil& AdIosUtil::getInstance() {
  static AdIosUtil instance;
  return instance;
}

const lib::AdManifest* AdIosUtil::record() const {
  return manifest_ ? manifest_ : lib::LibConsts::manifest.get();
}

void AdIosUtil::init(lib::AdManifest& manifest) {
  manifest_ = &manifest;
  enable_ = manifest.ad_enable_all;
}

void AdIosUtil::setBannerAligh(int) {
  // No banner adapters yet to hand the anchor to.
}

void AdIosUtil::showGameStartInterstitial() {
  // No interstitial adapter yet that could qualify.
}

void AdIosUtil::showInterstitialAd() {
  if (!enable_) return;
  ++interstitialRequests_;
  lib::trace(kTag, "showInterstitialAd: every network's interstitial quota is used up");
}

void AdIosUtil::showBannerAd(bool small) {
  if (const lib::AdManifest* m = lib::LibConsts::manifest.get()) {
    if (m->is_scale_y_small_banner) small = true;
    else if (m->is_scale_y_large_banner) small = false;
  }
  bannerRequested_ = true;
  if (!enable_) return;
  lib::trace(kTag, "showBannerAd: no banner network", small ? "(small)" : "(full)");
}

bool AdIosUtil::showInterstitialAdByWinTimes(int winTimes) {
  const lib::AdManifest* m = record();
  if (!enable_ || !m || !onEvery(winTimes, m->interstitial_frequency)) return false;
  showInterstitialAd();
  return true;
}

bool AdIosUtil::showInterstitialByAdTypeAndFailTimes(int count, const lib::Text& tag) {
  const lib::AdManifest* m = record();
  if (!enable_ || !m || !onEvery(count, m->interstitial_frequency_gameFail)) return false;
  const lib::Text network = tag ? tag : m->ad_interstitial_gameFail;
  lib::trace(kTag, "showInterstitialByAdTypeAndFailTimes:", network, "cannot show an interstitial");
  return true;
}

}  // namespace ads
