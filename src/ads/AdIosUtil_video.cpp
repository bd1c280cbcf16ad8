#include "ads/AdIosUtil_video.h"

#include "lib/AdManifest.h"
#include "lib/Log.h"

namespace ads {
namespace {
constexpr const char* kTag = "[AdIosUtil_video]";
}

AdIosUtil_video& AdIosUtil_video::getInstance() {
  static AdIosUtil_video instance;
  return instance;
}

void AdIosUtil_video::init(lib::AdManifest& manifest) {
  manifest_ = &manifest;
  enable_ = manifest.ad_enable_all;
}

lib::VideoAdapter* AdIosUtil_video::getAdPlatformByName(const std::string&) { return nullptr; }

void AdIosUtil_video::showInterstitialByAdType(const std::string& tag) {
  if (!enable_) return;
  lib::trace(kTag, "showInterstitialByAdType:", tag, "cannot show an interstitial");
}

}  // namespace ads
