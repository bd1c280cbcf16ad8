// The InMobi and Chartboost clients, the InMobi, Chartboost and Baidu adapters, and the China
// defaults, against the simulated SDKs.
#include <gtest/gtest.h>

#include "ad_world.h"
#include "ads/AdChartboost.h"
#include "ads/AdEvent.h"
#include "ads/BaiduAds.h"
#include "ads/Chartboost.h"
#include "ads/Inmobi.h"

namespace {

using adtest::AdWorld;
using adtest::calls;
using ads::Chartboost;
using ads::Inmobi;

// Readiness asked before the set-up leaves no trace in the call list. The test sets interstitial
// keys alone, yet the banner set-up goes out as well, once for two shows of the same size.
TEST(InmobiClient, CallSequencesOfItsOwnNames) {
  AdWorld w;
  Inmobi& client = Inmobi::getInstance();
  auto sdk = w.sdk(Inmobi::BRIDGE_ID);
  ASSERT_TRUE(sdk);
  EXPECT_FALSE(client.isInterstitialReady());
  client.setInterstitialKeys(std::string("prop"), std::string("second"));
  client.showInterstitial();
  client.showBanner(ads::InmobiSize(728, 90), 8);
  client.showBanner(ads::InmobiSize(728, 90), 8);
  client.hideBanner();
  EXPECT_EQ(calls(*sdk),
            "inmobiInitInterstitial inmobiShowInterstitial inmobiInitBanner inmobiShowBanner inmobiShowBanner "
            "inmobiHideBanner");
  // The set-up passes the first key alone; the second one, though set, is not sent.
  EXPECT_EQ(sdk->calls()[0].args, std::vector<platform::json>{"prop"});
  EXPECT_EQ(sdk->calls()[1].args, std::vector<platform::json>{""});
  EXPECT_EQ(adtest::logCount("[Inmobi]"), 0);  // no lines for its operations
}

// With the trace switch off, a forwarded event still leaves its code and level in the log. A
// LOGGING status leaves nothing there, where the AdMob client would write its text.
TEST(InmobiClient, ForwardedEventsAreLoggedWhateverTheTraceSwitch) {
  AdWorld w;
  Inmobi& client = Inmobi::getInstance();
  client.enableTrace = false;
  std::vector<std::string> heard;
  client.addEventListener(ads::AdEvent::onInterstitialReceive, "t", [&](rt::Event& e) { heard.push_back(e.type); });
  auto sdk = w.sdk(Inmobi::BRIDGE_ID);
  sdk->emit({"onInterstitialReceive", "ok"});
  sdk->emit({"LOGGING", "native words"});
  w.poll();
  EXPECT_EQ(heard, std::vector<std::string>{"onInterstitialReceive"});
  EXPECT_EQ(adtest::logCount("code:onInterstitialReceive level:ok"), 1);
  EXPECT_EQ(adtest::logCount("native words"), 0);
}

// The version is taken from the OS text and checked on iOS alone: 5.1.1 is refused, 6.0 is the
// lowest accepted here, and Android 2.3 passes although its number is smaller. A refusal also
// writes one log line.
TEST(ChartboostClient, RefusesIosBelowSix) {
  struct Case {
    const char* platform;
    const char* os;
    bool supported;
  };
  for (const Case& c : {Case{"ios", "iPhone OS 5.1.1 iPhone4,1", false}, Case{"ios", "iPhone OS 6.0 iPad3,4", true},
                        Case{"ios", "iPhone OS 7.1 iPhone6,1", true}, Case{"android", "Android 2.3", true}}) {
    platform::DeviceProfile d = platform::DeviceProfile::forPlatform(c.platform, "en");
    d.os = c.os;
    AdWorld w(d);
    EXPECT_EQ(Chartboost::getInstance().supportDevice(), c.supported) << c.os;
    EXPECT_EQ(adtest::logCount("chartboost crash on ios low than ios 6,so return false"), c.supported ? 0 : 1) << c.os;
  }
}

// The more-apps page has no set-up of its own. Showing it first sends initInterstitial with the
// interstitial pair, app and sig, not with more1 and more2, and the interstitial load that follows
// needs no second set-up.
TEST(ChartboostClient, OneSetUpForInterstitialsAndTheMoreAppsPage) {
  AdWorld w;
  Chartboost& client = Chartboost::getInstance();
  auto sdk = w.sdk(Chartboost::BRIDGE_ID);
  EXPECT_FALSE(client.isMoreAppReady());
  EXPECT_FALSE(client.isInterstitialReady());
  client.setInterstitialKeys(std::string("app"), std::string("sig"));
  client.setMoreAppKeys(std::string("more1"), std::string("more2"));
  client.showMoreApp();
  client.cacheInterstitial();
  EXPECT_EQ(calls(*sdk), "initInterstitial showMoreApp cacheInterstitial");
  EXPECT_EQ(sdk->calls()[0].args, (std::vector<platform::json>{"app", "sig"}));
  std::string data;
  client.addEventListener("onBannerReceive", "t", [&](rt::Event& e) {
    // This form of any_cast throws if the payload is not a string, so the test also fixes the
    // payload's type. The AdMob client turns the same kind of level into a size.
    data = std::any_cast<std::string>(static_cast<ads::AdEvent&>(e).data);
  });
  sdk->emit({"onBannerReceive", "320_50"});
  w.poll();
  EXPECT_EQ(data, "320_50");  // no payload is parsed
}

TEST(NetworkAdapters, PadBannersAndKeysPerNetwork) {
  AdWorld w(adtest::ipad());
  auto& m = *w.manifest;
  // InMobi gets the whole banner ration and AdMob's banners are switched off below, so the banner
  // request has to reach InMobi.
  m.ad_enable_banner_inmobi = true, m.ad_banner_ration_inmobi = 100;
  m.ad_enable_interstitial_inmobi = true;
  m.ad_id1_inmobi = "", m.ad_id2_inmobi = "second";
  m.ad_enable_banner_admob = false;
  m.is_landscape = false;
  // Any draw of the random source gives 0, so the choice of network is the same on each run.
  w.random.value = 0;
  w.started().showBannerAd();
  auto sdk = w.sdk(Inmobi::BRIDGE_ID);
  ASSERT_FALSE(sdk->calls().empty());
  // The iPad gets 728x90 from InMobi. Its empty first id goes out as it is, whereas the AdMob
  // adapter would put the second id in its place.
  EXPECT_EQ(sdk->calls().front().args, (std::vector<platform::json>{728, 90, ""}));  // no fallback to id 2
  EXPECT_EQ(Inmobi::getInstance().interstitial_keys()->second, "second");
}

TEST(NetworkAdapters, ChartboostTakesThePairOfTheTargetStore) {
  for (const char* store : {"google", "amazon"}) {
    AdWorld w;
    // The world's constructor resets LibConsts, so the store is set after it, and before
    // started(), which gives the client its keys.
    lib::LibConsts::targetAppStore = store;
    w.manifest->ad_id1_chartboost = "id", w.manifest->ad_id2_chartboost = "sig";
    w.manifest->ad_id1_amazon_chartboost = "amazon-id", w.manifest->ad_id2_amazon_chartboost = "amazon-sig";
    w.started();
    const bool amazon = std::string(store) == "amazon";
    // One check reads the first key of the interstitial pair and the other the second key of the
    // more-apps pair, so together they show that both kinds follow the store.
    EXPECT_EQ(Chartboost::getInstance().interstitial_keys()->first, amazon ? "amazon-id" : "id") << store;
    EXPECT_EQ(Chartboost::getInstance().more_app_keys()->second, amazon ? "amazon-sig" : "sig") << store;
  }
}

TEST(NetworkAdapters, ChartboostMoreAppsPageShowsAndCloses) {
  AdWorld w;
  w.started();
  // The manager hands out the general adapter type; the more-apps calls need the Chartboost one.
  auto* cb = dynamic_cast<ads::AdChartboost*>(w.ads().getAdPlatformByName("chartboost"));
  ASSERT_NE(cb, nullptr);
  EXPECT_FALSE(cb->isMoreAppReady());
  // One poll answers the load, and readiness turns true with it. The page then shows within the
  // call, with no further poll.
  cb->cacheMoreApps();
  w.poll();
  EXPECT_TRUE(cb->isMoreAppReady());
  cb->showMoreApps();
  auto sdk = w.sdk(Chartboost::BRIDGE_ID);
  EXPECT_TRUE(sdk->moreAppsShowing());
  EXPECT_EQ(adtest::logCount("[chartboost]\tshowMoreAppPage"), 1);
}

TEST(ChinaDefaults, BaiduCarriesEveryAdAndShowsTheStartUpRequestOnArrival) {
  // The China record is assigned into the existing manifest object, not swapped for a new one, so
  // LibConsts, which shares that object, sees the same values. This has to come before started().
  AdWorld w(platform::DeviceProfile::forPlatform("android", "zh-CN"));
  *w.manifest = lib::AdManifest_china();
  ads::AdIosUtil& m = w.started();
  ASSERT_EQ(m.adInterstitialList().size(), 1u);
  EXPECT_EQ(m.adInterstitialList().front()->name(), "baidu");
  EXPECT_EQ(m.curRation(), 4);
  ASSERT_EQ(m.adBannerList().size(), 1u);
  EXPECT_EQ(m.adBannerList().front()->name(), "baidu");
  auto sdk = w.sdk(ads::BaiduAds::BRIDGE_ID);
  m.showGameStartInterstitial();
  // The request reached Baidu's cap of 1: it left the rotation, and still shows on arrival.
  EXPECT_TRUE(m.adInterstitialList().empty());
  EXPECT_FALSE(sdk->interstitialShowing());
  w.poll();
  EXPECT_TRUE(sdk->interstitialShowing());
  EXPECT_EQ(adtest::logCount("[baidu]\tshowInterstitial_wrap_native"), 0);  // straight through the package
  m.showBannerAd(true);
  EXPECT_TRUE(sdk->bannerShowing());
  // Readiness is asked of the package before the request and again by the load.
  EXPECT_EQ(calls(*sdk), "setIds isInterstitialReady isInterstitialReady loadInterstitial showInterstitial showBanner");
  // Baidu takes its banner position as a word, where AdMob and InMobi are given a number such as
  // 8.
  EXPECT_EQ(sdk->calls().back().args[2], "bottom_center");
}

}  // namespace
