/*
 * Translates the shared adapter steps into calls on the one Inmobi client. Sizes chosen from
 * bannerTable are converted to the client's own size type on the way, and each updateManifest
 * hands the same key pair to its banner, interstitial and more-apps sides.
 */
#include "ads/AdInmobi.h"

#include "ads/AdPlatform.h"
#include "ads/Admob.h"
#include "ads/Inmobi.h"
#include "lib/LibConsts.h"

namespace ads {

AdInmobi::AdInmobi(lib::AdManifest* manifest) : AdNetworkAdapter(AdPlatform::INMOBI, manifest) {
  setAdInstance(&plat());
}

Inmobi& AdInmobi::plat() const { return Inmobi::getInstance(); }

void AdInmobi::initBannerSize() {
  // getBannerSize indexes this table with the slot from bannerSlot, so the order of the entries
  // must follow the AdSize slot constants. The table is static; building it again assigns the same
  // values.
  bannerTable = {AdSize(Inmobi::BANNER.width, Admob::BANNER.height),
                 AdSize(Admob::IAB_BANNER.width, Admob::IAB_BANNER.height),
                 AdSize(Admob::IAB_LEADERBOARD.width, Admob::IAB_LEADERBOARD.height),
                 AdSize(Admob::IAB_LEADERBOARD.width, Admob::IAB_LEADERBOARD.height),
                 AdSize(Admob::IAB_MRECT.width, Admob::IAB_MRECT.height)};
}

void AdInmobi::updateManifest() {
  AdBase::updateManifest();
  if (lib::LibConsts::manifest) _manifest = lib::LibConsts::manifest.get();
  // Runs after the base update, so any change that makes to ad_id1 and ad_id2 reaches the client.
  plat().setBannerKeys(ad_id1, ad_id2);
  plat().setInterstitialKeys(ad_id1, ad_id2);
  plat().setMoreAppKeys(ad_id1, ad_id2);
}

bool AdInmobi::nativeInterstitialReady() { return plat().isInterstitialReady(); }
void AdInmobi::nativeShowInterstitial() { plat().showInterstitial(); }
void AdInmobi::nativeCacheInterstitial() { plat().cacheInterstitial(); }
void AdInmobi::nativeShowBanner(const AdSize& size) {
  plat().showBanner(InmobiSize(size.width, size.height), banner_align);
}
void AdInmobi::nativeShowBannerAt(const AdSize& size, double x, double y) {
  plat().showBannerAbsolute(InmobiSize(size.width, size.height), x, y);
}
void AdInmobi::nativeHideBanner() { plat().hideBanner(); }

}  // namespace ads
