/*
 * Passes interstitial and more-apps requests straight to the one shared Chartboost client. Before
 * those can work the client needs an id and a signature, which handKeys picks by target store.
 * They are handed over in _init and again on each updateManifest, so a later configuration
 * replaces the earlier pair.
 */
#include "ads/AdChartboost.h"

#include "ads/AdPlatform.h"
#include "ads/Chartboost.h"
#include "lib/AdManifest.h"
#include "lib/LibConsts.h"

namespace ads {

AdChartboost::AdChartboost(lib::AdManifest* manifest) : AdNetworkAdapter(AdPlatform::CHARTBOOST, manifest) {
  setAdInstance(&plat());
}

Chartboost& AdChartboost::plat() const { return Chartboost::getInstance(); }

void AdChartboost::updateManifest() {
  AdBase::updateManifest();
  // Once the library-wide manifest exists it takes the place of the one given at construction; the
  // pointer is borrowed, not owned.
  if (lib::LibConsts::manifest) _manifest = lib::LibConsts::manifest.get();
  if (_manifest) {
    ad_id1_amazon = _manifest->getText("ad_id1_amazon_" + name());
    ad_id2_amazon = _manifest->getText("ad_id2_amazon_" + name());
  }
  handKeys();
}

void AdChartboost::handKeys() {
  const bool amazon = lib::LibConsts::targetAppStore == lib::LibConsts::TARGET_APP_STORE_AMAZON;
  // Both texts switch together, so an id is never paired with the other store's signature.
  const lib::Text& id = amazon ? ad_id1_amazon : ad_id1;
  const lib::Text& signature = amazon ? ad_id2_amazon : ad_id2;
  plat().setInterstitialKeys(id, signature);
  plat().setMoreAppKeys(id, signature);
}

void AdChartboost::_init() {
  handKeys();
  // Calls AdBase::_init directly, stepping over AdNetworkAdapter::_init and its banner set-up.
  AdBase::_init();
}

bool AdChartboost::nativeInterstitialReady() { return plat().isInterstitialReady(); }
void AdChartboost::nativeShowInterstitial() { plat().showInterstitial(); }
void AdChartboost::nativeCacheInterstitial() { plat().cacheInterstitial(); }

void AdChartboost::cacheMoreApps() {
  plat().cacheMoreApp();
  log("cacheMoreApps");
}

void AdChartboost::showMoreApps() {
  plat().showMoreApp();
  log("showMoreAppPage");
}

bool AdChartboost::isMoreAppReady() {
  const bool ready = plat().isMoreAppReady();
  log("hasCachedMoreAppPage", ready);
  return ready;
}

}  // namespace ads
