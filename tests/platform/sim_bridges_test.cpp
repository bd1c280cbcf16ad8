/*
 * Checks the simulated native bridges: an id is registered, create() opens a context for it, and
 * the test scripts or emits through the SimContext what the game's side sees through the
 * BridgeContext. Answers to calls come back at once, while status events wait in a queue until
 * poll() hands them to the listeners.
 */
#include <gtest/gtest.h>

#include "platform/sim_bridges.h"

using platform::json;
using platform::SimBridges;
using platform::SimContext;
using platform::StatusEvent;

namespace {

struct Heard {
  std::vector<std::string> codes;
  // The listener holds a pointer to this Heard, so no event may be delivered once it is gone or
  // has moved.
  std::function<void(const StatusEvent&)> listener() {
    return [this](const StatusEvent& e) { codes.push_back(e.code + ":" + e.level); };
  }
};

class SimBridgesTest : public testing::Test {
protected:
  void SetUp() override {
    bridges.registerContext("com.olv.ane.ad.admob");
    context = bridges.create("com.olv.ane.ad.admob");
    ASSERT_TRUE(context);
    // Both pointers lead to one object: context is the side the game uses, sim the side that
    // scripts it.
    sim = bridges.context("com.olv.ane.ad.admob");
    ASSERT_EQ(sim, context);
    context->onStatus(heard.listener());
  }
  SimBridges bridges;
  std::shared_ptr<platform::BridgeContext> context;
  std::shared_ptr<SimContext> sim;
  Heard heard;
};

TEST_F(SimBridgesTest, AnIdWithoutANativePartGivesNoContext) {
  EXPECT_EQ(bridges.create("com.olv.ane.ad.inmobi"), nullptr);
  EXPECT_EQ(bridges.context("com.olv.ane.ad.inmobi"), nullptr);
}

TEST_F(SimBridgesTest, CallsAreRecordedAndAnsweredFromTheScript) {
  sim->on("admob_isInterstitialReady", {true, {}, 0});
  EXPECT_EQ(context->call("admob_isInterstitialReady"), json(true));
  EXPECT_EQ(context->call("admob_setKeys", {"banner-key", 3, false}), json(nullptr)) << "unscripted: null";
  ASSERT_EQ(sim->calls().size(), 2u);
  EXPECT_EQ(sim->calls()[1].function, "admob_setKeys");
  EXPECT_EQ(sim->calls()[1].args, (std::vector<json>{"banner-key", 3, false}));
}

TEST_F(SimBridgesTest, EventsArriveOnlyFromPollInOrderAfterTheirDelay) {
  sim->on("admob_cacheInterstitial", {nullptr, {{"onInterstitialReceive", "a"}, {"LOGGING", "b"}}, 0});
  context->call("admob_cacheInterstitial");
  // Queued before "next" but delivered after it: a delay of 2 lets two polls go by, while an event
  // without a delay goes out with the first.
  sim->emit({"late", "3"}, 2);
  sim->emit({"next", "c"});
  EXPECT_TRUE(heard.codes.empty()) << "never from inside a call";
  bridges.poll();
  EXPECT_EQ(heard.codes, (std::vector<std::string>{"onInterstitialReceive:a", "LOGGING:b", "next:c"}));
  bridges.poll();
  EXPECT_EQ(heard.codes.size(), 3u);
  bridges.poll();
  EXPECT_EQ(heard.codes.back(), "late:3") << "two polls pass, the third delivers";
}

TEST_F(SimBridgesTest, EventsSetOffByAListenerWaitForTheNextPoll) {
  sim->on("admob_showInterstitial", {nullptr, {{"onInterstitialPresent", ""}}, 0});
  // Added beside the fixture's listener, which goes on recording. The call it makes queues an
  // event in the middle of a poll; delivering that in the same poll would put two codes in the
  // list after the first one.
  context->onStatus([&](const StatusEvent& e) {
    if (e.code == "onInterstitialReceive") context->call("admob_showInterstitial");
  });
  sim->emit({"onInterstitialReceive", ""});
  bridges.poll();
  EXPECT_EQ(heard.codes, (std::vector<std::string>{"onInterstitialReceive:"}));
  bridges.poll();
  EXPECT_EQ(heard.codes.back(), "onInterstitialPresent:");
}

TEST_F(SimBridgesTest, DisposeStopsDelivery) {
  // Already queued when the context is disposed, and still dropped by the poll that follows.
  sim->emit({"queued", ""});
  context->dispose();
  bridges.poll();
  EXPECT_TRUE(heard.codes.empty());
  EXPECT_EQ(context->call("admob_isInterstitialReady"), json(nullptr));
  EXPECT_TRUE(sim->disposed());
}

TEST(SimBridges, AFactoryGivesANativePartItsOwnBehaviour) {
  struct Wifi : SimContext {
    json respond(const std::string& function, const std::vector<json>&) override {
      return function == "isWifi" ? json(true) : json(nullptr);
    }
  };
  SimBridges bridges;
  // The factory runs for each create(), so the two contexts share no state through it.
  bridges.registerContext("network", [] { return std::make_shared<Wifi>(); });
  auto first = bridges.create("network");
  auto second = bridges.create("network");
  ASSERT_TRUE(first && second);
  EXPECT_NE(first, second) << "each create opens a new context";
  EXPECT_EQ(second->call("isWifi"), json(true));
  EXPECT_EQ(bridges.context("network"), second);
  // Drops the last strong reference. The bridges must not keep a context alive themselves, or the
  // lookup would still find this one instead of falling back to the first.
  second.reset();
  EXPECT_EQ(bridges.context("network"), first) << "the last one still alive";
}

}  // namespace
