// The simulated networks on the screen as a phone shows its ads: a banner beside the stage,
// a full-screen ad over everything that the back key closes, one full-screen ad at a time,
// and loads answered after a network's answer time.
#include <gtest/gtest.h>

#include "ad_world.h"
#include "ads/AdEvent.h"
#include "ads/AdPosition.h"
#include "ads/Chartboost.h"
#include "runtime/dialog_layer.h"

namespace {

using adtest::AdWorld;
using ads::sim::SimAdNetwork;

std::shared_ptr<SimAdNetwork> network(AdWorld& w, const char* bridgeId) {
  return std::dynamic_pointer_cast<SimAdNetwork>(w.bridges.create(bridgeId));
}

bool inside(const rt::DisplayObject* o, const rt::DisplayObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

rt::Point centre(const rt::DisplayObject& o) {
  const rt::Rect r = o.stageBounds();
  return {r.x + r.w / 2, r.y + r.h / 2};
}

void tap(rt::Stage& stage, rt::Point p) {
  stage.pointerDown(p);
  stage.pointerUp(p);
}

// AdMob's first interstitial request, shown as soon as it arrives.
void interstitialUp(AdWorld& w) {
  w.ads().showInterstitialAd();
  w.poll(2);
  ASSERT_TRUE(w.admobSdk()->interstitialShowing());
}

TEST(AdsOnScreen, ABannerAtTheTopOrBottomEdgeKeepsItsStripFreeOfTheStage) {
  struct Case {
    int anchor;
    bool top, bottom;  // which strip the banner keeps
  };
  for (const Case& c : {Case{ads::AdPosition::BOTTOM_CENTER, false, true}, Case{ads::AdPosition::TOP_LEFT, true, false},
                        Case{ads::AdPosition::MIDDLE_CENTER, false, false}}) {
    AdWorld w;
    auto sdk = network(w, ads::Admob::BRIDGE_ID);
    sdk->call(ads::AdmobFunNames::initBanner, {468, 60, "unit"});
    sdk->call(ads::AdmobFunNames::showBanner, {c.anchor, ""});
    ASSERT_TRUE(sdk->bannerShowing()) << c.anchor;
    rt::DisplayObject* banner = w.stage.findByName("ad_banner");
    const rt::Rect area = ads::sim::bannerArea(468, 60, c.anchor);
    const rt::Rect v = w.stage.viewport();
    const rt::Rect expected = rt::Stage::viewportFor(c.top ? area.h : 0, c.bottom ? area.h : 0);
    EXPECT_NEAR(v.y, expected.y, 1e-9) << c.anchor;
    EXPECT_NEAR(v.h, expected.h, 1e-9) << c.anchor;
    // The banner keeps its place and size on the screen, wherever the stage stands.
    const rt::Rect r = banner->stageBounds();
    const rt::Point at = w.stage.stageToScreen().apply({r.x, r.y});
    EXPECT_NEAR(at.x, area.x, 1e-9) << c.anchor;
    EXPECT_NEAR(at.y, area.y, 1e-9) << c.anchor;
    if (c.top || c.bottom) {
      // Nothing of the stage lies under it.
      EXPECT_TRUE(r.y >= 640 - 1e-9 || r.y + r.h <= 1e-9) << c.anchor;
    }
    sdk->call(ads::AdmobFunNames::hideBanner, {});
    EXPECT_EQ(w.stage.viewport().h, 640) << c.anchor;
  }
}

// On a phone a full-screen ad is a window over the app: over its dialogs and its banner,
// whichever came first.
TEST(AdsOnScreen, AFullScreenAdStandsOverDialogsAndBanners) {
  AdWorld w;
  w.manifest->is_show_banner_on_game_view = true;
  ads::AdIosUtil& m = w.started();
  rt::DialogLayer dialogs(w.stage);
  int answered = -1;
  dialogs.list("Quit Game", "", {"Yes", "No"}, [&](int i) { answered = i; });
  interstitialUp(w);
  m.showBannerAd();  // made after the interstitial, as when the splash goes
  rt::DisplayObject* banner = w.stage.findByName("ad_banner");
  rt::DisplayObject* ad = w.stage.findByName("ad_interstitial");
  rt::DisplayObject* close = w.stage.findByName("ad_close_btn");
  ASSERT_TRUE(banner && ad && close);
  EXPECT_TRUE(inside(w.stage.hitTest(centre(*banner)), ad));
  rt::DisplayObject* yes = w.stage.findByName("dialog_button1");
  ASSERT_NE(yes, nullptr);
  EXPECT_TRUE(inside(w.stage.hitTest(centre(*yes)), ad));
  tap(w.stage, centre(*close));
  EXPECT_FALSE(w.admobSdk()->interstitialShowing());
  // The dialog waits under it, unanswered, and takes its taps again.
  EXPECT_TRUE(dialogs.isOpen());
  EXPECT_EQ(answered, -1);
  EXPECT_TRUE(w.admobSdk()->bannerShowing());
}

TEST(AdsOnScreen, BackClosesTheFullScreenAdAndReachesNothingUnderIt) {
  AdWorld w;
  w.started();
  std::vector<rt::Key> heard;
  w.stage.addEventListener(rt::EventType::KEY_DOWN, "app", [&](rt::Event& e) { heard.push_back(e.key); });
  interstitialUp(w);
  // Only back belongs to the ad.
  EXPECT_FALSE(w.stage.keyDown(rt::Key::Menu));
  EXPECT_TRUE(w.admobSdk()->interstitialShowing());
  EXPECT_TRUE(w.stage.keyDown(rt::Key::Back));  // taken: the app does not quit
  EXPECT_FALSE(w.admobSdk()->interstitialShowing());
  EXPECT_EQ(heard, std::vector<rt::Key>{rt::Key::Menu});
  w.poll();
  EXPECT_EQ(adtest::logCount("[admob]\tonInterstitialDismiss"), 1);
  // With the ad gone, back is the app's again.
  w.stage.keyDown(rt::Key::Back);
  EXPECT_EQ(heard, (std::vector<rt::Key>{rt::Key::Menu, rt::Key::Back}));
}

// A network asked to show while a full-screen ad of any network is up answers with a failed
// load and keeps its own ad for later.
TEST(AdsOnScreen, ANetworkRefusesToShowOverAnotherFullScreenAd) {
  AdWorld w;
  auto admob = network(w, ads::Admob::BRIDGE_ID);
  auto chartboost = network(w, ads::Chartboost::BRIDGE_ID);
  std::vector<std::string> heard;
  chartboost->onStatus([&](const platform::StatusEvent& e) { heard.push_back(e.code); });
  admob->call(ads::AdmobFunNames::cacheInterstitial, {""});
  chartboost->call(ads::ChartboostFunNames::cacheInterstitial, {""});
  w.poll();
  admob->call(ads::AdmobFunNames::showInterstitial, {""});
  ASSERT_TRUE(admob->interstitialShowing());
  heard.clear();
  chartboost->call(ads::ChartboostFunNames::showInterstitial, {""});
  w.poll();
  EXPECT_FALSE(chartboost->interstitialShowing());
  EXPECT_EQ(heard, std::vector<std::string>{ads::AdEvent::onInterstitialFailedReceive});
  EXPECT_TRUE(chartboost->call(ads::ChartboostFunNames::isInterstitialReady).get<bool>());
  EXPECT_EQ(w.stage.screen().numChildren(), 1u);
  // Once that ad is closed, the kept one shows.
  admob->closeInterstitial();
  chartboost->call(ads::ChartboostFunNames::showInterstitial, {""});
  EXPECT_TRUE(chartboost->interstitialShowing());
}

// The SDK tells its refusal from a failed load by the event's status, not by its words: a
// refusal leaves a load in flight to arrive, a failed load ends it, whatever either says.
TEST(AdsOnScreen, ARefusalIsToldFromAFailedLoadByItsStatus) {
  const std::string refusalText = "Another ad is on screen";
  for (bool refused : {true, false}) {
    SCOPED_TRACE(refused);
    AdWorld w;
    auto admob = network(w, ads::Admob::BRIDGE_ID);
    auto chartboost = network(w, ads::Chartboost::BRIDGE_ID);
    int received = 0;
    chartboost->onStatus([&](const platform::StatusEvent& e) {
      received += e.code == ads::AdEvent::onInterstitialReceive;
      if (e.code == ads::AdEvent::onInterstitialFailedReceive) {
        EXPECT_EQ(e.level, refusalText);  // the readable text stays, for the log
        EXPECT_EQ(e.status == ads::sim::kShowRefused, refused);
      }
    });
    admob->call(ads::AdmobFunNames::cacheInterstitial, {""});
    w.poll();
    admob->call(ads::AdmobFunNames::showInterstitial, {""});
    ASSERT_TRUE(admob->interstitialShowing());
    chartboost->setDelay(3);
    chartboost->call(ads::ChartboostFunNames::cacheInterstitial, {""});  // answered on the fourth poll
    if (refused) chartboost->call(ads::ChartboostFunNames::showInterstitial, {""});
    else chartboost->emit({ads::AdEvent::onInterstitialFailedReceive, refusalText});
    w.poll();
    // A load still in flight is not asked for again; an ended one is.
    chartboost->call(ads::ChartboostFunNames::cacheInterstitial, {""});
    w.poll(8);
    EXPECT_EQ(received, refused ? 1 : 2);
    EXPECT_TRUE(chartboost->interstitialLoaded());
  }
}

TEST(AdsOnScreen, LoadsAreAnsweredAfterTheAnswerTimeOnTheGameClock) {
  for (bool fill : {true, false}) {
    AdWorld w(platform::DeviceProfile::forPlatform("android", "en"), fill);
    auto sdk = network(w, ads::Admob::BRIDGE_ID);
    sdk->setAnswerTime(ads::sim::kAnswerMs);
    std::vector<std::string> heard;
    sdk->onStatus([&](const platform::StatusEvent& e) { heard.push_back(e.code); });
    sdk->call(ads::AdmobFunNames::cacheInterstitial, {""});
    w.poll(3);
    w.player.advance(w.clock, ads::sim::kAnswerMs - 1);
    EXPECT_TRUE(heard.empty()) << fill;
    w.player.advance(w.clock, 1);
    w.poll();
    const char* answer = fill ? ads::AdEvent::onInterstitialReceive : ads::AdEvent::onInterstitialFailedReceive;
    EXPECT_EQ(heard, std::vector<std::string>{answer}) << fill;
    EXPECT_EQ(sdk->interstitialLoaded(), fill);
  }
}

}  // namespace
