/*
 * Supplies the shared manager design with AdColony as its single network and exposes the adapters
 * found there as video adapters.
 */
#include "ads/AdIosUtil_video.h"

#include "ads/AdAdcolony.h"
#include "ads/AdPlatform.h"

namespace ads {

AdIosUtil_video& AdIosUtil_video::getInstance() {
  static AdIosUtil_video instance;
  return instance;
}

void AdIosUtil_video::reset() {
  getInstance().clearRun();
  is_can_show_banner = true;
  is_banner_hide_when_show_video_ad = false;
}

std::unique_ptr<AdBase> AdIosUtil_video::makeAdapter(const std::string& tag, lib::AdManifest& manifest) {
  if (tag == AdPlatform::ADCOLONY) return std::make_unique<AdAdcolony>(&manifest);
  return nullptr;
}

lib::VideoAdapter* AdIosUtil_video::getAdPlatformByName(const std::string& tag) {
  // A cast across to the second interface: null when the tag is not in the interstitial list or
  // its adapter plays no videos.
  return dynamic_cast<lib::VideoAdapter*>(AdMediationManager::getAdPlatformByName(tag));
}

}  // namespace ads
