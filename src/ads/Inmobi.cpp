/*
 * Supplies the shared banner client steps with InMobi's native names and turns status events into
 * InmobiEvents. Log codes go to the native log, a banner arrival carries its size, and other codes
 * carry the level as data. One client is current at a time; disposed ones are kept until reset.
 */
#include "ads/Inmobi.h"

#include <vector>

#include "platform/log.h"

namespace ads {
namespace {

std::unique_ptr<Inmobi>& slot() {
  static std::unique_ptr<Inmobi> instance;
  return instance;
}

// Disposed clients stay alive until the end of the run: a caller may still hold one.
std::vector<std::unique_ptr<Inmobi>>& retired() {
  static std::vector<std::unique_ptr<Inmobi>> clients;
  return clients;
}

// Filled by position, so the order must follow the fields of BannerClientNames. Since all are
// strings, two swapped names would compile and call the wrong native function.
const BannerClientNames kNames = {InmobiFunNames::hideBanner,
                                  InmobiFunNames::showBannerAbsolute,
                                  InmobiFunNames::showBanner,
                                  InmobiFunNames::initBanner,
                                  InmobiFunNames::initInterstitial,
                                  InmobiFunNames::isInterstitialReady,
                                  InmobiFunNames::showInterstitial,
                                  InmobiFunNames::cacheInterstitial,
                                  InmobiFunNames::showLogFromNativeSide,
                                  InmobiFunNames::cacheInterstitialAfterDismissInterstitial};

}  // namespace

// The false switches off the log line for each operation in the shared steps.
InmobiBase::InmobiBase(const std::string& bridgeId)
    : BannerClientBase<InmobiSize>(bridgeId, "[Inmobi]", kNames, false) {}

void InmobiBase::onAdHandler(const platform::StatusEvent& e) {
  if (e.code == InmobiEvent::onLogging) return nativeLog(e.level);
  InmobiEvent event(e.code, e.level);
  dispatchEvent(event);
}

Inmobi& Inmobi::getInstance() {
  std::unique_ptr<Inmobi>& one = slot();
  if (!one) one.reset(new Inmobi());
  return *one;
}

bool Inmobi::exists() { return slot() != nullptr; }

void Inmobi::reset() {
  // Ends the life of the current and the retired clients, so no reference from getInstance may be
  // used afterwards.
  slot().reset();
  retired().clear();
}

void Inmobi::onAdHandler(const platform::StatusEvent& e) {
  if (e.code == InmobiEvent::onLogging) return nativeLog(e.level);
  // Written whatever enableTrace says.
  platform::logLine("[Inmobi event] " + e.code + " code:" + e.code + " level:" + e.level);
  // Listeners get the size already parsed as an InmobiSize, not the level text that other codes
  // carry.
  if (e.code == InmobiEvent::onBannerReceive) {
    const AdSize size = bannerSizeOf(e.level);
    InmobiEvent event(e.code, InmobiSize(size.width, size.height));
    dispatchEvent(event);
    return;
  }
  InmobiEvent event(e.code, e.level);
  dispatchEvent(event);
}

void Inmobi::dispose() {
  InmobiBase::dispose();
  std::unique_ptr<Inmobi>& one = slot();
  // After a dispose and a new getInstance, the slot holds another client; the comparison keeps a
  // late second dispose of the old one from retiring it.
  if (one.get() == this) retired().push_back(std::move(one));
}

}  // namespace ads
