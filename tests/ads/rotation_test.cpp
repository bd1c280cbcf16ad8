// The interstitial rotation of the main manager over networks whose clients the tests play:
// each row is a configuration and a sequence of requests and status events, and gives the
// native calls made and where the rotation pointer and the interstitial list end.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "ad_world.h"
#include "ads/AdEvent.h"
#include "ads/AdNetworkAdapter.h"

namespace {

using adtest::AdWorld;

// The client holds the state of one interstitial: a recv step sets ready and a show clears it. It
// is also the dispatcher on which the tests raise status events.
struct FakeClient : rt::EventDispatcher {
  bool ready = false;
};

// A network whose client only records its calls and holds one loaded interstitial.
class TestNetwork : public ads::AdNetworkAdapter {
public:
  TestNetwork(const std::string& tag, lib::AdManifest& m, FakeClient& client, std::vector<std::string>& calls)
      : AdNetworkAdapter(tag, &m), client_(client), calls_(calls) {
    // Ties the adapter to the client's events, so the client has to live at least as long as the
    // adapter.
    setAdInstance(&client);
  }

protected:
  // The base class wants a reference to a size table, so an empty member stands behind it.
  const std::vector<ads::AdSize>& banners() const override { return none_; }
  bool nativeInterstitialReady() override { return client_.ready; }
  void nativeShowInterstitial() override {
    calls_.push_back(name() + ".show");
    // Showing uses up the loaded ad, so a later request finds nothing ready until another recv
    // step.
    client_.ready = false;
  }
  // Loading is recorded and goes no further. An arrival or a failure comes when the row plays one,
  // which puts the order of events in the test's hands.
  void nativeCacheInterstitial() override { calls_.push_back(name() + ".cache"); }

private:
  FakeClient& client_;
  std::vector<std::string>& calls_;
  std::vector<ads::AdSize> none_;
};

struct Rotation {
  // The clients outlive the world, whose end drops the adapters that listen to them.
  std::map<std::string, FakeClient> clients;
  // Declared before the world for the same reason as the clients: members are destroyed in reverse
  // order, and the adapters hold a reference to this vector.
  std::vector<std::string> calls;
  AdWorld world;

  // Keys missing from the text keep their default values. The record and the adapter maker must
  // both be in place before started(), because that is where the adapters are made.
  explicit Rotation(const std::string& config) {
    world.manifest->apply(lib::json::parse(config));
    world.ads().setAdapterMaker([this](const std::string& tag, lib::AdManifest& m) -> std::unique_ptr<ads::AdBase> {
      // Any other tag gets no adapter, so the rotation is made up of these four networks at most.
      if (tag != "admob" && tag != "chartboost" && tag != "inmobi" && tag != "baidu") return nullptr;
      // The indexing creates the client on first use. References into a std::map survive later
      // insertions, so an adapter's client stays put when the next network is made.
      return std::make_unique<TestNetwork>(tag, m, clients[tag], calls);
    });
    world.started();
  }

  // Steps: req, start, menu, cacheall, recv:/fail:/present:/dismiss: with a network tag, and
  // update: with configuration keys that the adapters then read again.
  void play(const std::string& steps) {
    // Steps are split at white space, so the JSON of an update step must be written without
    // blanks.
    std::istringstream in(steps);
    for (std::string step; in >> step;) {
      ads::AdIosUtil& m = world.ads();
      if (step == "req") m.showInterstitialAd();
      else if (step == "start") m.showGameStartInterstitial();
      else if (step == "menu") m.showInterstitialByAdTypeAndFailTimes(1);
      else if (step == "cacheall") m.cacheAllInterstitial();
      else if (step.starts_with("update:")) {
        world.manifest->apply(lib::json::parse(step.substr(7)));
        // Changing the record is not enough: the adapters take up the new caps when the manager
        // tells them to read it again.
        m.updateManifest();
      } else event(step.substr(0, step.find(':')), step.substr(step.find(':') + 1));
    }
  }
  void event(const std::string& what, const std::string& tag) {
    static const std::map<std::string, const char*> kTypes = {{"recv", ads::AdEvent::onInterstitialReceive},
                                                              {"fail", ads::AdEvent::onInterstitialFailedReceive},
                                                              {"present", ads::AdEvent::onInterstitialPresent},
                                                              {"dismiss", ads::AdEvent::onInterstitialDismiss}};
    // A tag without a client throws here, and an unknown event word throws in the lookup below, so
    // a mistyped row fails instead of passing unnoticed.
    FakeClient& client = clients.at(tag);
    // Set before the event goes out, because a listener may show the ad during the dispatch, as
    // AdMob does with its first arrival under the defaults.
    if (what == "recv") client.ready = true;
    ads::AdEvent e(kTypes.at(what), std::string());
    client.dispatchEvent(e);
  }
  std::string callText() const {
    std::string out;
    for (const auto& c : calls) out += (out.empty() ? "" : " ") + c;
    return out;
  }
  // The names come in the list's own order, which follows the rations: AdMob with 2147483647
  // stands behind Chartboost with 2.
  std::string listText() {
    std::string out;
    for (const ads::AdBase* a : world.ads().adInterstitialList()) out += (out.empty() ? "" : ",") + a->name();
    return out;
  }
};

// In the first row, the request loads AdMob, its arrival shows it, and its present event passes
// the turn and loads Chartboost. The next request loads Chartboost again, since nothing has
// arrived, and the one after the arrival shows it. Its present event loads AdMob, whose second
// request reaches the cap of 2 and removes it, so the last request goes to Chartboost.
TEST(Rotation, TableOfConfigurationsAndEvents) {
  struct Row {
    const char* what;
    const char* config;
    const char* steps;
    const char* calls;
    // The pointer may end on a number that no listed network has: one row ends at 4 while
    // Chartboost, the one left, has ration 5.
    int ration;
    const char* list;
  };
  // A failure passes the turn and loads the next network. In the row of five failures, four of
  // them alternate Chartboost and AdMob and the fifth removes AdMob without a load. In the row
  // with an arrival, AdMob stays ready afterwards, so the last four failures add just two
  // Chartboost loads.
  const Row rows[] = {
      {"defaults: AdMob shows its first arrival, the turn passes on present, AdMob leaves at its cap of 2", "{}",
       "req recv:admob present:admob req recv:chartboost req present:chartboost req req",
       "admob.cache admob.show chartboost.cache chartboost.cache chartboost.show admob.cache admob.cache "
       "chartboost.cache",
       1, "chartboost"},
      {"defaults: the start-up request and the menu's request by name", "{}", "start menu recv:admob",
       "admob.cache chartboost.cache admob.show", 1, "admob,chartboost"},
      {"a gap in the rations leaves the pointer on no network; the fallback serves the request",
       R"({"ad_interstitial_ration_chartboost": 5, "ad_interstitial_times_admob": 9,
           "ad_show_interstitial_at_game_start_admob": false})",
       "req recv:admob req present:admob req recv:chartboost present:chartboost req",
       "admob.cache admob.show admob.cache chartboost.show", 5, "admob,chartboost"},
      {"equal rations: the first in the record's order, the second once the first has left",
       R"({"ad_interstitial_ration_chartboost": 1, "ad_interstitial_times_admob": 1,
           "ad_show_interstitial_at_game_start_admob": false})",
       "req req req", "admob.cache chartboost.cache chartboost.cache", 1, "chartboost"},
      {"a cap of 0 keeps the network out of the rotation", R"({"ad_interstitial_times_admob": 0})", "req start",
       "chartboost.cache", 2, "chartboost"},
      {"five failures without an arrival switch AdMob off",
       R"({"ad_show_interstitial_at_game_start_admob": false})",
       "req fail:admob fail:admob fail:admob fail:admob fail:admob",
       "admob.cache chartboost.cache admob.cache chartboost.cache admob.cache", 1, "chartboost"},
      {"an arrival starts the failure count again", R"({"ad_show_interstitial_at_game_start_admob": false})",
       "req fail:admob fail:admob fail:admob fail:admob recv:admob fail:admob fail:admob fail:admob fail:admob",
       "admob.cache chartboost.cache admob.cache chartboost.cache admob.cache chartboost.cache chartboost.cache", 1,
       "admob,chartboost"},
      {"the only one left keeps its turn and loads nothing on failure",
       R"({"ad_enable_interstitial_chartboost": false, "ad_show_interstitial_at_game_start_admob": false,
           "ad_interstitial_times_admob": 9})",
       "req fail:admob fail:admob req", "admob.cache admob.cache", 1, "admob"},
      {"a network found capped in the fallback search leaves it, and the search goes on with the next",
       R"({"ad_interstitial_ration_chartboost": 5, "ad_interstitial_times_admob": 9,
           "ad_show_interstitial_at_game_start_admob": false})",
       R"(req recv:admob req present:admob update:{"ad_interstitial_times_admob":2} req)",
       "admob.cache admob.show chartboost.cache", 4, "chartboost"},
      {"loading every network survives one of them leaving the list",
       R"({"ad_interstitial_times_admob": 9})", R"(update:{"ad_interstitial_times_admob":0} cacheall)",
       "chartboost.cache", 1, "chartboost"},
      {"a step from the largest ration a configuration can give wraps to the first network",
       R"({"ad_interstitial_ration_admob": 2147483647})", "start recv:admob present:admob",
       "admob.cache admob.show chartboost.cache", 2, "chartboost,admob"},
      {"a dismissal loads the same network's next one",
       R"({"ad_show_interstitial_at_game_start_admob": false, "ad_interstitial_times_admob": 9})",
       "req recv:admob req dismiss:admob", "admob.cache admob.show admob.cache", 1, "admob,chartboost"},
  };
  for (const Row& row : rows) {
    // The managers and the log are shared by the whole process, so each row builds its own world,
    // and its end resets the managers before the next row starts.
    Rotation r(row.config);
    r.play(row.steps);
    EXPECT_EQ(r.callText(), row.calls) << row.what;
    EXPECT_EQ(r.world.ads().curRation(), row.ration) << row.what;
    EXPECT_EQ(r.listText(), row.list) << row.what;
  }
}

TEST(Rotation, CappedNetworkLeavesTheRotationButKeepsItsBanners) {
  Rotation r(R"({"ad_show_interstitial_at_game_start_admob": false})");
  ads::AdIosUtil& m = r.world.ads();
  ASSERT_EQ(m.adBannerList().size(), 1u);
  // Nothing was presented, so the pointer stays on AdMob: its second request is its last.
  r.play("req req");
  EXPECT_EQ(r.listText(), "chartboost");
  EXPECT_EQ(m.adBannerList().front()->name(), "admob");
  EXPECT_EQ(adtest::logCount("[admob]\t全屏广告展示次数超过 2 次最大展示次数,将不再显示"), 1);
  EXPECT_EQ(adtest::logCount("Remove InterstitialAdPlatform admob"), 1);
  // A second drop request of the same network changes nothing.
  EXPECT_FALSE(m.disposeInterstitialAdPlatform(m.adBannerList().front()));
}

TEST(Rotation, EmptyInterstitialListOnlyLogs) {
  Rotation r(R"({"ad_enable_interstitial_admob": false, "ad_enable_interstitial_chartboost": false})");
  r.play("req req");
  EXPECT_EQ(r.callText(), "");
  // Each of the two requests writes the line once, and no client is called.
  EXPECT_EQ(adtest::logCount("[Ios AdManager]\t所有全屏广告名额已经用完!"), 2);
  // A step must also work with no network to step to.
  r.world.ads().increaseRation();
  EXPECT_EQ(r.world.ads().curRation(), 0);  // -1 and one step
}

// Before init the requests do nothing and the queries answer false, null or 0, even for a null
// adapter. After a start with ads disabled, a request is still not counted.
TEST(Rotation, NothingBeforeInitOrWhileDisabled) {
  AdWorld w;
  ads::AdIosUtil& m = w.ads();
  m.showInterstitialAd();
  m.showBannerAd(true);
  EXPECT_FALSE(m.showInterstitialAdByWinTimes(5));
  EXPECT_FALSE(m.showInterstitialByAdTypeAndFailTimes(1));
  EXPECT_EQ(m.getAdPlatformByName("admob"), nullptr);
  EXPECT_FALSE(m.onlyThisOneLeft(nullptr));
  EXPECT_EQ(m.numInterstitials(), 0);
  w.manifest->ad_enable_all = false;
  w.started();
  m.showInterstitialAd();
  EXPECT_EQ(m.numInterstitials(), 0);
  // Starting the manager does not make the start-up request by itself; the line appears once the
  // test asks for it.
  EXPECT_EQ(adtest::logCount("showGameStartInterstitial"), 0);
  m.showGameStartInterstitial();
  EXPECT_EQ(adtest::logCount("showGameStartInterstitial"), 1);  // written also when disabled
}

}  // namespace
