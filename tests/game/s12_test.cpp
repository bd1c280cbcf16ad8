// Room s12 (level 16): the tables against the data and the room's own turns: the jar filled in
// place at the barrel, the wire taken only with the cutter, the cistern's order of states, the
// box's switches, the closet spending the mirror, and the items that change in the close-up.
// The walk is a runner script (tests/walkthroughs/s12.txt).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/room.h"
#include "game/rooms/kit.h"
#include "room_world.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Kept apart from the gtest base so that a table-driven test can build a new room for each case
// inside its loop, with no flags or items carried over from the case before.
struct Lounge : gametest::RoomWorld {
  Lounge() : RoomWorld(12) {}
  // The looked-up field is dereferenced without a check here, so name has to be an existing
  // integer field of the document.
  int counter(const char* name) { return doc->fields().get(name)->get<int>(); }
};

// gtest constructs a new fixture for each TEST_F, so those tests also start from a new room.
struct S12 : ::testing::Test, Lounge {};

TEST_F(S12, JarIsFilledAtTheBarrelWithoutLeavingIt) {
  hold("jar");
  // Set by hand, before the barrel is tapped, in place of playing the steps that lead to view 434.
  flag("tap_test_12") = true;
  world.tap("s12_barel");
  ASSERT_EQ(world.frame(), 434);
  world.tap("s12_usejar");  // nothing selected: nothing at all
  EXPECT_THAT(world.sounds(), IsEmpty());
  EXPECT_TRUE(world.shown("s12_jar"));
  world.tap("s12_jar");
  world.tap("s12_usejar");
  // sounds() hands over what was played since the last call and empties the list, which is why the
  // second tap further down can be checked for silence.
  EXPECT_THAT(world.sounds(), ElementsAre("sndspill", "sndgetitem"));
  EXPECT_EQ(world.frame(), 434);
  EXPECT_TRUE(flag("jar_test_12"));
  EXPECT_FALSE(world.shown("s12_jar"));
  EXPECT_TRUE(world.shown("s12_jar2"));
  EXPECT_FALSE(flag("jar_foc_12"));
  // The swap has to undo the selection completely: the focus flag is cleared and the slot is back
  // at full opacity, although its jar icon is gone.
  EXPECT_DOUBLE_EQ(doc->slot(3)->alpha(), 1.0);
  world.tap("s12_usejar");  // a second tap, nothing selected
  EXPECT_THAT(world.sounds(), IsEmpty());
  EXPECT_TRUE(world.shown("s12_jar2"));
  // Lost from the inventory before it is poured, the filled jar comes back at the entry view.
  doc->showIcon("s12_jar2", false);
  world.tap("s12_back1");
  EXPECT_TRUE(world.shown("s12_jar2"));
  // With this flag set, the same loss is final: going to the cups and back to the entry view no
  // longer restores the icon.
  flag("jar2_test_12") = true;
  doc->showIcon("s12_jar2", false);
  taps({"s12_cups", "s12_back1"});
  EXPECT_FALSE(world.shown("s12_jar2"));
}

TEST(S12Wire, WireComesOffTheFanOnlyWithTheCutter) {
  struct Case {
    const char* selected;
    bool takes;
  };
  // Both items are held in every case, so the rows differ only in what is selected when the wire
  // is tapped.
  const Case cases[] = {{"", false}, {"key1", false}, {"cutter", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("selected: ") + c.selected);
    Lounge t;
    t.hold("cutter");
    t.hold("key1");
    // Presetting the flag opens the bathroom without using key1. Opening it by the key would
    // remove key1 from the inventory, and the wrong-item row could not select it.
    t.flag("key1_test_12") = true;
    t.taps({"s12_barel", "s12_bathroom", "s12_openbathroom", "s12_openbathroom2", "s12_fan"});
    ASSERT_EQ(t.world.frame(), 441);
    const std::string sel = c.selected;
    if (!sel.empty()) t.world.tap(("s12_" + sel).c_str());
    // Throws away the sounds of the walk and the selection, so the checks below see only the tap
    // on the wire.
    t.world.sounds();
    t.world.tap("s12_getwire");
    if (c.takes) {
      EXPECT_THAT(t.world.sounds(), ElementsAre("sndclick", "sndgetitem"));
      EXPECT_EQ(t.world.frame(), 442);
      EXPECT_TRUE(t.flag("wire_pos_12"));
      EXPECT_TRUE(t.world.shown("s12_wire"));
      EXPECT_FALSE(t.world.shown("s12_cutter"));
      EXPECT_FALSE(t.flag("cutter_foc_12"));
      // Spending the cutter hides its icon and ends its selection, but its cutter_pos_12 flag
      // stays set.
      EXPECT_TRUE(t.flag("cutter_pos_12"));
      // The stripped fan is remembered: entering it again shows 442 and not 441.
      t.taps({"s12_back7", "s12_fan"});
      EXPECT_EQ(t.world.frame(), 442);
    } else {
      EXPECT_THAT(t.world.sounds(), IsEmpty());
      EXPECT_EQ(t.world.frame(), 441);
      EXPECT_FALSE(t.flag("wire_pos_12"));
      EXPECT_TRUE(t.world.shown("s12_cutter"));
      if (!sel.empty()) {
        // A refused use must not cost the player the selection.
        EXPECT_TRUE(t.flag(sel + "_foc_12"));
      }
    }
  }
}

TEST(S12Routes, CisternShowsTheFirstStateThatHolds) {
  // key2 taken wins over the stick used, the stick over the wire.
  struct Case {
    std::vector<const char*> flags;
    int frame;
  };
  // Some rows set flags out of playing order, such as the stick without the wire, to show that
  // each view depends on the strongest flag alone. For example, key2_pos_12 with wire_test_12
  // gives 454 although the stick is missing.
  const Case cases[] = {
      {{}, 450},
      {{"wire_test_12"}, 452},
      {{"wire_test_12", "stick_test_12"}, 453},
      {{"wire_test_12", "stick_test_12", "key2_pos_12"}, 454},
      {{"stick_test_12"}, 453},
      {{"key2_pos_12"}, 454},
      {{"key2_pos_12", "wire_test_12"}, 454},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    Lounge t;
    t.flag("key1_test_12") = true;
    t.taps({"s12_barel", "s12_bathroom", "s12_openbathroom", "s12_openbathroom2", "s12_doorb", "s12_opendoorb",
            "s12_sefon1"});
    ASSERT_EQ(t.world.frame(), 449);
    // Set only once 449 is showing, so the flags cannot alter the way there and only the tap on
    // s12_sefon2 is tested.
    for (const char* f : c.flags) t.flag(f) = true;
    t.world.sounds();
    t.world.tap("s12_sefon2");
    EXPECT_THAT(t.world.sounds(), ElementsAre("sndmove1"));
    EXPECT_EQ(t.world.frame(), c.frame);
  }
}

TEST_F(S12, BoxSwitchesWrapAndOnlyOneZeroTwoOpens) {
  world.tap("s12_speaker");
  world.tap("s12_openbox");
  ASSERT_EQ(world.frame(), 430);
  EXPECT_THAT(world.sounds(), IsEmpty());
  // A switch has three positions, so three taps go 0, 1, 2 and back to 0. Its clip frame is the
  // counter plus one, hence frame 1 at zero.
  tapTimes("s12_btn1", 3);
  EXPECT_EQ(counter("is1_12"), 0);
  EXPECT_EQ(doc->find<rt::Clip>("s12_boxbtn1")->currentFrame(), 1);
  // 1 0 0 and 1 0 1 are shut; 1 0 2 opens.
  world.tap("s12_btn1");
  // Each refused try leaves the switches where they are, so one more tap on the third gives the
  // next combination. With third at 0 the box refuses 1 0 0, and the tap then moves the clip to
  // frame 2.
  for (int third = 0; third <= 2; ++third) {
    SCOPED_TRACE(third);
    world.sounds();
    world.tap("s12_enter2");
    if (third < 2) {
      EXPECT_THAT(world.sounds(), ElementsAre("sndclosed"));
      EXPECT_EQ(world.frame(), 430);
      world.tap("s12_btn3");
      EXPECT_EQ(doc->find<rt::Clip>("s12_boxbtn3")->currentFrame(), third + 2);
    } else {
      EXPECT_THAT(world.sounds(), ElementsAre("sndbeepreset", "sndopenbox"));
      EXPECT_EQ(world.frame(), 431);
      EXPECT_TRUE(flag("ibox_12"));
    }
  }
}

TEST_F(S12, LeavingTheBoxPutsEverySwitchBackAtZero) {
  // The switches are left at 1, 2 and 1, so each of them has something to lose before the box is
  // entered again.
  taps({"s12_speaker", "s12_openbox", "s12_btn1", "s12_btn2", "s12_btn2", "s12_btn3"});
  taps({"s12_back1", "s12_speaker", "s12_openbox"});
  for (const char* c : {"is1_12", "is2_12", "is3_12"}) EXPECT_EQ(counter(c), 0) << c;
  for (const char* c : {"s12_boxbtn1", "s12_boxbtn2", "s12_boxbtn3"}) EXPECT_EQ(doc->find<rt::Clip>(c)->currentFrame(), 1);
}

TEST_F(S12, ClosetSpendsTheMirrorAndLeavesTheCloseUpOpen) {
  // The icon and the ladder flag are set directly, which skips making mirror2 and placing the
  // ladder.
  doc->showIcon("s12_mirror2", true);
  flag("ladder2_test_12") = true;
  taps({"s12_tender", "s12_up", "s12_useladder3", "s12_opencloset"});
  ASSERT_EQ(world.frame(), 426);
  // Only the first entry names std::pair; it fixes the element type for the bare braces after it.
  // The wheels get 3, 3 and 2 turns.
  for (const auto& [wheel, turns] : {std::pair{"s12_lock1", 3}, {"s12_lock2", 3}, {"s12_lock3", 2}})
    tapTimes(wheel, turns);
  // mirror2 selected: its close-up stands over the lock; the lock's own handler opens it.
  world.tap("s12_mirror2");
  ASSERT_EQ(closeup(), 54);
  world.sounds();
  // The room object made here is a temporary, but what its handler changes lives in the document,
  // so the checks below can read it there.
  game::roomMaker(12)(*doc)->run("f12_enter1");
  EXPECT_THAT(world.sounds(), ElementsAre("sndopencloset"));
  EXPECT_EQ(world.frame(), 427);
  EXPECT_TRUE(flag("icloset_12"));
  EXPECT_FALSE(world.shown("s12_mirror2"));
  EXPECT_FALSE(flag("mirror2_foc_12"));
  EXPECT_DOUBLE_EQ(doc->slot(1)->alpha(), 1.0);
  // The item is spent while its picture stays up: removing the icon must not reset the close-up.
  EXPECT_EQ(closeup(), 54);
}

TEST_F(S12, HintWorksOnlyOnTheMirrorAndKeepsItsCloseUp) {
  hold("hint");
  doc->showIcon("s12_mirror", true);
  world.tap("s12_mirror");
  ASSERT_EQ(closeup(), 53);
  world.sounds();
  world.tap("s12_usehint");  // the mirror itself selected: nothing
  EXPECT_THAT(world.sounds(), IsEmpty());
  EXPECT_EQ(closeup(), 53);
  // Choosing the hint takes the selection from the mirror but must leave view 53 open, since the
  // hint is used on that view.
  world.tap("s12_hint");
  EXPECT_EQ(closeup(), 53);
  EXPECT_FALSE(flag("mirror_foc_12"));
  world.tap("s12_usehint");
  EXPECT_THAT(world.sounds(), ElementsAre("sndlap1"));
  EXPECT_EQ(closeup(), 54);
  // Two items become one: the mirror and the hint both go and mirror2 appears, shown at once in
  // close-up 54.
  EXPECT_TRUE(world.shown("s12_mirror2"));
  EXPECT_FALSE(world.shown("s12_mirror"));
  EXPECT_FALSE(world.shown("s12_hint"));
  EXPECT_FALSE(flag("hint_foc_12"));
  EXPECT_DOUBLE_EQ(doc->slot(4)->alpha(), 1.0);
}

TEST_F(S12, JarIsTakenOnceOnAnyTenderView) {
  world.tap("s12_tender");
  EXPECT_TRUE(world.shown("s12_msk1"));
  EXPECT_TRUE(world.shown("s12_msk2"));
  world.tap("s12_bottle1");
  ASSERT_EQ(world.frame(), 418);
  world.sounds();
  world.tap("s12_getjar");
  EXPECT_THAT(world.sounds(), ElementsAre("sndgetitem"));
  EXPECT_EQ(world.frame(), 418);
  EXPECT_FALSE(world.shown("s12_msk1"));
  // The second bottle view must agree that the jar is gone, and a further tap on it there gives
  // nothing.
  world.tap("s12_bottle2");
  EXPECT_FALSE(world.shown("s12_msk1"));
  world.sounds();
  world.tap("s12_getjar");
  EXPECT_THAT(world.sounds(), IsEmpty());
  taps({"s12_back1", "s12_tender"});
  // Going out and in again tells a remembered change from one made only to the current view. The
  // second mask is unaffected by the jar.
  EXPECT_FALSE(world.shown("s12_msk1"));
  EXPECT_TRUE(world.shown("s12_msk2"));
}

TEST_F(S12, LadderBecomesTheLongLadderUnderTheCounter) {
  hold("ladder1");
  taps({"s12_tender", "s12_under"});
  ASSERT_EQ(world.frame(), 421);
  world.tap("s12_useladder1");
  // Nothing has emptied the list before this, so the check covers the taps leading here as well as
  // the use without a selection.
  EXPECT_THAT(world.sounds(), IsEmpty());
  EXPECT_EQ(world.frame(), 421);
  world.tap("s12_ladder1");
  world.tap("s12_useladder1");
  EXPECT_THAT(world.sounds(), ElementsAre("sndmovechair"));
  EXPECT_EQ(world.frame(), 422);
  EXPECT_TRUE(flag("ladder1_test_12"));
  EXPECT_FALSE(world.shown("s12_ladder1"));
  EXPECT_TRUE(world.shown("s12_ladder2"));
  EXPECT_FALSE(flag("ladder1_foc_12"));
  // Leaving and returning shows that 422 follows from the kept state and not just from the tap
  // that placed the ladder.
  taps({"s12_back3", "s12_under"});
  EXPECT_EQ(world.frame(), 422);
}

TEST(S12Keys, DoorsOpenWithTheirKeyThenWithoutIt) {
  struct Case {
    const char* key;
    std::vector<const char*> way;
    const char* lock;
    int shut, open;
  };
  // The way is walked twice in each case, so it must start from the view that s12_back1 leads to.
  const Case cases[] = {
      {"key1", {"s12_barel", "s12_bathroom"}, "s12_openbathroom", 436, 437},
      {"key2", {"s12_door"}, "s12_opendoor", 455, 456},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lock);
    Lounge t;
    t.hold(c.key);
    // The cutter serves as the wrong item for both doors.
    t.hold("cutter");
    for (const char* w : c.way) t.world.tap(w);
    ASSERT_EQ(t.world.frame(), c.shut);
    t.world.tap(c.lock);
    t.world.tap("s12_cutter");
    t.world.tap(c.lock);
    // One sound for each refused try: first with nothing selected, then with the cutter, which
    // stays selected afterwards.
    EXPECT_THAT(t.world.sounds(), ElementsAre("sndclosed", "sndclosed"));
    EXPECT_TRUE(t.flag("cutter_foc_12"));
    t.world.tap(("s12_" + std::string(c.key)).c_str());
    t.world.sounds();
    t.world.tap(c.lock);
    EXPECT_THAT(t.world.sounds(), ElementsAre("sndopendoor"));
    EXPECT_EQ(t.world.frame(), c.open);
    EXPECT_FALSE(t.world.shown("s12_" + std::string(c.key)));
    // The key is gone by now, so a second opening can rest only on what the room remembers.
    t.world.tap("s12_back1");
    for (const char* w : c.way) t.world.tap(w);
    t.world.sounds();
    t.world.tap(c.lock);
    EXPECT_THAT(t.world.sounds(), ElementsAre("sndopendoor"));
    EXPECT_EQ(t.world.frame(), c.open);
  }
}

}  // namespace
