/*
 * Maps the shared adapter's banner and interstitial steps onto one AdMob client obtained through
 * getInstance(). Settings are read first, then the unit ids are handed to that client, which later
 * calls rely on.
 */
#include "ads/AdAdmob.h"

#include "ads/AdPlatform.h"
#include "ads/Admob.h"
#include "lib/LibConsts.h"

namespace ads {

AdAdmob::AdAdmob(lib::AdManifest* manifest) : AdNetworkAdapter(AdPlatform::ADMOB, manifest) { setAdInstance(&plat()); }

Admob& AdAdmob::plat() const { return Admob::getInstance(); }

void AdAdmob::initBannerSize() {
  // The table is static, shared by every instance of this class, so filling it again without
  // clearing would double the entries.
  bannerTable.clear();
  for (const AdmobSize* s : {&Admob::BANNER, &Admob::IAB_BANNER, &Admob::IPAD_PORTRAIT, &Admob::IPAD_LANDSCAPE,
                             &Admob::IAB_MRECT})
    bannerTable.emplace_back(s->width, s->height);
}

void AdAdmob::updateManifest() {
  AdBase::updateManifest();
  if (lib::LibConsts::manifest) _manifest = lib::LibConsts::manifest.get();
  // Without a banner unit, banners show under the interstitial unit.
  if ((!ad_id1 || ad_id1->empty()) && ad_id2 && !ad_id2->empty()) ad_id1 = ad_id2;
  // Handed over after the fallback above, so a configuration with only an interstitial unit gives
  // the client that unit for both kinds.
  plat().setBannerKeys(ad_id1);
  plat().setInterstitialKeys(ad_id2);
}

bool AdAdmob::nativeInterstitialReady() { return plat().isInterstitialReady(); }
void AdAdmob::nativeShowInterstitial() { plat().showInterstitial(); }
void AdAdmob::nativeCacheInterstitial() { plat().cacheInterstitial(); }
void AdAdmob::nativeShowBanner(const AdSize& size) {
  plat().showBanner(AdmobSize(size.width, size.height), banner_align);
}
void AdAdmob::nativeShowBannerAt(const AdSize& size, double x, double y) {
  plat().showBannerAbsolute(AdmobSize(size.width, size.height), x, y);
}
void AdAdmob::nativeHideBanner() { plat().hideBanner(); }

}  // namespace ads
