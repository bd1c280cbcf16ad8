#pragma once
// The video ad mediation manager, one for the run. Its only network is AdColony; the
// adapter comes with the advertising work, so until then no adapter is ever listed and
// every request only says so in the log.
#include <string>

#include "lib/VideoMediation.h"

namespace lib {
class AdManifest;
}

namespace ads {

class AdIosUtil_video : public lib::VideoMediation {
public:
  // Created on first call; callable at any time, also before init.
  static AdIosUtil_video& getInstance();

  bool enable() const override { return enable_; }
  void setEnable(bool on) override { enable_ = on; }
  // Keeps the record and sets `enable` from ad_enable_all.
  void init(lib::AdManifest& manifest) override;
  // Null: no adapter is listed.
  lib::VideoAdapter* getAdPlatformByName(const std::string& tag) override;
  void showInterstitialByAdType(const std::string& tag) override;

private:
  AdIosUtil_video() = default;

  bool enable_ = false;
  lib::AdManifest* manifest_ = nullptr;
};

}  // namespace ads
