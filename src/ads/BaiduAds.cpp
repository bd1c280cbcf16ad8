/*
 * Sends each request by function name over one bridge context to the Baidu ads package and passes
 * its status events on as AdEvents with the level as data. Without a bridge service or a context,
 * requests do nothing and an interstitial counts as not ready.
 */
#include "ads/BaiduAds.h"

#include "lib/services.h"

namespace ads {
namespace {
std::unique_ptr<BaiduAds>& slot() {
  static std::unique_ptr<BaiduAds> instance;
  return instance;
}
}  // namespace

BaiduAds::BaiduAds() {
  if (platform::Bridges* bridges = lib::services().bridges) context_ = bridges->create(BRIDGE_ID);
  // The callback keeps a bare pointer to this client, so the context must not report after the
  // client is gone; reset disposes the context first.
  if (context_) context_->onStatus([this](const platform::StatusEvent& e) {
      AdEvent event(e.code, e.level);
      dispatchEvent(event);
    });
}

BaiduAds& BaiduAds::getInstance() {
  std::unique_ptr<BaiduAds>& one = slot();
  if (!one) one.reset(new BaiduAds());
  return *one;
}

void BaiduAds::reset() {
  if (slot() && slot()->context_) slot()->context_->dispose();
  slot().reset();
}

void BaiduAds::setIds(const std::string& id1, const std::string& id2) {
  if (context_) context_->call("setIds", {id1, id2});
}

bool BaiduAds::isInterstitialReady() {
  if (!context_) return false;
  platform::json answer = context_->call("isInterstitialReady");
  // An answer that is not a boolean, null included, reads as not ready.
  return answer.is_boolean() && answer.get<bool>();
}

void BaiduAds::loadInterstitial() {
  if (context_) context_->call("loadInterstitial");
}

void BaiduAds::showInterstitial() {
  if (context_) context_->call("showInterstitial");
}

void BaiduAds::showBanner(const Size& size, const std::string& position) {
  if (context_) context_->call("showBanner", {size.width, size.height, position});
}

void BaiduAds::showBannerAbsolute(const Size& size, double x, double y) {
  if (context_) context_->call("showBannerAbsolute", {size.width, size.height, x, y});
}

void BaiduAds::hideBanner() {
  if (context_) context_->call("hideBanner");
}

}  // namespace ads
