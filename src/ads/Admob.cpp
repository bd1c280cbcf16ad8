#include "ads/Admob.h"

#include <vector>


namespace ads {
namespace {

std::unique_ptr<Admob>& slot() {
  static std::unique_ptr<Admob> instance;
  return instance;
}

// Disposed clients stay alive until the end of the run: a caller may still hold one.
std::vector<std::unique_ptr<Admob>>& retired() {
  static std::vector<std::unique_ptr<Admob>> clients;
  return clients;
}

std::string eventText(const platform::StatusEvent& e) { return "[StatusEvent code=" + e.code + " level=" + e.level + "]"; }

}  // namespace

// --- AdmobBase

void AdmobBase::onAdHandler(const platform::StatusEvent& e) {
  log("onAdHandler", eventText(e));
  AdmobEvent event(e.code, e.level);
  dispatchEvent(event);
}

void AdmobBase::setShowLogFromNativeSide(bool on) {
  if (supportDevice()) call(AdmobFunNames::showLogFromNativeSide, {on});
}

void AdmobBase::setCacheInterstitialAfterDismissInterstitial(bool on) {
  if (supportDevice()) call(AdmobFunNames::setCacheInterstitialAfterDismissInterstitial, {on});
}

void AdmobBase::cacheInterstitial() {
  if (supportedInterstitial()) call(AdmobFunNames::cacheInterstitial);
}

void AdmobBase::showInterstitial() {
  if (supportedInterstitial()) call(AdmobFunNames::showInterstitial);
}

bool AdmobBase::isInterstitialReady() { return supportedInterstitial() && ask(AdmobFunNames::isInterstitialReady); }

void AdmobBase::showBanner(const AdmobSize& adSize, int position) {
  if (!supportedBanner()) return;
  initBanner(adSize);
  call(AdmobFunNames::showBanner, {position < 0 ? AdmobPosition::BOTTOM_CENTER : position});
}

void AdmobBase::showBannerAbsolute(const AdmobSize& adSize, double x, double y) {
  if (!supportedBanner()) return;
  initBanner(adSize);
  call(AdmobFunNames::showBannerAbsolute, {x, y});
}

void AdmobBase::hideBanner() {
  if (supportedBanner() && hasBannerInited) call(AdmobFunNames::hideBanner);
}

void AdmobBase::initBanner(const AdmobSize& adSize) {
  if (!bannerKeys) return;
  if (adSize.equals(lastBannerSize ? &*lastBannerSize : nullptr)) return;
  lastBannerSize = adSize;
  call(AdmobFunNames::initBanner, {adSize.width, adSize.height, firstKey(bannerKeys)});
  hasBannerInited = true;
}

// --- Admob

Admob::Admob() : AdmobBase(BRIDGE_ID, "[Admob]") {}

Admob& Admob::getInstance() {
  std::unique_ptr<Admob>& one = slot();
  if (!one) one.reset(new Admob());
  return *one;
}

bool Admob::exists() { return slot() != nullptr; }

void Admob::reset() {
  slot().reset();
  retired().clear();
}

void Admob::onAdHandler(const platform::StatusEvent& e) {
  log("onAdHandler", eventText(e));
  if (e.code == AdmobEvent::onLogging) {
    nativeLog(e.level);
    return;
  }
  if (e.code == AdmobEvent::onBannerReceive) {
    auto [w, h] = sizeOfLevel(e.level);
    AdmobEvent event(e.code, AdmobSize(w, h));
    dispatchEvent(event);
    return;
  }
  AdmobEvent event(e.code, e.level);
  dispatchEvent(event);
}

void Admob::initInterstitialOnce() {
  if (hasInterstitialInited) return;
  hasInterstitialInited = true;
  call(AdmobFunNames::initInterstitial, {firstKey(interstitialKeys)});
}

void Admob::cacheInterstitial() {
  if (!supportedInterstitial()) return;
  log("cacheInterstitial");
  initInterstitialOnce();
  call(AdmobFunNames::cacheInterstitial, {isTesting});
}

void Admob::showInterstitial() {
  if (!supportedInterstitial()) return;
  log("showInterstitial");
  initInterstitialOnce();
  call(AdmobFunNames::showInterstitial, {isTesting});
}

bool Admob::isInterstitialReady() {
  if (!supportedInterstitial() || !hasInterstitialInited) return false;
  return ask(AdmobFunNames::isInterstitialReady);
}

void Admob::showBanner(const AdmobSize& adSize, int position) {
  if (!supportedBanner()) return;
  log("supportedBanner", adSize.width, adSize.height, position);
  initBanner(adSize);
  call(AdmobFunNames::showBanner, {position, isTesting});
}

void Admob::showBannerAbsolute(const AdmobSize& adSize, double x, double y) {
  if (!supportedBanner()) return;
  log("showBannerAbsolute", adSize.width, adSize.height, x, y);
  initBanner(adSize);
  call(AdmobFunNames::showBannerAbsolute, {x, y, isTesting});
}

void Admob::initBanner(const AdmobSize& adSize) {
  log("initBanner", adSize.width, adSize.height);
  AdmobBase::initBanner(adSize);
}

void Admob::dispose() {
  AdmobBase::dispose();
  log("dispose");
  std::unique_ptr<Admob>& one = slot();
  if (one.get() == this) retired().push_back(std::move(one));
}

}  // namespace ads
