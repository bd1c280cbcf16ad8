/*
 * Maps the shared adapter's banner and interstitial steps onto one Baidu client obtained through
 * getInstance(), converting each banner size to the package's own type on the way. The ids reach
 * the client whenever the settings are read.
 */
#include "ads/AdBaidu.h"

#include "ads/AdPlatform.h"
#include "ads/Admob.h"
#include "ads/BaiduAds.h"
#include "lib/LibConsts.h"

namespace ads {

AdBaidu::AdBaidu(lib::AdManifest* manifest) : AdNetworkAdapter(AdPlatform::BAIDU, manifest) { setAdInstance(&plat()); }

BaiduAds& AdBaidu::plat() const { return BaiduAds::getInstance(); }

void AdBaidu::initBannerSize() {
  // The table is static and outlives a single adapter, so it is emptied before being filled again.
  bannerTable.clear();
  for (const AdmobSize* s : {&Admob::BANNER, &Admob::IAB_BANNER, &Admob::IAB_LEADERBOARD, &Admob::IAB_LEADERBOARD,
                             &Admob::IAB_MRECT})
    bannerTable.emplace_back(s->width, s->height);
}

void AdBaidu::updateManifest() {
  AdBase::updateManifest();
  if (lib::LibConsts::manifest) _manifest = lib::LibConsts::manifest.get();
  // An id missing from the configuration is passed as empty text.
  plat().setIds(ad_id1.value_or(""), ad_id2.value_or(""));
}

bool AdBaidu::nativeInterstitialReady() { return plat().isInterstitialReady(); }
void AdBaidu::nativeShowInterstitial() { plat().showInterstitial(); }
void AdBaidu::nativeCacheInterstitial() { plat().loadInterstitial(); }
void AdBaidu::nativeShowBanner(const AdSize& size) {
  plat().showBanner(BaiduAds::makeSize(size.width, size.height), BaiduAds::BOTTOM_CENTER);
}
void AdBaidu::nativeShowBannerAt(const AdSize& size, double x, double y) {
  plat().showBannerAbsolute(BaiduAds::makeSize(size.width, size.height), x, y);
}
void AdBaidu::nativeHideBanner() { plat().hideBanner(); }

}  // namespace ads
