/*
 * Covers the small helpers of the library: log lines, delayed calls, the manifest event, the
 * configuration address, language tests and property listing. The tests look at results through
 * the state LibWorld sets up, such as the log record, the player's timers and the installed
 * services. Delays run on a virtual clock that the test moves with world.wait, so nothing waits in
 * real time. The world has to exist before the helpers are called, since building it resets the
 * static settings and clears the log.
 */
#include <gtest/gtest.h>

#include "lib/AdManifest.h"
#include "lib/Delay.h"
#include "lib/Dispatcher.h"
#include "lib/LibConsts.h"
#include "lib/LocationUtil.h"
#include "lib/Log.h"
#include "lib/OlvEvent.h"
#include "lib/ReflectUtil.h"
#include "lib_world.h"

using lib::json;
using libtest::LibWorld;

namespace {

// The Log methods end their line with a blank, while lib::trace adds neither prefix nor closing
// blank. An empty Text is written as null.
TEST(Log, LinesCarryPrefixTabAndABlankAfterEachValue) {
  LibWorld world;
  lib::Log::traced("setProperty", "Marlwick_kqv_so", "isRated", true);
  lib::Log::error("updateAdManifest", 7, 2.5, lib::Text{});
  lib::trace("gotoMarket", "https://x", false);
  const auto& lines = platform::logRecord();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Traced Log:\tsetProperty Marlwick_kqv_so isRated true ");
  EXPECT_EQ(lines[1], "Error Log:\tupdateAdManifest 7 2.5 null ");
  EXPECT_EQ(lines[2], "gotoMarket https://x false");
}

TEST(Delay, CallsOnceAfterTheDelayInSchedulingOrder) {
  LibWorld world;
  std::vector<std::string> calls;
  lib::Delay::doIt(500, [&] { calls.push_back("first"); });
  // This form hands its extra values to the callback as json, so {1, 2} is recorded as "args
  // [1,2]".
  lib::Delay::doIt(500, [&](const std::vector<json>& args) { calls.push_back("args " + json(args).dump()); },
                   {1, 2});
  // A negative delay counts as already due: it has run by the end of wait(0), ahead of the two
  // calls scheduled before it.
  lib::Delay::doIt(-20, [&] { calls.push_back("negative"); });
  world.wait(0);
  EXPECT_EQ(calls, std::vector<std::string>{"negative"});
  // At 499 ms neither of the 500 ms calls may run. One more millisecond releases both, in the
  // order they were scheduled.
  world.wait(499);
  EXPECT_EQ(calls.size(), 1u);
  world.wait(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"negative", "first", "args [1,2]"}));
  // The long wait would expose a repeating timer: the count stays at 3 and the player holds no
  // timer any more.
  world.wait(5000);
  EXPECT_EQ(calls.size(), 3u);
  EXPECT_EQ(world.player.timers().size(), 0u);
}

TEST(Delay, WithoutAPlayerTheCallIsDroppedAndLogged) {
  LibWorld world;
  lib::services().player = nullptr;
  lib::Delay::doIt(10, [] { FAIL(); });
  EXPECT_EQ(libtest::logCount("Error Log:\tDelay.doIt"), 1);
}

TEST(LibConsts, ManifestLoadedSetterDispatchesEveryTime) {
  LibWorld world;
  std::vector<json> seen;
  auto& bus = lib::Dispatcher::eventDispatcher();
  // The listener refers to the local vector, while the bus is reached through a static call, so it
  // is removed again before the vector goes away.
  bus.addEventListener(lib::OlvEvent::LOAD_MANIFEST_AD_OK, "test", [&](rt::Event& e) {
    seen.push_back(static_cast<lib::OlvEvent&>(e).params);
  });
  EXPECT_FALSE(lib::LibConsts::isLoadMinifestOk());
  lib::LibConsts::setIsLoadMinifestOk(true);
  EXPECT_TRUE(lib::LibConsts::isLoadMinifestOk());
  // Setting the same value again must still dispatch, hence two entries of true in the list.
  lib::LibConsts::setIsLoadMinifestOk(true);
  lib::LibConsts::setIsLoadMinifestOk(false);
  bus.removeEventListener(lib::OlvEvent::LOAD_MANIFEST_AD_OK, "test");
  EXPECT_EQ(seen, (std::vector<json>{true, true, false}));
  EXPECT_FALSE(lib::LibConsts::isLoadMinifestOk());
}

TEST(LibConsts, ConfigServerBaseIsOverriddenByTheRunnerOption) {
  LibWorld world;
  EXPECT_EQ(lib::LibConsts::configServerBase(), "https://config.example.invalid/");
  // The option is given without a closing slash and the getter supplies it, so paths can be
  // appended directly. The record below is created after the change, and its manifest_url starts
  // with the new base.
  lib::services().configBase = "http://127.0.0.1:8080";
  EXPECT_EQ(lib::LibConsts::configServerBase(), "http://127.0.0.1:8080/");
  EXPECT_EQ(lib::AdManifest().manifest_url, "http://127.0.0.1:8080/public/project/");
}

TEST(LocationUtil, OnlyTheExactCodeCounts) {
  struct Case {
    const char* code;
    bool china, taiwan, russian;
  };
  const Case cases[] = {
      {"zh-CN", true, false, false}, {"zh-TW", false, true, false}, {"ru", false, false, true},
      {"zh", false, false, false},   {"zh-cn", false, false, false}, {"en", false, false, false},
  };
  for (const Case& c : cases) {
    LibWorld world(c.code);
    EXPECT_EQ(lib::LocationUtil::language(), c.code);
    EXPECT_EQ(lib::LocationUtil::isLocatedInChina(), c.china) << c.code;
    EXPECT_EQ(lib::LocationUtil::isLocatedInTaiwan(), c.taiwan) << c.code;
    EXPECT_EQ(lib::LocationUtil::isLocatedInRussian(), c.russian) << c.code;
  }
}

TEST(ReflectUtil, ListsEveryFieldOfARecordFromOneDescription) {
  LibWorld world;
  lib::AdManifest record;
  record.walkthrough = "https://walk.example.invalid/";
  // An unset field stays in the list as null instead of being left out, so the size does not
  // depend on the values. The expected 105 has to follow when a listed property is added or
  // removed.
  record.promotion_app = std::nullopt;
  json list = lib::ReflectUtil::getPropertyList(record);
  EXPECT_EQ(list.size(), 105u);
  EXPECT_EQ(list["walkthrough"], "https://walk.example.invalid/");
  EXPECT_TRUE(list["promotion_app"].is_null());
  EXPECT_EQ(list["interstitial_frequency"], 5);
  EXPECT_EQ(lib::ReflectUtil::getPropertyList(record, true).size(), 105u);
  // Described once per class: every record shares the one description.
  EXPECT_EQ(&record.describeType(), &lib::AdManifest_china().describeType());
}

}  // namespace
