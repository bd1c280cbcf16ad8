/*
 * Builds the main manager's adapters from their tags and returns both managers and the native
 * clients to their launch state. AdMediationManager::init calls makeAdapter once per tag found in
 * the manifest fields.
 */
#include "ads/AdIosUtil.h"

#include "ads/AdAdmob.h"
#include "ads/AdBaidu.h"
#include "ads/AdChartboost.h"
#include "ads/AdInmobi.h"
#include "ads/BaiduAds.h"
#include "ads/Chartboost.h"
#include "ads/Inmobi.h"
#include "ads/AdIosUtil_video.h"
#include "ads/AdPlatform.h"
#include "ads/Admob.h"

namespace ads {

AdIosUtil& AdIosUtil::getInstance() {
  static AdIosUtil instance;
  return instance;
}

std::unique_ptr<AdBase> AdIosUtil::makeNetwork(const std::string& tag, lib::AdManifest& manifest) {
  if (tag == AdPlatform::ADMOB) return std::make_unique<AdAdmob>(&manifest);
  if (tag == AdPlatform::CHARTBOOST) return std::make_unique<AdChartboost>(&manifest);
  if (tag == AdPlatform::INMOBI) return std::make_unique<AdInmobi>(&manifest);
  if (tag == AdPlatform::BAIDU) return std::make_unique<AdBaidu>(&manifest);
  // Null makes init skip the tag, so a manifest field for another network does no harm.
  return nullptr;
}

std::unique_ptr<AdBase> AdIosUtil::makeAdapter(const std::string& tag, lib::AdManifest& manifest) {
  return makeNetwork(tag, manifest);
}

void AdIosUtil::reset() {
  // The adapters stop hearing their clients before the clients go.
  getInstance().clearRun();
  AdIosUtil_video::reset();
  Admob::reset();
  Chartboost::reset();
  Inmobi::reset();
  BaiduAds::reset();
  // These switches are static, outside what clearRun restores, so they are set back by hand.
  is_can_show_banner = true;
  is_banner_hide_when_show_video_ad = false;
}

}  // namespace ads
