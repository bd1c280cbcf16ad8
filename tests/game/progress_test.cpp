// The progress store: what a stored copy unlocks, a store that cannot be read, and a write
// that cannot be made durable.
#include <gtest/gtest.h>

#include <fstream>

#include "game_world.h"
#include "platform/file_storage.h"
#include "support/full_disk.h"
#include "support/temp_dir.h"

namespace {

using gametest::GameWorld;
using nlohmann::json;

// Checks how saved progress turns into unlocked levels at start, and how unlocks get back to
// storage when reading or writing fails. A test prepares a store, in memory or on disk, hands it
// to a world before starting it, and then reads the level flags. Tests about persistence use a
// second world or a new storage object on the same data, so that nothing held by the first can
// hide a lost write.
TEST(Progress, StoredFlagsUnlockTheirLevels) {
  struct Case {
    const char* what;
    json stored;  // the store's keys, null for an empty store
    std::vector<int> open;
  };
  // The JSON library reads a braced list of pairs that start with a string as an object, so each
  // row becomes a set of keys. In the fourth row only level2 opens: the number 1 and "TRUE" do not
  // count as true.
  const Case cases[] = {
      {"first launch", json(nullptr), {}},
      {"levels 2 to 5", {{"level2", true}, {"level3", true}, {"level4", true}, {"level5", true}}, {2, 3, 4, 5}},
      {"false and missing stay locked", {{"level2", true}, {"level3", false}}, {2}},
      {"only true and \"true\" unlock",
       {{"level2", "true"}, {"level3", "false"}, {"level4", "no"}, {"level5", -1}, {"level6", 1}, {"level7", "yes"},
        {"level8", ""}, {"level9", 0}, {"level10", "TRUE"}, {"level11", nullptr}, {"level12", 0.5}},
       {2}},
      {"unknown keys are ignored", {{"level21", true}, {"level1", true}, {"best", 3}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameWorld w;
    // The null of the first launch is not an object, so nothing is written and the store stays
    // empty.
    if (c.stored.is_object())
      for (const auto& [key, value] : c.stored.items()) w.memory.set(game::ProgressStore::kName, key, value);
    game::GameDocument& doc = w.started();
    // Levels expected to be locked are checked too: the second row needs 2 to 5 open and 6 to 20
    // shut.
    for (int level = 2; level <= 20; ++level) {
      bool open = std::find(c.open.begin(), c.open.end(), level) != c.open.end();
      EXPECT_EQ(doc.flag("testLevel" + std::to_string(level)), open) << "level " << level;
    }
  }
}

// A storage whose stores cannot be read at all.
struct BrokenStorage : platform::MemoryStorage {
  // Only reading the progress store as a whole throws. Other stores still behave as plain memory,
  // so the failure is confined to progress.
  json all(const std::string& store) override {
    if (store == game::ProgressStore::kName) throw std::runtime_error("device not ready");
    return MemoryStorage::all(store);
  }
};

TEST(Progress, AnUnreadableStoreLocksEveryLevelButTheFirstAndSaysWhy) {
  GameWorld w;
  BrokenStorage broken;
  w.storage = &broken;
  game::GameDocument& doc = w.started();
  EXPECT_EQ(doc.currentLabel(), "mm");
  for (int level = 2; level <= 20; ++level) EXPECT_FALSE(doc.flag("testLevel" + std::to_string(level)));
  // The exception's own text must reach the log, and the message must appear just once.
  EXPECT_EQ(gametest::logCount("Marlwick_kqv_origin could not be read: device not ready"), 1);
  // The rest of the initialisation ran: icons wired, the level select works.
  w.tap("play_btn");
  w.tap("selectlvl_btn1");
  EXPECT_EQ(doc.currentLabel(), "tut_1");
}

TEST(Progress, ACorruptStoreFileStartsLockedAndIsReplacedByTheNextUnlock) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  auto dir = std::filesystem::temp_directory_path() / ("escape_progress_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  platform::FileStorage files(dir.string());
  std::filesystem::create_directories(dir);
  // The JSON is cut off in the middle of a value. The temporary stream closes at the end of this
  // statement, so the file is complete on disk before the game starts.
  std::ofstream(files.pathOf(game::ProgressStore::kName)) << "{\"level2\": tru";
  {
    GameWorld w;
    w.storage = &files;
    game::GameDocument& doc = w.started();
    EXPECT_FALSE(doc.flag("testLevel2"));
    EXPECT_GE(gametest::logCount("unreadable"), 1);
    doc.golevel(1);
    doc.gotoAndStop("level_1");
    doc.levelEnd(1);
  }
  // A new storage object has to read the file again, which proves that the unlock replaced the
  // damaged content on disk.
  platform::FileStorage again(dir.string());
  EXPECT_EQ(again.get(game::ProgressStore::kName, "level2"), json(true));
  std::filesystem::remove_all(dir);
}

TEST(Progress, AFailedFlushIsLoggedAndTheLevelStaysOpenForThisRun) {
  GameWorld w;
  game::GameDocument& doc = w.started();
  doc.golevel(5);
  // Writes start failing only after the level is entered, so the level end is the step that meets
  // the failure.
  w.memory.failWrites(true);
  doc.levelEnd(5);
  EXPECT_EQ(doc.currentLabel(), "rate");
  EXPECT_TRUE(doc.flag("testLevel6"));
  EXPECT_EQ(gametest::logCount("flush failed: level6"), 1);
  w.memory.failWrites(false);
  // Simulates the next start, where the unlock whose flush failed must be gone although its flag
  // was set during this run.
  w.memory.restart();
  EXPECT_FALSE(w.memory.get(game::ProgressStore::kName, "level6")) << "no save succeeded before the next start";
}

// The disk is full when the tutorial ends and has room again when level 2 is won: the next
// start has both levels open.
TEST(Progress, AnUnlockWhoseSaveFailedIsWrittenByTheNextSaveThatSucceeds) {
  testsupport::TempDir dir;
  {
    platform::FileStorage files(dir.path);
    GameWorld w;
    w.storage = &files;
    game::GameDocument& doc = w.started();
    w.tap("play_btn");
    w.tap("selectlvl_btn1");
    w.tap("tt_next");
    {
      // The disk is full only within this block, which covers all thirteen steps and so the save
      // at the tutorial's end.
      testsupport::FullDisk full;
      for (int k = 1; k <= 13; ++k) w.tap("tt_btn" + std::to_string(k));
    }
    ASSERT_EQ(doc.currentLabel(), "level_2");
    EXPECT_GE(gametest::logCount("could not write store \"Marlwick_kqv_origin\""), 1);
    EXPECT_EQ(gametest::logCount("flush failed: level2"), 1);
    EXPECT_TRUE(doc.flag("testLevel2"));
    doc.levelEnd(2);
    // The count covers the whole run, so 1 is still the earlier failure for level2 and the win of
    // level 2 added none.
    EXPECT_EQ(gametest::logCount("flush failed"), 1) << "the second save succeeds";
  }
  platform::FileStorage files(dir.path);
  GameWorld w;
  w.storage = &files;
  game::GameDocument& doc = w.started();
  // Winning level 2 unlocks only level 3, so finding level 2 open here shows that its earlier,
  // failed unlock was written along with it.
  EXPECT_TRUE(doc.flag("testLevel2"));
  EXPECT_TRUE(doc.flag("testLevel3"));
  EXPECT_FALSE(doc.flag("testLevel4"));
}

TEST(Progress, AnUnlockedLevelIsOpenAtTheNextLaunch) {
  // Declared outside the first world's block so that its contents survive into the second.
  platform::MemoryStorage kept;
  {
    GameWorld w;
    w.storage = &kept;
    game::GameDocument& doc = w.started();
    doc.golevel(5);
    doc.levelEnd(5);
  }
  GameWorld w;
  w.storage = &kept;
  game::GameDocument& doc = w.started();
  EXPECT_TRUE(doc.flag("testLevel6"));
  EXPECT_FALSE(doc.flag("testLevel7"));
  w.tap("play_btn");
  // The xlevel button appears while its level is locked: it is gone for level 6 and still there
  // for level 7.
  EXPECT_FALSE(w.shown("xlevel_btn6"));
  EXPECT_TRUE(w.shown("xlevel_btn7"));
}

}  // namespace
