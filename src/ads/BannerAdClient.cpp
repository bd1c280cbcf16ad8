/*
 * Guards and orders the native calls of a banner-and-interstitial client. A request first checks
 * support, then sends the set-up it depends on, then the call itself. Two flags and the last
 * banner size remember which set-ups were sent, so repeated requests do not send them again.
 */
#include "ads/BannerAdClient.h"

namespace ads {

void BannerAdClient::setShowLogFromNativeSide(bool on) {
  if (supportDevice()) call(names_.showLogFromNativeSide, {on});
}

void BannerAdClient::setCacheInterstitialAfterDismissInterstitial(bool on) {
  if (supportDevice()) call(names_.cacheAfterDismiss, {on});
}

void BannerAdClient::initInterstitialOnce() {
  if (hasInterstitialInited) return;
  // Set before the call, so a request made while the call runs cannot send the set-up twice.
  // Interstitial keys set after this point are not sent by later requests.
  hasInterstitialInited = true;
  call(names_.initInterstitial, {firstKey(interstitialKeys)});
}

void BannerAdClient::sendCacheInterstitial() {
  if (!supportedInterstitial()) return;
  opLog("cacheInterstitial");
  initInterstitialOnce();
  call(names_.cacheInterstitial, {isTesting});
}

void BannerAdClient::sendShowInterstitial() {
  if (!supportedInterstitial()) return;
  opLog("showInterstitial");
  initInterstitialOnce();
  call(names_.showInterstitial, {isTesting});
}

bool BannerAdClient::askInterstitialReady() {
  return supportedInterstitial() && hasInterstitialInited && ask(names_.isInterstitialReady);
}

void BannerAdClient::sendShowBanner(const AdSize& size, int position) {
  if (!supportedBanner()) return;
  opLog("supportedBanner", size.width, size.height, position);
  sendInitBanner(size);
  call(names_.showBanner, {position, isTesting});
}

void BannerAdClient::sendShowBannerAbsolute(const AdSize& size, double x, double y) {
  if (!supportedBanner()) return;
  opLog("showBannerAbsolute", size.width, size.height, x, y);
  sendInitBanner(size);
  call(names_.showBannerAbsolute, {x, y, isTesting});
}

void BannerAdClient::sendHideBanner() {
  if (supportedBanner() && hasBannerInited) call(names_.hideBanner);
}

void BannerAdClient::sendInitBanner(const AdSize& size) {
  opLog("initBanner", size.width, size.height);
  if (!bannerKeys) return;
  // Two shows at 320 x 50 send one set-up; a following show at 728 x 90 sends another. The size is
  // recorded only once keys exist, so a show without keys does not block the later set-up.
  if (size.equals(lastBannerSize ? &*lastBannerSize : nullptr)) return;
  lastBannerSize = size;
  call(names_.initBanner, {size.width, size.height, firstKey(bannerKeys)});
  hasBannerInited = true;
}

AdSize BannerAdClient::bannerSizeOf(const std::string& level) {
  auto [w, h] = sizeOfLevel(level);
  return AdSize(w, h);
}

}  // namespace ads
