#pragma once
// A world for the ad tests: a stage and player on a virtual clock, the simulated ad SDKs
// behind the bridges, a random source that gives what the test sets, and a live
// configuration record. The ad managers start afresh with each world.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "ads/AdIosUtil.h"
#include "ads/AdIosUtil_video.h"
#include "ads/Admob.h"
#include "ads/SimAdSdks.h"
#include "lib/AdManifest.h"
#include "lib/LibConsts.h"
#include "lib/services.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/sim_bridges.h"
#include "runtime/stage.h"

namespace adtest {

struct SetRandom : platform::Random {
  double value = 0;
  double next() override { return value; }
};

struct AdWorld {
  rt::VirtualClock clock;
  rt::Stage stage;
  rt::Player player{stage, clock};
  platform::SimBridges bridges;
  SetRandom random;
  std::shared_ptr<lib::AdManifest> manifest = std::make_shared<lib::AdManifest>();

  explicit AdWorld(platform::DeviceProfile device = platform::DeviceProfile::forPlatform("android", "en"),
                   bool fill = true) {
    ads::AdIosUtil::reset();
    lib::Services s;
    s.stage = &stage;
    s.player = &player;
    s.bridges = &bridges;
    s.random = &random;
    s.device = device;
    s.adsFill = fill;
    s.ads = &ads::AdIosUtil::getInstance();
    s.video = &ads::AdIosUtil_video::getInstance();
    lib::installServices(s);
    lib::LibConsts::reset();
    lib::LibConsts::manifest = manifest;
    ads::sim::registerAdSims(bridges, fill, 0);  // loads answered on the next poll
    platform::setLogEcho(false);
    platform::clearLogRecord();
  }
  ~AdWorld() {
    ads::AdIosUtil::reset();
    lib::LibConsts::reset();
    lib::installServices(lib::Services{});
  }
  AdWorld(const AdWorld&) = delete;
  AdWorld& operator=(const AdWorld&) = delete;

  ads::AdIosUtil& ads() { return ads::AdIosUtil::getInstance(); }
  // The manager started as the configuration loader starts it.
  ads::AdIosUtil& started() {
    ads().setEnable(manifest->ad_enable_all);
    ads().init(*manifest);
    return ads();
  }
  std::shared_ptr<ads::sim::SimAdNetwork> admobSdk() const { return sdk(ads::Admob::BRIDGE_ID); }
  std::shared_ptr<ads::sim::SimAdNetwork> sdk(const char* bridgeId) const {
    return std::dynamic_pointer_cast<ads::sim::SimAdNetwork>(bridges.context(bridgeId));
  }
  void poll(int times = 1) {
    for (int i = 0; i < times; ++i) bridges.poll();
  }
};

// The native functions called on a simulated SDK, joined by blanks.
inline std::string calls(const platform::SimContext& sdk) {
  std::string out;
  for (const auto& c : sdk.calls()) out += (out.empty() ? "" : " ") + c.function;
  return out;
}

inline int logCount(const std::string& text) {
  const auto& lines = platform::logRecord();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

inline platform::DeviceProfile ipad() {
  platform::DeviceProfile d = platform::DeviceProfile::forPlatform("ios", "en");
  d.os = "iPhone OS 7.1 iPad3,4";
  d.model = "iPad3,4";
  return d;
}

}  // namespace adtest
