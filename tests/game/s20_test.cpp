// Room s20 (level 4): the tables against the data, the routes that depend on the room's flags,
// and the taps that must do nothing at all, not even a sound. The walk and the player's routes
// are runner scripts (tests/walkthroughs/s20.txt, tests/scripts/s20_*.txt).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/progress_store.h"
#include "game/room_tables.h"
#include "game_world.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The game at the room's entry view, reached from the level select with level 4 unlocked.
struct Kitchen {
  gametest::GameWorld world;
  game::GameDocument* doc = nullptr;

  Kitchen() {
    world.memory.set(game::ProgressStore::kName, "level4", true);
    doc = &world.started();
    taps({"play_btn", "selectlvl_btn4"});
    EXPECT_EQ(world.frame(), 695);
    world.sounds();
  }
  void taps(std::initializer_list<const char*> names) {
    for (const char* n : names) world.tap(n);
  }
  // An item as if picked up: its possession flag (where it has one) and its icon.
  void hold(const std::string& item, bool flag = true) {
    if (flag) doc->flag(item + "_pos_20") = true;
    doc->showIcon("s20_" + item, true);
  }
  bool& flag(const std::string& name) { return doc->flag(name); }
  std::string text(const std::string& field) { return doc->find<rt::TextField>(field)->text(); }
};

struct S20 : ::testing::Test, Kitchen {};

TEST(S20Routes, CookerAndBlenderShowTheFirstStateThatHolds) {
  // Key1 taken wins over the lit cooker, the lit cooker over the butter in the pan; the hint
  // taken wins over the water poured.
  struct Case {
    const char* hotspot;
    std::vector<const char*> flags;
    int frame;
  };
  const Case cases[] = {
      {"s20_cooker", {}, 702},
      {"s20_cooker", {"butter_test_20"}, 703},
      {"s20_cooker", {"butter_test_20", "lighter_test_20"}, 704},
      {"s20_cooker", {"butter_test_20", "lighter_test_20", "key1_pos_20"}, 705},
      {"s20_cooker", {"lighter_test_20"}, 704},
      {"s20_cooker", {"key1_pos_20"}, 705},
      {"s20_blender", {}, 714},
      {"s20_blender", {"cup2_test_20"}, 715},
      {"s20_blender", {"cup2_test_20", "hint_pos_20"}, 716},
      {"s20_blender", {"hint_pos_20"}, 716},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hotspot) + " with " + std::to_string(c.flags.size()) + " flags, to " +
                 std::to_string(c.frame));
    Kitchen t;
    for (const char* f : c.flags) t.flag(f) = true;
    if (std::string(c.hotspot) == "s20_blender") t.world.tap("s20_rack");
    t.world.tap(c.hotspot);
    EXPECT_EQ(t.world.frame(), c.frame);
  }
}

TEST(S20Water, RunningWaterFillsOnlyTheCup) {
  // With nothing, another item or the filled cup selected the water goes off again and nothing
  // is spent; only the empty cup is filled.
  struct Case {
    const char* selected;
    bool fills;
  };
  const Case cases[] = {{"", false}, {"lighter", false}, {"cup2", false}, {"cup", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("selected: ") + c.selected);
    Kitchen t;
    t.hold("cup");
    t.hold("lighter");
    t.flag("tap_test_20") = true;
    const std::string sel = c.selected;
    if (sel == "cup2") {  // the cup filled before, held as the filled cup
      t.flag("cup_test_20") = true;
      t.doc->showIcon("s20_cup", false);
      t.hold("cup2", false);
    }
    t.taps({"s20_basin", "s20_usetap2"});
    ASSERT_EQ(t.world.frame(), 700);
    if (!sel.empty()) t.world.tap(("s20_" + sel).c_str());
    t.world.sounds();
    t.world.tap("s20_usecup");
    if (c.fills) {
      EXPECT_THAT(t.world.sounds(), ElementsAre("sndwater2"));
      EXPECT_EQ(t.world.frame(), 701);
      EXPECT_TRUE(t.flag("cup_test_20"));
      EXPECT_FALSE(t.world.shown("s20_cup"));
    } else {
      EXPECT_THAT(t.world.sounds(), ElementsAre("sndblade"));
      EXPECT_EQ(t.world.frame(), 699);
      EXPECT_EQ(t.flag("cup_test_20"), sel == "cup2");
      EXPECT_TRUE(t.world.shown(sel == "cup2" ? "s20_cup2" : "s20_cup"));
      EXPECT_FALSE(t.flag("cup2_test_20"));
      if (!sel.empty()) {
        EXPECT_TRUE(t.flag(sel + "_foc_20"));
      }
    }
  }
}

TEST(S20Uses, UsesWithoutTheirItemAreSilent) {
  // Each use hotspot, reached with nothing selected: no sound, no flag, the view stays.
  struct Case {
    std::vector<const char*> way;
    const char* hotspot;
    int frame;
    const char* used;
  };
  const Case cases[] = {
      {{"s20_basin"}, "s20_usetap", 698, "tap_test_20"},
      {{"s20_cooker"}, "s20_usebutter", 702, "butter_test_20"},
      {{"s20_cooker"}, "s20_uselighter", 703, "lighter_test_20"},
      {{"s20_rack", "s20_blender"}, "s20_usecup2", 714, "cup2_test_20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hotspot);
    Kitchen t;
    for (const char* item : {"tap", "butter", "lighter"}) t.hold(item);
    t.flag("cup_test_20") = true;
    t.hold("cup2", false);
    if (std::string(c.hotspot) == "s20_uselighter") t.flag("butter_test_20") = true;
    for (const char* w : c.way) t.world.tap(w);
    ASSERT_EQ(t.world.frame(), c.frame);
    t.world.sounds();
    t.world.tap(c.hotspot);
    EXPECT_THAT(t.world.sounds(), IsEmpty());
    EXPECT_EQ(t.world.frame(), c.frame);
    EXPECT_FALSE(t.flag(c.used));
  }
}

TEST_F(S20, CupIsTakenOnceAndLaterTapsAreSilent) {
  world.tap("s20_rack");
  world.sounds();
  world.tap("s20_getcup");
  EXPECT_THAT(world.sounds(), ElementsAre("sndgetitem"));
  world.tap("s20_cup");  // selected, to see that a second take does not touch it
  world.sounds();
  world.tap("s20_getcup");
  EXPECT_THAT(world.sounds(), IsEmpty());
  EXPECT_EQ(world.frame(), 708);
  EXPECT_TRUE(world.shown("s20_cup"));
  EXPECT_TRUE(flag("cup_foc_20"));
  EXPECT_FALSE(world.shown("s20_msk3"));
}

TEST_F(S20, LockedBoxShowsItsLockSilentlyAndTheOpenBoxSounds) {
  taps({"s20_rack", "s20_box"});
  world.sounds();
  world.tap("s20_box1");
  EXPECT_THAT(world.sounds(), IsEmpty());
  EXPECT_EQ(world.frame(), 718);
  flag("ibox_20") = true;
  taps({"s20_back2", "s20_box"});
  world.sounds();
  world.tap("s20_box1");
  EXPECT_THAT(world.sounds(), ElementsAre("sndopenbox"));
  EXPECT_EQ(world.frame(), 719);
  flag("key2_pos_20") = true;
  taps({"s20_box2", "s20_box1"});
  EXPECT_EQ(world.frame(), 720);
}

TEST_F(S20, OpeningTheBoxSpendsTheSelectedHint) {
  hold("hint");
  world.tap("s20_hint");
  EXPECT_THAT(world.sounds(), ElementsAre("sndpaper"));
  ASSERT_EQ(doc->examine().currentFrame(), 80);
  // The close button leaves the hint selected.
  world.tap("close1_btn");
  ASSERT_TRUE(flag("hint_foc_20"));
  taps({"s20_rack", "s20_box", "s20_box1"});
  for (int i = 0; i < 2; ++i) world.tap("s20_lock1");
  for (int i = 0; i < 9; ++i) world.tap("s20_lock2");
  for (int i = 0; i < 4; ++i) world.tap("s20_lock3");
  world.sounds();
  world.tap("s20_enter1");
  EXPECT_THAT(world.sounds(), ElementsAre("sndopenbox"));
  EXPECT_EQ(world.frame(), 719);
  EXPECT_TRUE(flag("ibox_20"));
  EXPECT_FALSE(world.shown("s20_hint"));
  EXPECT_FALSE(flag("hint_foc_20"));
  EXPECT_TRUE(flag("hint_pos_20"));
  EXPECT_DOUBLE_EQ(doc->slot(5)->alpha(), 1.0);
}

TEST_F(S20, WheelsGoRoundAndAWrongCodeKeepsThemUntilTheViewIsLeft) {
  taps({"s20_rack", "s20_box", "s20_box1"});
  EXPECT_EQ(text("locktxt1_20"), "0");
  world.tap("s20_lock1");
  EXPECT_EQ(text("locktxt1_20"), "1");
  for (int i = 0; i < 9; ++i) world.tap("s20_lock1");
  EXPECT_EQ(text("locktxt1_20"), "0");
  for (int i = 0; i < 9; ++i) world.tap("s20_lock2");
  world.sounds();
  world.tap("s20_enter1");
  EXPECT_THAT(world.sounds(), ElementsAre("sndclosed"));
  EXPECT_EQ(world.frame(), 718);
  EXPECT_FALSE(flag("ibox_20"));
  EXPECT_EQ(text("locktxt1_20"), "0");
  EXPECT_EQ(text("locktxt2_20"), "9");
  EXPECT_EQ(text("locktxt3_20"), "0");
  // Left and entered again, the wheels show their placed digits; the code opens after a miss.
  taps({"s20_back2", "s20_box", "s20_box1"});
  for (const char* f : {"locktxt1_20", "locktxt2_20", "locktxt3_20"}) EXPECT_EQ(text(f), "0");
  for (const auto& [wheel, turns] : {std::pair{"s20_lock1", 2}, {"s20_lock2", 9}, {"s20_lock3", 4}})
    for (int i = 0; i < turns; ++i) world.tap(wheel);
  world.tap("s20_enter1");
  EXPECT_EQ(world.frame(), 719);
  EXPECT_TRUE(flag("ibox_20"));
}

TEST_F(S20, EveryWinCountsAndSavesEvenWhenLevelFiveIsOpen) {
  world.memory.set(game::ProgressStore::kName, "level5", true);
  for (int win = 1; win <= 2; ++win) {
    SCOPED_TRACE(win);
    if (win == 2) {
      taps({"menu_btn", "play_btn", "selectlvl_btn4"});
      ASSERT_EQ(world.frame(), 695);
    }
    flag("key2_test_20") = true;  // the door was unlocked before
    taps({"s20_door", "s20_opendoor"});
    ASSERT_EQ(world.frame(), 722);
    flag("testLevel5") = false;
    world.tap("s20_endlevel");
    EXPECT_EQ(doc->wintimes(), win);
    EXPECT_TRUE(flag("testLevel5"));
    EXPECT_EQ(world.memory.get(game::ProgressStore::kName, "level5"), nlohmann::json(true));
    EXPECT_EQ(world.frame(), game::roomOfLevel(5).entryFrame);
    EXPECT_FALSE(flag("key2_test_20"));
  }
}

TEST_F(S20, FilledCupLeftUnderTheTapComesBackByTheBackBadge) {
  hold("cup");
  flag("tap_test_20") = true;
  taps({"s20_basin", "s20_usetap2", "s20_cup", "s20_usecup"});
  ASSERT_EQ(world.frame(), 701);
  EXPECT_FALSE(world.shown("s20_cup2"));
  world.sounds();
  world.tap("s20_back1b");
  EXPECT_THAT(world.sounds(), IsEmpty());
  EXPECT_EQ(world.frame(), 695);
  EXPECT_TRUE(world.shown("s20_cup2"));
  EXPECT_FALSE(flag("cup2_test_20"));
}

TEST(S20Keys, KeyLocksOpenWithTheirKeyThenWithoutIt) {
  struct Case {
    const char* key;
    std::vector<const char*> way;  // from the entry view to the lock's view
    const char* lock;
    int shut, open;
    const char* sound;
  };
  const Case cases[] = {
      {"key1", {"s20_rack"}, "s20_drwr1", 708, 709, "sndopendrwr1"},
      {"key2", {"s20_door"}, "s20_opendoor", 721, 722, "sndopendoor"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lock);
    Kitchen t;
    t.hold(c.key);
    t.hold("lighter");
    for (const char* w : c.way) t.world.tap(w);
    ASSERT_EQ(t.world.frame(), c.shut);
    // Without the key, and with another item selected: closed, and the selection stays.
    t.world.sounds();
    t.world.tap(c.lock);
    t.world.tap("s20_lighter");
    t.world.tap(c.lock);
    EXPECT_THAT(t.world.sounds(), ElementsAre("sndclosed", "sndclosed"));
    EXPECT_EQ(t.world.frame(), c.shut);
    EXPECT_TRUE(t.flag("lighter_foc_20"));
    // With the key: used up.
    t.world.tap(("s20_" + std::string(c.key)).c_str());
    t.world.sounds();
    t.world.tap(c.lock);
    EXPECT_THAT(t.world.sounds(), ElementsAre(c.sound));
    EXPECT_EQ(t.world.frame(), c.open);
    EXPECT_TRUE(t.flag(std::string(c.key) + "_test_20"));
    EXPECT_FALSE(t.world.shown("s20_" + std::string(c.key)));
    EXPECT_FALSE(t.flag(std::string(c.key) + "_foc_20"));
    // Later, from its shut view, it opens without a key.
    t.world.tap("s20_back1");
    for (const char* w : c.way) t.world.tap(w);
    EXPECT_EQ(t.world.frame(), c.shut);
    t.world.sounds();
    t.world.tap(c.lock);
    EXPECT_THAT(t.world.sounds(), ElementsAre(c.sound));
    EXPECT_EQ(t.world.frame(), c.open);
  }
}

}  // namespace
