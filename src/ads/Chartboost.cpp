/*
 * Drives Chartboost interstitials and the more-apps page through native calls. Both kinds of
 * request check support, share one set-up sent before the first of them, and then make their own
 * call. Status events come back through onAdHandler, which logs them and dispatches them to
 * listeners. One client sits in the slot at a time; a disposed one moves to the retired list, and
 * reset destroys both.
 */
#include "ads/Chartboost.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "lib/services.h"
#include "platform/log.h"

namespace ads {
namespace {

std::unique_ptr<Chartboost>& slot() {
  static std::unique_ptr<Chartboost> instance;
  return instance;
}

// Keeps disposed clients alive until reset, because getInstance hands out plain references that
// callers may still hold.
std::vector<std::unique_ptr<Chartboost>>& retired() {
  static std::vector<std::unique_ptr<Chartboost>> clients;
  return clients;
}

// The number at the start of the text after "os " in the lower-case system text; none
// without one.
std::optional<double> systemVersion(std::string os) {
  // "iPhone OS 5.1.1" becomes "iphone os 5.1.1"; the text after "os " is "5.1.1", and strtod stops
  // at the second dot and gives 5.1. The cast to unsigned char is needed because tolower is
  // undefined for negative values.
  std::transform(os.begin(), os.end(), os.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::size_t at = os.find("os ");
  if (at == std::string::npos) return std::nullopt;
  const std::string rest = os.substr(at + 3);
  char* end = nullptr;
  const double v = std::strtod(rest.c_str(), &end);
  // No digits were read, as with "mac os x", where the rest is "x"; this keeps strtod's 0 from
  // passing as a version.
  if (end == rest.c_str()) return std::nullopt;
  return v;
}

}  // namespace

void ChartboostBase::setShowLogFromNativeSide(bool on) {
  if (supportDevice()) call(ChartboostFunNames::showLogFromNativeSide, {on});
}

void ChartboostBase::setCacheInterstitialAfterDismissInterstitial(bool on) {
  if (supportDevice()) call(ChartboostFunNames::cacheInterstitialAfterDismissInterstitial, {on});
}

void ChartboostBase::onAdHandler(const platform::StatusEvent& e) {
  if (e.code == ChartboostEvent::onLogging) return nativeLog(e.level);
  platform::logLine("[Chartboost event] " + e.code + " code:" + e.code + " level:" + e.level);
  ChartboostEvent event(e.code, e.level);
  dispatchEvent(event);
}

void ChartboostBase::initOnce() {
  if (hasInterstitialInited) return;
  // Marked before the call so that a request made during it does not set up again. The keys in
  // place at the first cache or show are the ones sent.
  hasInterstitialInited = true;
  call(ChartboostFunNames::initInterstitial, {firstKey(interstitialKeys), secondKey(interstitialKeys)});
}

void ChartboostBase::cacheInterstitial() {
  if (!supportedInterstitial()) return;
  initOnce();
  call(ChartboostFunNames::cacheInterstitial, {isTesting});
}

void ChartboostBase::showInterstitial() {
  if (!supportedInterstitial()) return;
  initOnce();
  call(ChartboostFunNames::showInterstitial, {isTesting});
}

bool ChartboostBase::isInterstitialReady() {
  return supportedInterstitial() && hasInterstitialInited && ask(ChartboostFunNames::isInterstitialReady);
}

void ChartboostBase::cacheMoreApp() {
  if (!supportedMoreApp()) return;
  initOnce();
  call(ChartboostFunNames::cacheMoreApp);
}

void ChartboostBase::showMoreApp() {
  if (!supportedMoreApp()) return;
  initOnce();
  call(ChartboostFunNames::showMoreApp);
}

bool ChartboostBase::isMoreAppReady() {
  return hasInterstitialInited && supportedMoreApp() && ask(ChartboostFunNames::isMoreAppReady);
}

Chartboost& Chartboost::getInstance() {
  std::unique_ptr<Chartboost>& one = slot();
  if (!one) one.reset(new Chartboost());
  return *one;
}

bool Chartboost::exists() { return slot() != nullptr; }

void Chartboost::reset() {
  slot().reset();
  retired().clear();
}

bool Chartboost::supportDevice() const {
  if (isIOS()) {
    std::optional<double> version = systemVersion(lib::services().device.os);
    // Only a version that was read and is below 6 refuses; an unreadable system text falls through
    // to the general device test.
    if (version && *version < 6) {
      platform::logLine("chartboost crash on ios low than ios 6,so return false");
      return false;
    }
  }
  return ChartboostBase::supportDevice();
}

void Chartboost::setAnimationsOff(bool off) {
  // This switch and the next two ask only for a context, so they skip the iOS version test and its
  // console line.
  if (hasContext()) call(ChartboostFunNames::setAnimationsOff, {off});
}

void Chartboost::setDisplayLoadingViewForMoreApps(bool on) {
  if (hasContext()) call(ChartboostFunNames::displayLoadingViewForMoreApps, {on});
}

void Chartboost::setCacheMoreAppsAfterDismissMoreApps(bool on) {
  if (hasContext()) call(ChartboostFunNames::cacheMoreAppsAfterDismissMoreApps, {on});
}

void Chartboost::dispose() {
  ChartboostBase::dispose();
  std::unique_ptr<Chartboost>& one = slot();
  // Only the client in the slot is retired, so a repeated dispose on an old client leaves the
  // current one alone.
  if (one.get() == this) retired().push_back(std::move(one));
}

}  // namespace ads
