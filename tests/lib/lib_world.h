#pragma once
// A small world for library tests: a stage and player on a virtual clock, memory storage,
// recording links, silent audio and a recording ad manager, installed as the services.
// Every static setting of the library is put back at construction.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lib/GameURLs.h"
#include "lib/LibConsts.h"
#include "lib/ManifestLoader.h"
#include "lib/MyStatistics.h"
#include "lib/Root.h"
#include "lib/build_settings.h"
#include "lib/services.h"
#include "platform/log.h"
#include "platform/memory_storage.h"
#include "platform/null_audio.h"
#include "platform/recording_links.h"
#include "runtime/stage.h"

namespace libtest {

struct RecordingAds : lib::AdMediation {
  bool on = false;
  int interstitials = 0;
  std::vector<bool> banners;  // the small flag of each banner request
  bool enable() const override { return on; }
  void setEnable(bool v) override { on = v; }
  void init(lib::AdManifest&) override {}
  void setBannerAligh(int) override {}
  void showGameStartInterstitial() override {}
  void showInterstitialAd() override { ++interstitials; }
  void showBannerAd(bool small) override { banners.push_back(small); }
};

struct LibWorld {
  rt::VirtualClock clock;
  rt::Stage stage;
  rt::Player player{stage, clock};
  platform::MemoryStorage storage;
  platform::RecordingLinks links;
  platform::NullAudio audio;
  RecordingAds ads;

  explicit LibWorld(const std::string& language = "en") {
    lib::Services s;
    s.stage = &stage;
    s.player = &player;
    s.storage = &storage;
    s.links = &links;
    s.audio = &audio;
    s.ads = &ads;
    s.device = platform::DeviceProfile::forPlatform("android", language);
    lib::installServices(s);
    lib::LibConsts::reset();
    lib::GameURLs::APPLE_APP_ID.clear();
    lib::GameURLs::PLAY_APP_ID.clear();
    lib::ManifestLoader::cur_promotion_app_by_country.reset();
    lib::ManifestLoader::is_already_show_banner_at_first = false;
    lib::ManifestLoader::factory = nullptr;
    platform::setLogEcho(false);
    platform::clearLogRecord();
  }
  ~LibWorld() {
    lib::LibConsts::reset();
    lib::ManifestLoader::factory = nullptr;
    lib::installServices(lib::Services{});
  }
  LibWorld(const LibWorld&) = delete;
  LibWorld& operator=(const LibWorld&) = delete;

  void wait(std::int64_t ms) { player.advance(clock, ms); }
};

// Log lines written since the last clear that contain the text.
inline int logCount(const std::string& text) {
  const auto& lines = platform::logRecord();
  return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                        [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

// What a game document does in its constructor before it starts the library.
inline void fillSettings(lib::Root& doc) {
  using lib::LibConsts;
  LibConsts::SHARED_OBJECT_NAME = "Marlwick_kqv_so";
  LibConsts::frameRate = 24;
  LibConsts::targetAppStore = LibConsts::TARGET_APP_STORE_GOOGLE;
  LibConsts::stage = lib::services().stage;
  LibConsts::root = &doc;
  LibConsts::statistics = std::make_shared<lib::MyStatistics>();
  LibConsts::statistics->initialize();
  LibConsts::WIDTH_FLA = 960;
  LibConsts::HEIGHT_FLA = 640;
  LibConsts::SCALE_Y_DEFAULT = 1;
  lib::GameURLs::PLAY_APP_ID = lib::settings::kPlayAppId;
  LibConsts::APP_NAME_EN = LibConsts::APP_NAME_RU = LibConsts::APP_NAME_IT = lib::settings::kAppNameEn;
  LibConsts::APP_NAME_CN = lib::settings::kAppNameCn;
  LibConsts::APP_NAME_TW = lib::settings::kAppNameTw;
  LibConsts::SPLASH_TIME = 5000;
  LibConsts::FLURRY_API_KEY_ANDROID = lib::settings::kFlurryApiKeyAndroid;
}

}  // namespace libtest
