// Room s14 (level 19): the tables against the data, the torch and its battery, the routes that
// depend on the room's flags, the three locks' edge cases and resume. The walk is a runner
// script (tests/walkthroughs/s14.txt).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "room_world.h"
#include "runtime/display.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Holds the room without the gtest base, so the table-driven tests and the resume test can make a
// new one for each case, while S14 adds the base for the rest.
struct Den : gametest::RoomWorld {
  Den() : RoomWorld(14) {}
  std::string text(const std::string& field) { return doc->find<rt::TextField>(field)->text(); }
  // Rotation is read in degrees and comes back between -180 and 180, so a pointer past the half
  // turn reads as negative.
  double angle(const std::string& pointer) { return doc->find(pointer)->rotation(); }
};

struct S14 : ::testing::Test, Den {};

TEST_F(S14, TheTorchOpensItsCloseupOnlyUntilTheBatteryIsIn) {
  hold("torch");
  hold("bat");
  world.tap("s14_torch");
  EXPECT_EQ(closeup(), 57);
  EXPECT_THAT(world.sounds(), IsEmpty());

  // The battery is not taken in while the tail cap is on, nor without being selected.
  world.tap("s14_opentorch");
  EXPECT_EQ(closeup(), 58);
  EXPECT_THAT(world.sounds(), ElementsAre("sndopenbox"));
  // Only the torch is selected here; holding the battery is not enough.
  world.tap("s14_usebat");
  EXPECT_EQ(closeup(), 58);
  EXPECT_THAT(world.sounds(), IsEmpty());

  // Selecting the battery leaves the view open and deselects the torch.
  world.tap("s14_bat");
  EXPECT_EQ(closeup(), 58);
  EXPECT_FALSE(flag("torch_foc_14"));
  world.tap("s14_usebat");
  EXPECT_EQ(closeup(), 59);
  EXPECT_TRUE(flag("bat_test_14"));
  EXPECT_FALSE(flag("bat_foc_14"));
  EXPECT_FALSE(world.shown("s14_bat"));
  EXPECT_DOUBLE_EQ(doc->slot(2)->alpha(), 1);
  world.tap("s14_usebat2");
  // Frame 1 stands for no close-up, and the torch test below relies on the same value.
  EXPECT_EQ(closeup(), 1);
  // The list was last emptied before the battery went in, so these two sounds cover both taps,
  // s14_usebat and s14_usebat2.
  EXPECT_THAT(world.sounds(), ElementsAre("sndclick", "sndgetitem"));
  EXPECT_TRUE(world.shown("s14_torch"));

  // Loaded, the torch is selected without a close-up.
  world.tap("s14_torch");
  EXPECT_TRUE(flag("torch_foc_14"));
  EXPECT_EQ(closeup(), 1);
}

TEST(S14Torch, TheDarkClosetLightsOnlyWithTheLoadedTorchSelected) {
  struct Case {
    const char* what;
    bool battery, selected;
    bool lights;
  };
  const Case cases[] = {
      {"the torch without its battery", false, true, false},
      {"the loaded torch, not selected", true, false, false},
      {"the loaded torch", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Den t;
    t.hold("torch");
    t.flag("bat_test_14") = c.battery;
    // Opens closet 2 in advance, so the walk passes its wheel lock and reaches the dark view 518.
    t.flag("icloset2_14") = true;
    t.taps({"s14_rack", "s14_closet2", "s14_closet2b"});
    ASSERT_EQ(t.world.frame(), 518);
    if (c.selected) t.world.tap("s14_torch");
    // Selecting the torch without its battery opens its close-up, which is closed here before the
    // hotspot is tapped. A loaded torch opens none, so the other rows skip this.
    if (t.closeup() != 1) t.world.tap("close1_btn");
    t.world.sounds();
    t.world.tap("s14_usetorch");
    EXPECT_EQ(t.world.frame(), c.lights ? 519 : 518);
    EXPECT_EQ(t.flag("torch_test_14"), c.lights);
    // The torch is spent only when it lights the closet; a refused use leaves it in the inventory.
    EXPECT_EQ(t.world.shown("s14_torch"), !c.lights);
    if (c.lights) EXPECT_THAT(t.world.sounds(), ElementsAre("sndclick"));
    else EXPECT_THAT(t.world.sounds(), IsEmpty());
  }
}

TEST(S14Routes, ViewsFollowTheFirstStateThatHolds) {
  struct Case {
    std::vector<const char*> way;
    std::vector<const char*> flags;
    int frame;
  };
  // The rows give each view its flags directly, including pairs that skip a step. The dice flag
  // without the torch flag still gives 520, which shows that the dice are tested first.
  const Case cases[] = {
      // Inside closet 2: the dice win over the torch.
      {{"s14_rack", "s14_closet2", "s14_closet2b"}, {"icloset2_14"}, 518},
      {{"s14_rack", "s14_closet2", "s14_closet2b"}, {"icloset2_14", "torch_test_14"}, 519},
      {{"s14_rack", "s14_closet2", "s14_closet2b"}, {"icloset2_14", "torch_test_14", "dice_test_14"}, 520},
      {{"s14_rack", "s14_closet2", "s14_closet2b"}, {"icloset2_14", "dice_test_14"}, 520},
      // The bin from the room and from the table.
      {{"s14_bin"}, {}, 501},
      {{"s14_bin"}, {"bat_pos_14"}, 502},
      {{"s14_table", "s14_bin2"}, {}, 501},
      {{"s14_table", "s14_bin2"}, {"bat_pos_14"}, 502},
      // Closed locks show their lock views; open ones their contents.
      {{"s14_rack", "s14_closet1"}, {}, 513},
      {{"s14_rack", "s14_closet1"}, {"icloset1_14"}, 521},
      {{"s14_rack", "s14_closet1"}, {"icloset1_14", "darts_pos_14"}, 522},
      {{"s14_rack", "s14_closet2"}, {}, 512},
      {{"s14_darts1"}, {}, 528},
      {{"s14_darts1"}, {"darts_test_14"}, 529},
      {{"s14_shelf", "s14_books1", "s14_books3"}, {}, 505},
      {{"s14_shelf", "s14_books1", "s14_books3"}, {"cutter_test_14"}, 506},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.way.back()) + " to " + std::to_string(c.frame));
    Den t;
    // The flags come before the walk because the way itself may need them: without icloset2_14,
    // closet 2 shows its lock at 512 and the inner view is not reached.
    for (const char* f : c.flags) t.flag(f) = true;
    t.taps(c.way);
    EXPECT_EQ(t.world.frame(), c.frame);
  }
}

TEST_F(S14, DrawerOneNeedsKey1OnceOnly) {
  hold("key1");
  taps({"s14_rack", "s14_drwr1"});
  EXPECT_EQ(world.frame(), 511);
  EXPECT_THAT(world.sounds(), ElementsAre("sndclosed"));
  // With the key selected the drawer opens and the key is used up, so the later opening has to
  // work from the room's memory alone.
  taps({"s14_key1", "s14_drwr1"});
  EXPECT_EQ(world.frame(), 515);
  EXPECT_FALSE(world.shown("s14_key1"));
  taps({"s14_drwrx"});
  world.sounds();
  world.tap("s14_drwr1");
  EXPECT_EQ(world.frame(), 515);
  EXPECT_THAT(world.sounds(), ElementsAre("sndopendrwr1"));
}

TEST_F(S14, TheDiceLockOpensOnOneTwoThreeFourAndStartsAtZeroOnEveryEntry) {
  taps({"s14_rack", "s14_closet1"});
  ASSERT_EQ(world.frame(), 513);
  // Off by one on the last switch: closed, the switches keep their places.
  taps({"s14_btn1", "s14_btn2", "s14_btn2", "s14_btn3", "s14_btn3", "s14_btn3"});
  // The switches now stand at 1 2 3 0, the fourth not yet touched.
  world.sounds();
  world.tap("s14_enter2");
  EXPECT_THAT(world.sounds(), ElementsAre("sndclosed"));
  EXPECT_EQ(doc->fieldValue("is2_14"), 2);
  // A switch at four steps back to the blank face.
  for (int i = 0; i < 5; ++i) world.tap("s14_btn4");
  // Five positions, so five taps go 1, 2, 3, 4 and back to 0. The symbol's frame is the counter
  // plus one, which makes the blank face frame 1.
  EXPECT_EQ(doc->fieldValue("is4_14"), 0);
  EXPECT_EQ(doc->find<rt::Clip>("s14_sym4")->currentFrame(), 1);

  taps({"s14_back1", "s14_rack", "s14_closet1"});
  // The first three switches were left at 1, 2 and 3, so they prove the reset; the fourth was at 0
  // already.
  for (const char* c : {"is1_14", "is2_14", "is3_14", "is4_14"}) EXPECT_EQ(doc->fieldValue(c), 0) << c;
  EXPECT_EQ(doc->find<rt::Clip>("s14_sym3")->currentFrame(), 1);

  taps({"s14_btn1", "s14_btn2", "s14_btn2", "s14_btn3", "s14_btn3", "s14_btn3"});
  for (int i = 0; i < 4; ++i) world.tap("s14_btn4");
  world.sounds();
  world.tap("s14_enter2");
  EXPECT_THAT(world.sounds(), ElementsAre("sndbeepreset", "sndopencloset"));
  EXPECT_EQ(world.frame(), 521);
  EXPECT_TRUE(flag("icloset1_14"));
}

TEST_F(S14, TheWheelsOpenOnlyOn2315) {
  taps({"s14_rack", "s14_closet2"});
  ASSERT_EQ(world.frame(), 512);
  for (const char* f : {"locktxt1_14", "locktxt2_14", "locktxt3_14", "locktxt4_14"}) EXPECT_EQ(text(f), "0");
  // Every tap adds one to its wheel. These give 2, 3 and 1, and the four taps below bring the last
  // wheel to 4, one short of the code.
  taps({"s14_lock1", "s14_lock1", "s14_lock2", "s14_lock2", "s14_lock2", "s14_lock3"});
  for (int i = 0; i < 4; ++i) world.tap("s14_lock4");
  world.sounds();
  world.tap("s14_enter1");  // 2314
  EXPECT_THAT(world.sounds(), ElementsAre("sndclosed"));
  EXPECT_EQ(world.frame(), 512);
  // The refused try keeps the digits, so a single tap completes 2315.
  world.tap("s14_lock4");
  world.sounds();
  world.tap("s14_enter1");
  EXPECT_THAT(world.sounds(), ElementsAre("sndopencloset"));
  EXPECT_EQ(world.frame(), 517);
  EXPECT_TRUE(flag("icloset2_14"));
}

TEST_F(S14, TheBoxPointersTurnBy30AndWrapPast180) {
  // The two flags stand in for solving the dice lock and taking the darts, so the walk can go on
  // to the box.
  flag("icloset1_14") = true;
  flag("darts_pos_14") = true;
  taps({"s14_rack", "s14_closet1", "s14_closet1b", "s14_openbox"});
  ASSERT_EQ(world.frame(), 524);
  for (int i = 0; i < 6; ++i) world.tap("s14_ptr1");
  EXPECT_EQ(angle("s14_ptr1"), 180);
  // A seventh step would be 210 degrees, which reads as -150.
  world.tap("s14_ptr1");
  EXPECT_EQ(angle("s14_ptr1"), -150);
  EXPECT_EQ(angle("s14_ptr2"), 0) << "only the tapped pointer turns";
  // Eighteen taps in all make 540 degrees, one full turn and a half, so pointer 1 ends at 180,
  // where the combination needs it.
  for (int i = 0; i < 11; ++i) world.tap("s14_ptr1");
  EXPECT_EQ(angle("s14_ptr1"), 180);

  // At 30 degrees a tap, pointers 2 to 4 reach 90, 270 and 330, which read as 90, -90 and -30.
  // Pointer 5 gets 210, one step short.
  const std::pair<const char*, int> turns[] = {{"s14_ptr2", 3}, {"s14_ptr3", 9}, {"s14_ptr4", 11}, {"s14_ptr5", 7}};
  for (auto [p, n] : turns)
    for (int i = 0; i < n; ++i) world.tap(p);
  world.sounds();
  world.tap("s14_enter3");  // pointer 5 at -150
  EXPECT_THAT(world.sounds(), ElementsAre("sndclosed"));
  EXPECT_EQ(angle("s14_ptr5"), -150);
  // The last step takes pointer 5 from -150 to -120, and the box opens on 180, 90, -90, -30, -120.
  world.tap("s14_ptr5");
  world.sounds();
  world.tap("s14_enter3");
  EXPECT_THAT(world.sounds(), ElementsAre("sndopenbox"));
  EXPECT_EQ(world.frame(), 525);
  EXPECT_TRUE(flag("ibox_14"));
}

TEST(S14Resume, TheDartsShowOnTheBoardExactlyWhenThrown) {
  // Both values are tried, so a mask that is shown or hidden regardless of the flag fails one of
  // the rounds.
  for (bool thrown : {false, true}) {
    SCOPED_TRACE(thrown ? "thrown" : "not thrown");
    Den t;
    EXPECT_FALSE(t.world.shown("s14_msk1"));
    // Setting the flag alone stands in for the throw; the mask is checked only after the room has
    // been left for the menu and resumed.
    t.flag("darts_test_14") = thrown;
    t.taps({"s14_rack", "menu_btn", "resume_btn"});
    // The menu is opened from the rack, yet resuming lands on 495.
    EXPECT_EQ(t.world.frame(), 495);
    EXPECT_TRUE(t.flag("ilvl19"));
    EXPECT_EQ(t.world.shown("s14_msk1"), thrown);
  }
}

}  // namespace
