/*
 * Carries out the steps that adapters share on top of their native calls. A request shows a ready
 * interstitial or starts loading one, and the client's later events reset or raise the failure
 * count, move the main manager's rotation and, after too many failures, take the network out of
 * it.
 */
#include "ads/AdNetworkAdapter.h"

#include "ads/AdIosUtil.h"
#include "ads/AdPlatformEvent.h"
#include "ads/AdPosition.h"

namespace ads {

AdSize AdNetworkAdapter::getBannerSize(int slot) const {
  const std::vector<AdSize>& table = banners();
  if (slot >= 0 && slot < static_cast<int>(table.size())) return table[static_cast<std::size_t>(slot)];
  // A slot outside the table, as with an adapter that has no banners, falls back to 320 by 50.
  return AdSize(320, 50);
}

int AdNetworkAdapter::bannerSlot(bool small) const {
  // Pads ignore small; on phones small gives the portrait slot even in landscape.
  if (isIpad()) return _isLandscape ? AdSize::PAD_LANDSCAPE : AdSize::PAD_PORTRAIT;
  if (small) return AdSize::PHONE_PORTRAIT;
  return _isLandscape ? AdSize::PHONE_LANDSCAPE : AdSize::PHONE_PORTRAIT;
}

bool AdNetworkAdapter::isInterstitialReady() {
  _hasCachedInterstitial = nativeInterstitialReady();
  log("hasCachedInterstitial", _hasCachedInterstitial);
  return _hasCachedInterstitial;
}

void AdNetworkAdapter::showInterstitial_wrap_native() {
  nativeShowInterstitial();
  AdBase::showInterstitial_wrap_native();
}

void AdNetworkAdapter::_init() {
  AdBase::_init();
  setBannerAlign(AdPosition::BOTTOM_CENTER);
  initBannerSize();
}

void AdNetworkAdapter::_showInterstitial() {
  if (nativeInterstitialReady()) {
    showInterstitial_wrap_native();
    log("showInterstitial success (interstitial already cached)");
  } else {
    cacheInterstitial();
  }
  // Counted whether shown or only loading; onInterstitialReceive compares this count with 1.
  setInterstitial_request_times(interstitial_request_times() + 1);
}

void AdNetworkAdapter::onInterstitialReceive() {
  loadAdFailedTimes = 0;
  ++onInterstitialReceiveTimes;
  // The first request of a start-up network shows its first arrival at once.
  if (ad_show_interstitial_at_game_start && interstitial_request_times() == 1 && onInterstitialReceiveTimes == 1)
    showFirstArrival();
  AdBase::onInterstitialReceive();
}

void AdNetworkAdapter::onInterstitialPresent() {
  AdIosUtil& manager = AdIosUtil::getInstance();
  // The turn moves first, so the ad cached next belongs to the following network.
  manager.increaseRation();
  manager.cacheNextInterstitialAd();
  AdBase::onInterstitialPresent();
}

void AdNetworkAdapter::onInterstitialFailedReceive() {
  ++loadAdFailedTimes;
  AdBase::onInterstitialFailedReceive();
  AdIosUtil& manager = AdIosUtil::getInstance();
  // Both limits must be reached: with 3 and 5, the fifth failure in a row drops the network. An
  // arrival sets the count back to 0.
  if (loadAdFailedTimes >= interstitial_max_failed && loadAdFailedTimes >= ad_interstitial_times) {
    ad_enable_interstitial = false;
    AdPlatformEvent drop(AdPlatformEvent::AD_PLATFORM_DISPOSE);
    dispatchEvent(drop);
  } else if (!manager.onlyThisOneLeft(this)) {
    // Skipped when this is the last network, as the turn would come straight back to the one that
    // just failed.
    manager.increaseRation();
    manager.cacheNextInterstitialAd();
  }
}

}  // namespace ads
