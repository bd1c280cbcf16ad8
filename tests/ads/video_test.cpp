// The video manager and the AdColony adapter: the SDK's status codes, the Wi-Fi rule, and the
// whole road of a video from availability to the last allowed play, with the library's
// video button on the stage.
#include <gtest/gtest.h>

#include "ad_world.h"
#include "ads/AdAdcolony.h"
#include "ads/AdIosUtil_video.h"
#include "lib/VideoBtn.h"

namespace {

using adtest::AdWorld;
using ads::AdAdcolony;
using ads::AdIosUtil;
using ads::AdIosUtil_video;

// The four video events heard on the class's dispatcher.
struct Heard {
  std::vector<std::string> events;
  Heard() {
    for (const char* type : {AdAdcolony::INTERSTITIAL_CACHE_READY, AdAdcolony::INTERSTITIAL_PLAY_START,
                             AdAdcolony::INTERSTITIAL_PLAY_FINISHED, AdAdcolony::FINISH_ALL_PLAYABLE_TIMES})
      AdAdcolony::eventDispatcher().addEventListener(type, "heard", [this](rt::Event& e) { events.push_back(e.type); });
  }
  ~Heard() {
    for (const char* type : {AdAdcolony::INTERSTITIAL_CACHE_READY, AdAdcolony::INTERSTITIAL_PLAY_START,
                             AdAdcolony::INTERSTITIAL_PLAY_FINISHED, AdAdcolony::FINISH_ALL_PLAYABLE_TIMES})
      AdAdcolony::eventDispatcher().removeEventListener(type, "heard");
  }
};

void allowVideos(lib::AdManifest& m, int times) {
  m.ad_enable_interstitial_adcolony = true;
  m.ad_interstitial_times_adcolony = times;
  m.ad_id1_google_adcolony = "app-g", m.ad_id2_google_adcolony = "zone-g";
  m.ad_id1_adcolony = "app-a", m.ad_id2_adcolony = "zone-a";
}

AdAdcolony* adapter() {
  return dynamic_cast<AdAdcolony*>(AdIosUtil_video::getInstance().getAdPlatformByName("adcolony"));
}

std::shared_ptr<ads::sim::SimAdColony> colonySdk(const AdWorld& w) {
  return std::dynamic_pointer_cast<ads::sim::SimAdColony>(w.bridges.context(ads::AdColonyVideo::BRIDGE_ID));
}

void startVideo(AdWorld& w) {
  w.ads().setEnable(true);
  w.ads().init(*w.manifest);
  AdIosUtil_video::getInstance().init(*w.manifest);
}

TEST(AdcolonyStatus, CodesOfTheLevelAdColonyBecomeVideoEvents) {
  AdWorld w;
  allowVideos(*w.manifest, 5);
  startVideo(w);
  auto sdk = colonySdk(w);
  ASSERT_TRUE(sdk);
  w.poll();  // the configure's first offer
  struct Case {
    const char* code;
    const char* level;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {"AdAvailabilityChange|true|zone-g", "AdColony", {AdAdcolony::INTERSTITIAL_CACHE_READY}},
      {"AdAvailabilityChange|true", "AdColony", {}},
      {"AdAvailabilityChange|false|zone-g", "AdColony", {}},
      {"AdAvailabilityChange|true|zone-g|V4VCReward", "AdColony", {}},
      {"AdStarted", "AdColony", {AdAdcolony::INTERSTITIAL_PLAY_START}},
      {"AdStarted|x", "AdColony", {}},
      {"AdFinished|true", "AdColony", {AdAdcolony::INTERSTITIAL_PLAY_FINISHED}},
      {"AdFinished|false", "AdColony", {}},
      {"AdFinished", "AdColony", {}},
      {"AdStarted", "Other", {}},
  };
  for (const Case& c : cases) {
    Heard heard;
    AdIosUtil::is_banner_hide_when_show_video_ad = true;
    sdk->emit({c.code, c.level});
    w.poll();
    EXPECT_EQ(heard.events, c.events) << c.code << " " << c.level;
    const bool finished = std::string(c.code).starts_with("AdFinished") && std::string(c.level) == "AdColony";
    EXPECT_EQ(AdIosUtil::is_banner_hide_when_show_video_ad, !finished) << c.code;  // any end clears it
  }
  AdIosUtil::is_banner_hide_when_show_video_ad = false;
  EXPECT_EQ(adapter()->zone_id(), "zone-g");
  EXPECT_EQ(sdk->calls().at(1).function, "configure");
  EXPECT_EQ(sdk->calls().at(1).args, (std::vector<platform::json>{"1.0.0", "app-g", "zone-g"}));
}

TEST(AdcolonyStatus, SettingsDecideWhetherVideosAreOffered) {
  {
    AdWorld w;  // the defaults: cap 0
    startVideo(w);
    EXPECT_EQ(adapter(), nullptr);
    EXPECT_EQ(adtest::logCount("[adcolony]\t全屏广告展示次数超过 0 次最大展示次数,将不再显示"), 2);
  }
  {
    platform::DeviceProfile d = platform::DeviceProfile::forPlatform("android", "en");
    d.wifi = false;
    AdWorld w(d);
    allowVideos(*w.manifest, 5);
    startVideo(w);
    EXPECT_EQ(adapter(), nullptr);  // not on Wi-Fi at start: none for the run
  }
  {
    AdWorld w;
    lib::LibConsts::targetAppStore = "amazon";
    allowVideos(*w.manifest, 5);
    startVideo(w);
    ASSERT_NE(adapter(), nullptr);
    EXPECT_EQ(adapter()->app_id(), "app-a");
  }
}

TEST(VideoFlow, FromAvailabilityToTheLastAllowedPlayAndBannersBack) {
  AdWorld w;
  allowVideos(*w.manifest, 2);
  w.manifest->is_show_banner_on_game_view = true;
  w.manifest->is_show_adcolony_video_icon_when_video_loaded = true;
  auto button = std::make_shared<lib::VideoBtn>();
  button->setSize(120, 60);
  w.stage.addChild(button);
  startVideo(w);
  AdIosUtil& main = w.ads();
  main.showBannerAd();
  auto banner = w.admobSdk();
  ASSERT_TRUE(banner->bannerShowing());
  auto sdk = colonySdk(w);
  Heard heard;

  w.poll();  // a video becomes available
  EXPECT_TRUE(button->visible());
  auto play = [&] {
    rt::Event click(rt::EventType::CLICK);
    button->dispatch(click);
  };
  play();
  EXPECT_TRUE(sdk->videoShowing());
  EXPECT_TRUE(AdIosUtil::is_banner_hide_when_show_video_ad);
  EXPECT_FALSE(banner->bannerShowing());
  main.showBannerAd();  // kept away while the video plays
  EXPECT_FALSE(banner->bannerShowing());
  // Back neither skips the video nor reaches the game under it.
  EXPECT_TRUE(w.stage.keyDown(rt::Key::Back));
  EXPECT_TRUE(sdk->videoShowing());
  w.poll();
  sdk->closeVideo();
  w.poll();
  EXPECT_FALSE(AdIosUtil::is_banner_hide_when_show_video_ad);
  main.showBannerAd();
  EXPECT_TRUE(banner->bannerShowing());

  w.poll(2);  // the next video
  play();     // the last allowed one: the adapter retires at once
  EXPECT_EQ(heard.events,
            (std::vector<std::string>{AdAdcolony::INTERSTITIAL_CACHE_READY, AdAdcolony::INTERSTITIAL_PLAY_START,
                                      AdAdcolony::INTERSTITIAL_PLAY_FINISHED, AdAdcolony::INTERSTITIAL_CACHE_READY,
                                      AdAdcolony::FINISH_ALL_PLAYABLE_TIMES}));
  EXPECT_FALSE(button->visible());
  EXPECT_FALSE(button->is_visible_able);
  EXPECT_EQ(adapter(), nullptr);
  // Long past the release time, the video still plays and is still heard to its end.
  w.player.advance(w.clock, AdAdcolony::RELEASE_DELAY_MS + 5000);
  EXPECT_TRUE(sdk->videoShowing());
  sdk->closeVideo();
  w.poll();
  w.player.advance(w.clock, 100);  // the release follows at once
  EXPECT_EQ(heard.events.back(), AdAdcolony::INTERSTITIAL_PLAY_FINISHED);
  EXPECT_FALSE(AdIosUtil::is_banner_hide_when_show_video_ad);
  main.showBannerAd();
  EXPECT_TRUE(banner->bannerShowing());
  EXPECT_EQ(sdk->calls().back().function, "cancelAd");  // released after the end
  w.stage.removeChild(button.get());
}

TEST(VideoFlow, ATapWithoutAVideoDoesNothing) {
  AdWorld w;
  allowVideos(*w.manifest, 2);
  auto button = std::make_shared<lib::VideoBtn>();
  startVideo(w);
  auto sdk = colonySdk(w);
  sdk->clearCalls();
  rt::Event click(rt::EventType::CLICK);
  button->dispatch(click);  // nothing offered yet
  EXPECT_FALSE(sdk->videoShowing());
  for (const auto& c : sdk->calls()) EXPECT_NE(c.function, "showVideoAd");
  EXPECT_EQ(AdIosUtil_video::getInstance().numInterstitials(), 0);
}

}  // namespace
