/*
 * Checks how saved counters and flags get their defaults, are read back, are written through and
 * survive a store that fails. The tests of MyStatistics build one and call initialize() before
 * they read or set anything. Results are judged from two sides: the values left in the store and
 * the lines in the platform log record, which is why several tests clear that record just before
 * the step they count. The last test works one level lower and calls SharedObjectUtil directly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "lib/LibConsts.h"
#include "lib/MyStatistics.h"
#include "lib/SharedObjectUtil.h"
#include "lib_world.h"
#include "platform/file_storage.h"

using lib::json;
using lib::LibConsts;
using lib::MyStatistics;
using lib::SharedObjectUtil;
using libtest::LibWorld;

namespace {

// The expected log lines below spell this name out, so a change here has to be repeated in those
// strings.
constexpr const char* kStore = "Marlwick_kqv_so";

// What a first start must leave behind. The whole store is compared with this object, so a default
// that is added, dropped or changed in the library has to be changed here too.
const json kDefaults = {{"hands", 1},
                        {"isRated", false},
                        {"isAlreadyClickRatePromt", false},
                        {"isAlreadyTrySequel", false},
                        {"isGetRewardByRate", false},
                        {"levels", 0},
                        {"game_cur_level", 0},
                        {"game_cur_hints", -999}};

struct StatisticsTest : ::testing::Test {
  LibWorld world;
  // The store name is a global that outlives a test, and one test below clears it, so it is set
  // again before each test body.
  StatisticsTest() { LibConsts::SHARED_OBJECT_NAME = kStore; }
};

TEST_F(StatisticsTest, FirstStartWritesEveryDefaultOnceInOrder) {
  MyStatistics stats;
  stats.initialize();
  EXPECT_EQ(world.storage.all(kStore), kDefaults);
  const auto& lines = platform::logRecord();
  // The count is exact: the record must be empty when initialize() starts, and each of the eight
  // defaults logs one line.
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "Traced Log:\tsetProperty Marlwick_kqv_so hands 1 ");
  EXPECT_EQ(lines[7], "Traced Log:\tsetProperty Marlwick_kqv_so game_cur_hints -999 ");
  EXPECT_EQ(stats.hints(), -999);
  EXPECT_EQ(stats.hands(), 1);

  // A later start finds every key and writes nothing.
  platform::clearLogRecord();
  MyStatistics again;
  again.initialize();
  EXPECT_EQ(platform::logRecord().size(), 0u);
}

TEST_F(StatisticsTest, ReadsBackAPreparedStoreAndWritesOnlyWhatIsMissing) {
  world.storage.set(kStore, "isRated", true);
  // Stored text is converted: "3" reads back as the number 3.
  world.storage.set(kStore, "hands", "3");
  // The fraction is dropped, not rounded: 2.9 reads back as 2.
  world.storage.set(kStore, "game_cur_hints", 2.9);
  world.storage.set(kStore, "isAlreadyTrySequel", "false");  // a non-empty text is true
  // A stored null counts as present. It reads as 0 and is not replaced by the default.
  world.storage.set(kStore, "game_cur_level", nullptr);
  platform::clearLogRecord();
  MyStatistics stats;
  stats.initialize();
  EXPECT_TRUE(stats.isRated());
  EXPECT_EQ(stats.hands(), 3);
  EXPECT_EQ(stats.hints(), 2);
  EXPECT_TRUE(stats.isAlreadyTrySequel());
  EXPECT_EQ(stats.curLevel(), 0);
  EXPECT_EQ(stats.levels(), 0);
  EXPECT_EQ(world.storage.get(kStore, "levels"), json(0));
  // Five of the eight keys were prepared, the null one included, so three writes remain. A null
  // taken for a missing key would make it four.
  EXPECT_EQ(libtest::logCount("setProperty"), 3);  // isAlreadyClickRatePromt, isGetRewardByRate, levels
}

TEST_F(StatisticsTest, EverySetWritesThroughAtOnce) {
  MyStatistics stats;
  stats.initialize();
  platform::clearLogRecord();
  stats.setIsRated(true);
  EXPECT_EQ(world.storage.get(kStore, "isRated"), json(true));
  // Setting the value it already has still writes, so the log holds two lines, not one.
  stats.setIsRated(true);
  EXPECT_EQ(libtest::logCount("setProperty Marlwick_kqv_so isRated true"), 2);

  struct Case {
    std::function<void()> set;
    const char* key;
    json value;
  };
  // Each value differs from its default, so a setter that writes nothing or uses another key
  // leaves the old value in place and fails the comparison.
  const Case cases[] = {
      {[&] { stats.setHands(4); }, "hands", 4},
      {[&] { stats.setIsAlreadyClickRatePromt(true); }, "isAlreadyClickRatePromt", true},
      {[&] { stats.setIsAlreadyTrySequel(true); }, "isAlreadyTrySequel", true},
      {[&] { stats.setIsGetRewardByRate(true); }, "isGetRewardByRate", true},
      {[&] { stats.setLevels(12); }, "levels", 12},
      {[&] { stats.setCurLevel(7); }, "game_cur_level", 7},
      {[&] { stats.setHints(3); }, "game_cur_hints", 3},
  };
  for (const Case& c : cases) {
    c.set();
    EXPECT_EQ(world.storage.get(kStore, c.key), c.value) << c.key;
  }
  // The setProperty line has the store name between its verb and the key, so it does not contain
  // this text. The setter has to log a line of its own.
  EXPECT_EQ(libtest::logCount("set levels 12"), 1);
}

TEST_F(StatisticsTest, AFailedWriteIsLoggedAndTheRunGoesOnWithTheNewValue) {
  MyStatistics stats;
  stats.initialize();
  // Writes start to fail only after initialize() has stored the defaults, so the restart below has
  // a saved levels of 0 to go back to.
  world.storage.failWrites(true);
  platform::clearLogRecord();
  stats.setLevels(5);
  EXPECT_EQ(stats.levels(), 5);
  EXPECT_EQ(libtest::logCount("Error Log:\tsetProperty Marlwick_kqv_so levels could not be flushed"), 1);
  world.storage.restart();
  EXPECT_EQ(world.storage.get(kStore, "levels"), json(0)) << "no save succeeded before the next start";
}

TEST_F(StatisticsTest, AnUnreadableStoreReadsAsEmptyAndStartUpGoesOn) {
  auto dir = std::filesystem::temp_directory_path() /
             ("esc_lib_stats_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
              std::to_string(reinterpret_cast<std::uintptr_t>(this)));
  std::filesystem::create_directories(dir);
  platform::FileStorage files(dir.string());
  { std::ofstream(files.pathOf(kStore)) << "{\"isRated\": tr"; }  // cut off mid-write by an old version
  lib::services().storage = &files;
  MyStatistics stats;
  stats.initialize();
  EXPECT_FALSE(stats.isRated());
  EXPECT_EQ(stats.hints(), -999);
  // The defaults replace the cut-off text, and the store reads as complete again.
  EXPECT_EQ(files.all(kStore), kDefaults);
  // Put back before files is destroyed at the end of the test, or the services would keep a
  // pointer to a dead object. The checks above are EXPECT, which carry on after a failure, so this
  // line is still reached.
  lib::services().storage = &world.storage;
  std::filesystem::remove_all(dir);
}

TEST_F(StatisticsTest, StoreOperationsNeedANamedStore) {
  LibConsts::SHARED_OBJECT_NAME.clear();
  MyStatistics stats;
  stats.initialize();
  // The default still reaches the object although nothing could be stored.
  EXPECT_EQ(stats.hands(), 1);
  EXPECT_EQ(libtest::logCount("store without a name"), 9);  // the read and eight writes
  EXPECT_FALSE(SharedObjectUtil::setProperty("", "k", 1));
}

TEST_F(StatisticsTest, TextValuesAreLoggedByLengthOnly) {
  SharedObjectUtil::setProperty(kStore, "game_ad_manifest", R"({"ad_id1_admob":"secret"})");
  EXPECT_EQ(libtest::logCount("secret"), 0);
  // The 25 bytes are the whole text with its braces and quotes, not just the value inside it.
  EXPECT_EQ(libtest::logCount("setProperty Marlwick_kqv_so game_ad_manifest (text of 25 bytes)"), 1);
  EXPECT_EQ(SharedObjectUtil::getProperty(kStore, "game_ad_manifest"), json(R"({"ad_id1_admob":"secret"})"));
  EXPECT_TRUE(SharedObjectUtil::removeProperty(kStore, "game_ad_manifest"));
  EXPECT_FALSE(SharedObjectUtil::getProperty(kStore, "game_ad_manifest").has_value());
  SharedObjectUtil::setProperty(kStore, "a", 1);
  EXPECT_TRUE(SharedObjectUtil::clear(kStore));
  EXPECT_EQ(SharedObjectUtil::getSharedObjectData(kStore), json::object());
}

}  // namespace
