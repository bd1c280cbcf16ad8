/*
 * Keeps one AdMob client at a time and turns the bridge's status events into AdmobEvents for its
 * listeners. Requests run through the shared banner client steps, which get the native function
 * names from the constructor. Disposal moves the client from the slot to the retired list, so the
 * next getInstance builds a new one while references to the old one stay valid until reset.
 */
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

std::string eventText(const platform::StatusEvent& e) {
  return "[StatusEvent code=" + e.code + " level=" + e.level + "]";
}

}  // namespace

// --- AdmobBase

AdmobBase::AdmobBase(const std::string& bridgeId, std::string tag)
    : BannerClientBase<AdmobSize>(bridgeId, std::move(tag),
                     {AdmobFunNames::hideBanner, AdmobFunNames::showBannerAbsolute, AdmobFunNames::showBanner,
                      AdmobFunNames::initBanner, AdmobFunNames::initInterstitial, AdmobFunNames::isInterstitialReady,
                      AdmobFunNames::showInterstitial, AdmobFunNames::cacheInterstitial,
                      AdmobFunNames::showLogFromNativeSide,
                      AdmobFunNames::setCacheInterstitialAfterDismissInterstitial},
                     true) {}

void AdmobBase::onAdHandler(const platform::StatusEvent& e) {
  log("onAdHandler", eventText(e));
  AdmobEvent event(e.code, e.level);
  dispatchEvent(event);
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
  // Destroys the current and the retired clients, so references handed out before this must no
  // longer be used.
  slot().reset();
  retired().clear();
}

void Admob::onAdHandler(const platform::StatusEvent& e) {
  log("onAdHandler", eventText(e));
  // A native log line ends here and is not dispatched to listeners.
  if (e.code == AdmobEvent::onLogging) {
    nativeLog(e.level);
    return;
  }
  if (e.code == AdmobEvent::onBannerReceive) {
    const AdSize size = bannerSizeOf(e.level);
    AdmobEvent event(e.code, AdmobSize(size.width, size.height));
    dispatchEvent(event);
    return;
  }
  AdmobEvent event(e.code, e.level);
  dispatchEvent(event);
}

void Admob::dispose() {
  AdmobBase::dispose();
  log("dispose");
  std::unique_ptr<Admob>& one = slot();
  // Disposing a retired client again must leave its successor in place, so only the client still
  // in the slot is moved.
  if (one.get() == this) retired().push_back(std::move(one));
}

}  // namespace ads
