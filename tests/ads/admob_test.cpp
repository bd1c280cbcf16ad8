// The AdMob client against the simulated SDK, the AdMob adapter's banner sizes and units,
// and the simulated SDK's fill, failure and delay.
#include <gtest/gtest.h>

#include "ad_world.h"
#include "ads/AdAdmob.h"
#include "ads/AdEvent.h"

namespace {

using adtest::AdWorld;
using adtest::calls;
using ads::Admob;
using ads::AdmobSize;

// The set-up is lazy: the first cache or show sends it and later operations rely on it. The
// simulated SDK records native calls in order, so the proof is a single admobInitInterstitial at
// the head of a list that goes on with a cache, a show and a readiness query.
TEST(AdmobClient, InterstitialSetUpOnceBeforeTheFirstCacheOrShow) {
  AdWorld w;
  Admob& client = Admob::getInstance();
  auto sdk = w.admobSdk();
  ASSERT_TRUE(sdk);
  EXPECT_FALSE(client.isInterstitialReady());
  EXPECT_EQ(calls(*sdk), "");  // readiness before the set-up asks nothing
  client.setInterstitialKeys(std::string("unit-i"));
  client.cacheInterstitial();
  client.showInterstitial();
  // The answer does not matter here. The call is made so that the list shows a readiness query
  // reaching the SDK once the set-up has gone out, unlike the one at the start.
  client.isInterstitialReady();
  EXPECT_EQ(calls(*sdk), "admobInitInterstitial admobCacheInterstitial admobShowInterstitial admobIsInterstitialReady");
  EXPECT_EQ(sdk->calls()[0].args, std::vector<platform::json>{"unit-i"});
  EXPECT_EQ(sdk->calls()[1].args, std::vector<platform::json>{""});  // the testing argument
}

// A set-up needs keys and a size other than the one last set up. Here 468x60 is set up once for
// two shows, and the later 320x50 needs its own set-up, although a show had asked for that size
// while there were no keys.
TEST(AdmobClient, BannerSetUpOnlyOnANewSize) {
  AdWorld w;
  Admob& client = Admob::getInstance();
  auto sdk = w.admobSdk();
  client.hideBanner();
  EXPECT_EQ(calls(*sdk), "");  // a hide before any set-up
  client.showBanner(AdmobSize(320, 50), 8);  // no banner keys yet: no set-up, the show goes out
  client.setBannerKeys(std::string("unit-b"));
  client.showBanner(AdmobSize(468, 60), 8);
  client.showBanner(AdmobSize(468, 60), 8);
  client.showBannerAbsolute(AdmobSize(320, 50), 10, 20);
  client.hideBanner();
  EXPECT_EQ(calls(*sdk),
            "admobShowBanner admobInitBanner admobShowBanner admobShowBanner admobInitBanner "
            "admobShowBannerAbsolute admobHideBanner");
  // Index 0 is the show sent without keys, so the 468x60 set-up is at 1. Index 5 is the absolute
  // show, right after the second set-up at 4.
  EXPECT_EQ(sdk->calls()[1].args, (std::vector<platform::json>{468, 60, "unit-b"}));
  EXPECT_EQ(sdk->calls()[5].args, (std::vector<platform::json>{10.0, 20.0, ""}));
}

// Setting the pair of one kind also gives it to the kinds that have none. The banner setter then
// replaces the borrowed i1 with b1, while the interstitial and more-apps pairs, already filled,
// keep i1.
TEST(AdmobClient, KeysFillEveryKindStillEmpty) {
  AdWorld w;
  Admob& client = Admob::getInstance();
  client.setInterstitialKeys(std::string("i1"), std::string("i2"));
  EXPECT_EQ(client.banner_keys()->first, "i1");
  EXPECT_EQ(client.more_app_keys()->second, "i2");
  client.setBannerKeys(std::string("b1"));
  EXPECT_EQ(client.banner_keys()->first, "b1");
  EXPECT_EQ(client.interstitial_keys()->first, "i1");
  EXPECT_EQ(client.more_app_keys()->first, "i1");
}

TEST(AdmobClient, StatusEventsBecomeEvents) {
  AdWorld w;
  Admob& client = Admob::getInstance();
  std::vector<std::string> heard;
  std::pair<int, int> size{-1, -1};
  for (const char* type : ads::AdEvent::ALL)
    client.addEventListener(type, "test", [&](rt::Event& e) {
      heard.push_back(e.type);
      const auto& data = static_cast<ads::AdEvent&>(e).data;
      // The pointer form of any_cast gives null for another payload type, so size changes when the
      // event carries an AdmobSize and otherwise keeps its last value.
      if (const auto* s = std::any_cast<AdmobSize>(&data)) size = {s->width, s->height};
    });
  // This listener is there to stay silent: the client writes a LOGGING status to the log instead
  // of dispatching it.
  client.addEventListener("LOGGING", "test", [&](rt::Event& e) { heard.push_back(e.type); });
  client.addEventListener("somethingElse", "test", [&](rt::Event& e) { heard.push_back(e.type); });
  auto sdk = w.admobSdk();
  struct Case {
    const char* level;
    std::pair<int, int> size;
  };
  // A level of the form width_height becomes the payload, and the malformed ones give 0x0. Since
  // size survives from one case to the next, 320x50 has to overwrite the 728x90 before it, which
  // proves that a malformed level still arrives with a size.
  for (const Case& c : {Case{"728_90", {728, 90}}, Case{"320x50", {0, 0}}, Case{"_", {0, 0}},
                        Case{"12_ab", {0, 0}}, Case{"", {0, 0}}, Case{"1_2_3", {0, 0}}}) {
    sdk->emit({"onBannerReceive", c.level});
    w.poll();
    EXPECT_EQ(size, c.size) << c.level;  // never an exception
  }
  // The loop has filled heard with onBannerReceive entries.
  heard.clear();
  sdk->emit({"LOGGING", "native line"});
  sdk->emit({"somethingElse", "x"});
  sdk->emit({"onInterstitialLeaveApplication", ""});
  w.poll();
  EXPECT_EQ(heard, (std::vector<std::string>{"somethingElse", "onInterstitialLeaveApplication"}));
  EXPECT_EQ(adtest::logCount("[Admob] native: native line"), 1);
}

TEST(AdmobClient, NothingGoesOutWithoutTheBridgeOrOnADesktop) {
  AdWorld w;
  // This factory replaces the AdMob simulation that the world registered and yields a null
  // context. With no SDK to inspect, the test asks that the client reports no support and that its
  // operations simply return.
  w.bridges.registerContext(Admob::BRIDGE_ID, [] { return std::shared_ptr<platform::SimContext>(); });
  Admob& client = Admob::getInstance();
  EXPECT_FALSE(client.supportDevice());
  client.cacheInterstitial();
  EXPECT_FALSE(client.isInterstitialReady());
}

struct SizeCase {
  platform::DeviceProfile device;
  bool landscape;
  bool small;
  int width, height;
};

// The small flag matters on a landscape phone, where 468x60 becomes 320x50. A portrait phone gets
// 320x50 and the iPad 1024x90 or 769x90 by orientation, whatever the flag says.
TEST(AdmobAdapter, BannerSizeByDeviceKindAndConfiguredOrientation) {
  const platform::DeviceProfile phone = platform::DeviceProfile::forPlatform("android", "en");
  const SizeCase cases[] = {
      {phone, true, false, 468, 60},           {phone, true, true, 320, 50},
      {phone, false, false, 320, 50},          {phone, false, true, 320, 50},
      {adtest::ipad(), true, false, 1024, 90}, {adtest::ipad(), true, true, 1024, 90},
      {adtest::ipad(), false, false, 769, 90}, {adtest::ipad(), false, true, 769, 90},
  };
  for (const SizeCase& c : cases) {
    // The device is fixed when the world installs its services, so each row needs its own world.
    // The flags must be in the record before started() hands it to the manager.
    AdWorld w(c.device);
    w.manifest->is_landscape = c.landscape;
    w.manifest->is_scale_y_small_banner = c.small;
    w.manifest->is_scale_y_large_banner = !c.small;
    w.started().showBannerAd();
    auto sdk = w.admobSdk();
    ASSERT_FALSE(sdk->calls().empty());
    const auto& init = sdk->calls().front();
    ASSERT_EQ(init.function, "admobInitBanner");
    EXPECT_EQ(init.args[0], c.width) << c.device.os << " landscape " << c.landscape << " small " << c.small;
    EXPECT_EQ(init.args[1], c.height) << c.device.os << " landscape " << c.landscape << " small " << c.small;
    EXPECT_EQ(sdk->calls()[1].args[0], 8);  // bottom centre
  }
}

TEST(AdmobAdapter, SizeTableAndSizeValues) {
  AdWorld w;
  ads::AdAdmob admob(w.manifest.get());
  const ads::AdSize least(320, 50);
  for (int slot : {-1, 5}) EXPECT_TRUE(admob.getBannerSize(slot).equals(&least)) << slot;
  ads::AdSize cut(320.7, 50.2);
  EXPECT_EQ(cut.width, 320);
  EXPECT_EQ(cut.height, 50);
  EXPECT_FALSE(cut.equals(nullptr));
  ads::AdSize taller(320, 60);
  EXPECT_FALSE(cut.equals(&taller));
  admob.init();
  EXPECT_EQ(admob.getBannerSize(4).width, 300);
  EXPECT_EQ(admob.getBannerSize(4).height, 250);
  EXPECT_EQ(admob.getBannerSize(1).width, 468);
}

TEST(AdmobAdapter, BannerUnitFallsBackToTheInterstitialUnit) {
  AdWorld w;
  // An empty first id must not leave the banners without a unit: both kinds end up with the second
  // id.
  w.manifest->ad_id1_admob = "";
  w.manifest->ad_id2_admob = "unit-i";
  w.started();
  EXPECT_EQ(Admob::getInstance().banner_keys()->first, "unit-i");
  EXPECT_EQ(Admob::getInstance().interstitial_keys()->first, "unit-i");
}

TEST(SimulatedAdmob, FillShowsThePlaceholderAndTheCloseButtonDismissesIt) {
  AdWorld w;
  ads::AdIosUtil& m = w.started();
  auto sdk = w.admobSdk();
  m.showInterstitialAd();
  // Readiness is not asked before the set-up: the request becomes the first load.
  EXPECT_EQ(calls(*sdk), "admobInitInterstitial admobCacheInterstitial");
  EXPECT_FALSE(sdk->interstitialShowing());
  w.poll();  // the load arrives; AdMob shows its first arrival at once
  EXPECT_TRUE(sdk->interstitialShowing());
  rt::DisplayObject* close = w.stage.findByName("ad_close_btn");
  ASSERT_NE(close, nullptr);
  w.poll();  // present
  EXPECT_EQ(adtest::logCount("[admob]\tonInterstitialPresent"), 1);
  // The click goes straight to the button, with no hit test. It closes the ad at once, but the
  // dismissal is looked for in the log after another poll.
  rt::Event click(rt::EventType::CLICK);
  close->dispatch(click);
  EXPECT_FALSE(sdk->interstitialShowing());
  EXPECT_EQ(w.stage.findByName("ad_interstitial"), nullptr);
  w.poll();
  EXPECT_EQ(adtest::logCount("[admob]\tonInterstitialDismiss  "), 1);
}

TEST(SimulatedAdmob, NoFillReportsFailuresAndShowsNothing) {
  // The second argument turns fill off. Both requests are still made and one poll brings a failure
  // for each, but no placeholder is put on the stage.
  AdWorld w(platform::DeviceProfile::forPlatform("android", "en"), false);
  w.manifest->is_show_banner_on_game_view = true;
  ads::AdIosUtil& m = w.started();
  m.showInterstitialAd();
  m.showBannerAd();
  w.poll();
  EXPECT_EQ(adtest::logCount("[admob]\tonInterstitialFailedReceive"), 1);
  EXPECT_EQ(adtest::logCount("[admob]\tonBannerFailedReceive"), 1);
  EXPECT_EQ(w.stage.findByName("ad_interstitial"), nullptr);
  EXPECT_EQ(w.stage.findByName("ad_banner"), nullptr);
}

TEST(SimulatedAdmob, DelayHoldsTheAnswerForItsPolls) {
  AdWorld w;
  w.manifest->is_show_banner_on_game_view = true;
  ads::AdIosUtil& m = w.started();
  auto sdk = w.admobSdk();
  // A delay of 3 leaves three polls without an answer, and the fourth brings the load. It has to
  // be set before the request it is meant to hold back.
  sdk->setDelay(3);
  m.showInterstitialAd();
  w.poll(3);
  EXPECT_FALSE(sdk->interstitialLoaded());
  w.poll();
  EXPECT_TRUE(sdk->interstitialShowing());
  // The banner stands at the bottom centre of the screen, just under the stage, and goes
  // with a hide, which gives the stage the whole screen again.
  m.showBannerAd();
  EXPECT_TRUE(sdk->bannerShowing());
  // In stage coordinates the banner begins at 640, where the stage ends. Mapped to the screen, its
  // lower edge is at 640 too, because the stage has given up a strip of the screen for it.
  rt::Rect r = w.stage.findByName("ad_banner")->stageBounds();
  EXPECT_NEAR(r.x + r.w / 2, 480, 1e-6);
  EXPECT_NEAR(r.y, 640, 1e-6);
  EXPECT_NEAR(w.stage.stageToScreen().apply({r.x, r.y + r.h}).y, 640, 1e-6);
  m.hiddenBannerAd();
  EXPECT_FALSE(sdk->bannerShowing());
  EXPECT_EQ(w.stage.viewport().h, 640);
}

TEST(SimulatedAdmob, ScriptedReactionReplacesTheBuiltInOne) {
  AdWorld w;
  ads::AdIosUtil& m = w.started();
  auto sdk = w.admobSdk();
  // The world is built with fill, so the built-in reaction would have loaded an ad. The script
  // answers the cache call with a failure event instead, and nothing counts as loaded.
  sdk->on("admobCacheInterstitial", {nullptr, {{"onInterstitialFailedReceive", "scripted"}}, 0});
  m.showInterstitialAd();
  w.poll();
  EXPECT_EQ(adtest::logCount("[admob]\tonInterstitialFailedReceive"), 1);
  EXPECT_FALSE(sdk->interstitialLoaded());
}

}  // namespace
