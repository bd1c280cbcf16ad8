// Room s03 (level 12): the tables against the data, the three locks' cycles and start values,
// the prism's two close-ups, the laser, and the routes that hang on the room's flags. The walk
// is a runner script (tests/walkthroughs/s03.txt).
#include <array>
#include <tuple>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "room_world.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The game at the room's entry view, started as level 12.
struct Gallery : gametest::RoomWorld {
  Gallery() : RoomWorld(3) {}
  double bar(int n) { return doc->find("s03_push" + std::to_string(n))->height(); }
  // Angles are read in the range from -180 to 180, so seven presses of 30 degrees give -150 and
  // not 210.
  double gear(int n) { return doc->find("s03_gear" + std::to_string(n))->rotation(); }
  int counter(int n) { return doc->integer("is" + std::to_string(n) + "_03"); }
  int clipFrame(int n) { return doc->find<rt::Clip>("s03_mirmc" + std::to_string(n))->currentFrame(); }
  // This gives the frame alone and says nothing about whether the panel is on screen. A test that
  // needs to know that asks for examine_mc as well.
  int closeup() { return doc->examine().currentFrame(); }
};

struct S03 : ::testing::Test, Gallery {};

// Each bar runs through three heights, 61.5, 119 and 4, and then starts again, so the third press
// restores the first height.
TEST_F(S03, BarsCycleAndStartAgainOnEveryVisit) {
  taps({"s03_cage", "s03_opencage"});
  ASSERT_EQ(world.frame(), 121);
  for (int n = 1; n <= 4; ++n) EXPECT_DOUBLE_EQ(bar(n), 61.5);
  world.sounds();
  world.tap("s03_lock1");
  EXPECT_THAT(world.sounds(), ElementsAre("sndbeep"));
  EXPECT_DOUBLE_EQ(bar(1), 119);
  EXPECT_DOUBLE_EQ(bar(2), 61.5) << "a press moves its own bar only";
  world.tap("s03_lock1");
  EXPECT_DOUBLE_EQ(bar(1), 4);
  world.tap("s03_lock1");
  EXPECT_DOUBLE_EQ(bar(1), 61.5);
  // Bar 2 is left at 4, because bar 1 is already back at 61.5 and could not show whether a new
  // visit resets the heights.
  tapTimes("s03_lock2", 2);
  taps({"s03_back1", "s03_cage", "s03_opencage"});
  for (int n = 1; n <= 4; ++n) EXPECT_DOUBLE_EQ(bar(n), 61.5);
}

TEST(S03Bars, TheCageOpensOnTheInequalities) {
  // Presses per bar from 61.5: one gives 119, two give 4. Bars 1 and 2 must be low, bar 3 at
  // least 60 (61.5 or 119), bar 4 at least 110.
  struct Case {
    std::array<int, 4> presses;
    bool opens;
  };
  // The losing rows break one bar each, apart from the untouched row. For example, 2, 2, 0, 0
  // leaves bar 4 at 61.5, below 110. The last row adds whole rounds of three: 5, 5, 3, 4 end where
  // 2, 2, 0, 1 do, so the lock judges heights and not the number of presses.
  const Case cases[] = {
      {{2, 2, 0, 1}, true},  {{2, 2, 1, 1}, true},  {{2, 2, 2, 1}, false}, {{2, 2, 0, 0}, false},
      {{1, 2, 0, 1}, false}, {{2, 0, 0, 1}, false}, {{0, 0, 0, 0}, false}, {{5, 5, 3, 4}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.presses));
    Gallery t;
    t.taps({"s03_cage", "s03_opencage"});
    for (int n = 0; n < 4; ++n) t.tapTimes("s03_lock" + std::to_string(n + 1), c.presses[static_cast<std::size_t>(n)]);
    t.world.sounds();
    t.world.tap("s03_enter1");
    EXPECT_THAT(t.world.sounds(), ElementsAre(c.opens ? "sndopenbox" : "sndclosed"));
    EXPECT_EQ(t.world.frame(), c.opens ? 122 : 121);
    // A wrong try must leave the flag unset, since the flag alone makes the cage open without its
    // lock on later visits.
    EXPECT_EQ(t.flag("ilaser_03"), c.opens);
  }
}

TEST_F(S03, GearsTurnInTwelfthsAndOpenTheBoxTakingThePrism) {
  // The prism is held but not selected, so its loss further down comes from solving the box and
  // not from using the item.
  hold("prism");
  hold("torch");
  world.tap("s03_torch");  // another item selected: the solve clears it too
  taps({"s03_box", "s03_openbox"});
  ASSERT_EQ(world.frame(), 127);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(gear(n), 0);
  tapTimes("s03_mgear1", 6);
  EXPECT_EQ(gear(1), 180);
  world.tap("s03_mgear1");
  EXPECT_EQ(gear(1), -150);
  tapTimes("s03_mgear1", 5);
  EXPECT_EQ(gear(1), 0) << "twelve presses bring it round";
  // Starting from 0 again, gear 1 goes to 120 degrees and gear 2 to 90. The first try fails
  // because gear 3 still stands at 0; a single press, 30 degrees, completes the setting.
  tapTimes("s03_mgear1", 4);
  tapTimes("s03_mgear2", 3);
  world.sounds();
  world.tap("s03_enter2");
  EXPECT_THAT(world.sounds(), ElementsAre("sndclosed"));
  world.tap("s03_mgear3");
  world.sounds();
  world.tap("s03_enter2");
  EXPECT_THAT(world.sounds(), ElementsAre("sndopenbox"));
  EXPECT_EQ(world.frame(), 128);
  EXPECT_TRUE(flag("ibox_03"));
  EXPECT_FALSE(world.shown("s03_prism"));
  EXPECT_TRUE(flag("prism_pos_03"));
  EXPECT_FALSE(flag("torch_foc_03"));
  // Left and entered again, the gears show their placed angles.
  flag("ibox_03") = false;
  // The solved flag was cleared just before, because with it set s03_openbox leads to the open box
  // and the gears could not be seen.
  taps({"s03_back1", "s03_box", "s03_openbox"});
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(gear(n), 0);
}

TEST_F(S03, StatueSwitchesStartAtZeroAndTakeTheCloth) {
  hold("cloth");
  taps({"s03_statue", "s03_statue2", "s03_openstatue"});
  ASSERT_EQ(world.frame(), 140);
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(counter(n), 0);
    EXPECT_EQ(clipFrame(n), 1);
  }
  // A switch has seven positions, 0 to 6, and its clip shows the position plus one: counter 6 goes
  // with frame 7, and the next press gives counter 0 and frame 1.
  tapTimes("s03_swmr1", 6);
  EXPECT_EQ(counter(1), 6);
  EXPECT_EQ(clipFrame(1), 7);
  world.tap("s03_swmr1");
  EXPECT_EQ(counter(1), 0) << "seven presses bring it back";
  EXPECT_EQ(clipFrame(1), 1);
  // Switch 1 is back at 0 by now, so switch 2 is moved to give the next visit something to reset.
  tapTimes("s03_swmr2", 2);
  // Left and entered again: counters and clips agree at their first position.
  taps({"s03_back2", "s03_statue2", "s03_openstatue"});
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(counter(n), 0);
    EXPECT_EQ(clipFrame(n), 1);
  }
  // The code is 5, 3, 4, pressed from zero. Had the earlier 2 on switch 2 survived, it would now
  // stand at 5 and the statue would stay shut.
  tapTimes("s03_swmr1", 5);
  tapTimes("s03_swmr2", 3);
  tapTimes("s03_swmr3", 4);
  world.sounds();
  world.tap("s03_enter3");
  EXPECT_THAT(world.sounds(), ElementsAre("sndopendrwr1"));
  EXPECT_EQ(world.frame(), 141);
  EXPECT_TRUE(flag("istatue_03"));
  EXPECT_FALSE(world.shown("s03_cloth")) << "taken away though not selected";
  EXPECT_TRUE(flag("cloth_pos_03"));
  world.tap("s03_getkey1");
  EXPECT_EQ(world.frame(), 142);
  world.tap("s03_back2");
  EXPECT_EQ(world.frame(), 137) << "the cutter is still on the statue";
}

// Frame 13 is the prism unlit and 14 the prism lit. The torch is spent in the change, and
// torch_test_03 is what remains to choose frame 14 when the prism is opened again.
TEST_F(S03, ThePrismShowsItsLitFaceOnceTheTorchHasShone) {
  hold("prism");
  hold("torch");
  world.tap("s03_prism");
  ASSERT_EQ(closeup(), 13);
  world.tap("s03_usetorch");
  EXPECT_THAT(world.sounds(), IsEmpty()) << "without the torch selected nothing happens";
  world.tap("s03_torch");
  // One item is selected at a time, so taking up the torch drops the prism's selection even though
  // the prism's close-up stays open.
  EXPECT_TRUE(flag("torch_foc_03"));
  EXPECT_FALSE(flag("prism_foc_03"));
  ASSERT_EQ(closeup(), 13) << "selecting the torch leaves the prism open";
  world.sounds();
  world.tap("s03_usetorch");
  EXPECT_THAT(world.sounds(), ElementsAre("sndclick"));
  EXPECT_EQ(closeup(), 14);
  EXPECT_TRUE(flag("torch_test_03"));
  EXPECT_FALSE(flag("torch_foc_03"));
  EXPECT_FALSE(world.shown("s03_torch"));
  EXPECT_DOUBLE_EQ(doc->slot(2)->alpha(), 1.0);
  world.tap("close1_btn");
  world.tap("s03_prism");
  EXPECT_EQ(closeup(), 14);
}

TEST_F(S03, PuttingAPictureBackLeavesTheCloseUpOpen) {
  hold("cloth");
  // The numbers run in opposite directions: picture 3 goes with move and put-back spots 1, picture
  // 1 with spots 3. The last value is the view expected once the picture is back.
  for (const auto& [pic, move, put, frame] :
       {std::tuple{"s03_pic3", "s03_movepic1", "s03_backpic1", 130}, {"s03_pic2", "s03_movepic2", "s03_backpic2", 133},
        {"s03_pic1", "s03_movepic3", "s03_backpic3", 135}}) {
    SCOPED_TRACE(put);
    taps({pic, move});
    world.tap("s03_cloth");
    if (closeup() != 12) world.tap("s03_cloth");  // still selected from the round before: deselected first
    ASSERT_EQ(closeup(), 12);
    world.sounds();
    // The moved picture's edge that stands out beside the close-up panel.
    ASSERT_EQ(world.stage.hitTest({880, 250})->name(), put);
    // The tap is made by position and not by name, so it goes to whatever lies on top at that
    // point. The hit test before it makes sure that this is the put-back spot and not the close-up
    // panel.
    world.tapAt({880, 250});
    EXPECT_THAT(world.sounds(), ElementsAre("sndclosefridge"));
    EXPECT_EQ(world.frame(), frame);
    EXPECT_EQ(closeup(), 12);
    EXPECT_TRUE(world.shown("examine_mc"));
    world.tap("close1_btn");
    EXPECT_FALSE(world.shown("examine_mc"));
    // Each round must end back at the entry view, where the next picture can be tapped. The room
    // is shared by all three rounds.
    world.tap("s03_back1");
  }
}

TEST_F(S03, KeyOneTurnsTheLaserOffWithoutItsButton) {
  // With ilaser_03 set the cage opens straight to its inside, so the key can be used without
  // solving the bars first.
  flag("ilaser_03") = true;
  hold("key1");
  taps({"s03_cage", "s03_opencage", "s03_key1", "s03_usekey1"});
  ASSERT_EQ(world.frame(), 123);
  EXPECT_TRUE(flag("key1_test_03"));
  world.tap("s03_back1");
  EXPECT_FALSE(world.shown("s03_msk1"));
  world.tap("s03_laser");
  EXPECT_EQ(world.frame(), 144);
  // From now on the cage shows only its switched-off views.
  taps({"s03_back1", "s03_cage"});
  // key1_test_03 now leads the cage to 125 and 124, its shut and open views with the laser off, in
  // place of 121 and 122.
  EXPECT_EQ(world.frame(), 125);
  world.sounds();
  world.tap("s03_opencage2");
  EXPECT_THAT(world.sounds(), ElementsAre("sndopenbox"));
  EXPECT_EQ(world.frame(), 124);
  world.tap("s03_closecage2");
  EXPECT_EQ(world.frame(), 125);
  // And after a resume the entry view still has no beams.
  taps({"s03_back1", "menu_btn", "resume_btn"});
  EXPECT_EQ(world.frame(), 115);
  EXPECT_FALSE(world.shown("s03_msk1"));
}

// Where several flags hold, the furthest stage wins. key2_pos_03 alone gives frame 146 just as it
// does together with the two earlier flags, so it has to be asked before them.
TEST(S03Routes, PlacesShowTheFirstStateThatHolds) {
  struct Case {
    std::vector<std::string> way;
    std::vector<const char*> flags;
    int frame;
    std::vector<std::string> sounds;
  };
  const Case cases[] = {
      {{"s03_laser"}, {}, 143, {}},
      {{"s03_laser"}, {"key1_test_03"}, 144, {}},
      {{"s03_laser"}, {"key1_test_03", "cutter_test_03"}, 145, {}},
      {{"s03_laser"}, {"key1_test_03", "cutter_test_03", "key2_pos_03"}, 146, {}},
      {{"s03_laser"}, {"key2_pos_03"}, 146, {}},
      {{"s03_cage", "s03_opencage"}, {}, 121, {}},
      {{"s03_cage", "s03_opencage"}, {"ilaser_03"}, 122, {"sndopenbox"}},
      {{"s03_box", "s03_openbox"}, {}, 127, {}},
      {{"s03_box", "s03_openbox"}, {"ibox_03"}, 128, {"sndopenbox"}},
      {{"s03_box", "s03_openbox"}, {"ibox_03", "cloth_pos_03"}, 129, {"sndopenbox"}},
      {{"s03_statue", "s03_statue2", "s03_openstatue"}, {}, 140, {}},
      {{"s03_statue", "s03_statue2", "s03_openstatue"}, {"istatue_03"}, 141, {"sndopendrwr1"}},
      {{"s03_statue", "s03_statue2", "s03_openstatue"}, {"istatue_03", "key1_pos_03"}, 142, {"sndopendrwr1"}},
      {{"s03_vatrine", "s03_openvatrine"}, {}, 118, {"sndopenfridge"}},
      {{"s03_vatrine", "s03_openvatrine"}, {"torch_pos_03"}, 119, {"sndopenfridge"}},
      {{"s03_pic3", "s03_movepic1"}, {"prism_pos_03"}, 132, {"sndmove1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way.back() + " to " + std::to_string(c.frame));
    Gallery t;
    // The flags are set before the first tap, since a view is chosen from them at the moment it is
    // entered.
    for (const char* f : c.flags) t.flag(f) = true;
    // Walks all but the last step; a way of one step skips the loop. The sounds of the approach
    // are then dropped, so a row lists what its final tap plays.
    for (std::size_t i = 0; i + 1 < c.way.size(); ++i) t.world.tap(c.way[i]);
    t.world.sounds();
    t.world.tap(c.way.back());
    EXPECT_EQ(t.world.sounds(), c.sounds);
    EXPECT_EQ(t.world.frame(), c.frame);
  }
}

TEST(S03Uses, UsesAndTheDoorWithoutTheirItem) {
  struct Case {
    std::vector<std::string> way;
    std::vector<const char*> flags;
    const char* hotspot;
    int frame;
    std::vector<std::string> sounds;
  };
  // The frame in a row is both the view its way leads to and the view after the tap, since none of
  // these taps may move the player.
  const Case cases[] = {
      {{"s03_cage", "s03_opencage"}, {"ilaser_03"}, "s03_usekey1", 122, {}},
      {{"s03_laser"}, {"key1_test_03"}, "s03_usecutter", 144, {}},
      {{"s03_door"}, {}, "s03_opendoor", 147, {"sndclosed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hotspot);
    Gallery t;
    for (const char* item : {"key1", "cutter", "torch"}) t.hold(item);
    // The false keeps key2_pos_03 from being set. With that flag the laser would show 146 and the
    // cutter row, which expects 144, would fail.
    t.hold("key2", false);  // held, yet the glass case must still show its key
    // The items asked for are all held while the torch is selected, so the refusals come from the
    // selection and not from an empty item bar.
    t.world.tap("s03_torch");  // the wrong item selected
    for (const char* f : c.flags) t.flag(f) = true;
    for (const auto& w : c.way) t.world.tap(w);
    ASSERT_EQ(t.world.frame(), c.frame);
    t.world.sounds();
    t.world.tap(c.hotspot);
    EXPECT_EQ(t.world.sounds(), c.sounds);
    EXPECT_EQ(t.world.frame(), c.frame);
    EXPECT_TRUE(t.flag("torch_foc_03")) << "the selection stays";
  }
}

}  // namespace
