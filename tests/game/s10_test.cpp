// Room s10 (level 11): the tables against the data, the drawer sequence, the laptop's wrong
// marker, the circuit's join, give-back and install, and the safe's routes. The walk is a
// runner script (tests/walkthroughs/s10.txt).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "room_world.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The game at the room's entry view, started as level 11.
struct ComputerRoom : gametest::RoomWorld {
  // The argument is the room number from the s10 name, while the game counts this room as level
  // 11.
  ComputerRoom() : RoomWorld(10) {}
  // A missing text reads as "?", so it can't pass for the empty progress that several tests
  // expect.
  std::string progress() { return doc->text("ch_10").value_or("?"); }
  // Reads the field without a null check, so the laptop lock must be on screen first; toLaptopLock
  // gets there.
  std::string digit(int wheel) { return doc->find<rt::TextField>("locktxt" + std::to_string(wheel) + "_10")->text(); }
  double markerAlpha() { return doc->find("s10_wrong")->alpha(); }
  // The result runs in drawer order, not in the order pressed. It looks at the open-drawer
  // pictures (s10_drwrN), which are separate from the tap targets (s10_dN).
  std::vector<int> openDrawers() {
    std::vector<int> out;
    for (int n = 1; n <= 6; ++n)
      if (world.shown("s10_drwr" + std::to_string(n))) out.push_back(n);
    return out;
  }
  // Works while ilap_10 is unset; once unlocked, the same two taps lead to frame 353 and the
  // assertion fails. Sounds are drained at the end, so the caller's next check hears just its own
  // taps.
  void toLaptopLock() {
    taps({"s10_lap", "s10_openlap"});
    ASSERT_EQ(world.frame(), 352);
    world.sounds();
  }
};

struct S10 : ::testing::Test, ComputerRoom {};

TEST(S10Drawers, OnlyTheRightOrderOpensTheChest) {
  // The progress after the presses; a wrong press empties it, drawer 1 included once it has
  // begun, so a fresh drawer 1 is needed after any slip.
  struct Case {
    std::vector<int> presses;
    // Compared for the rows that do not open the chest; in the opening rows the empty string is a
    // filler.
    const char* progress;
    bool opens;
  };
  // Each right press moves the progress one letter on: 1 gives a, 1 6 4 gives c, 1 6 4 2 3 gives
  // e. In 1 6 1 1 the third press is wrong and empties it, and the fourth begins again at a. In 1
  // 1 6 4 2 3 5 the second 1 empties it, so the 6 and all that follow are wrong too. A leading 2
  // does no harm, because the progress was empty anyway.
  const Case cases[] = {
      {{1, 6, 4, 2, 3, 5}, "", true},
      {{1}, "a", false},
      {{1, 6, 4, 2, 3}, "e", false},
      {{1, 1}, "", false},
      {{1, 1, 6}, "", false},
      {{1, 1, 6, 4, 2, 3, 5}, "", false},
      {{1, 6, 1}, "", false},
      {{1, 6, 1, 1}, "a", false},
      {{1, 6, 5}, "", false},
      {{6}, "", false},
      {{5}, "", false},
      {{1, 6, 4, 3}, "", false},
      {{1, 6, 4, 2, 3, 3}, "", false},
      {{1, 6, 4, 2, 3, 1}, "", false},
      {{2, 1, 6, 4, 2, 3, 5}, "", true},
  };
  for (const Case& c : cases) {
    std::string name;
    for (int p : c.presses) name += std::to_string(p);
    SCOPED_TRACE("drawers " + name);
    // A new game for each row, so no progress or flag carries over from the row before.
    ComputerRoom t;
    t.world.tap("s10_drwrs");
    ASSERT_EQ(t.world.frame(), 344);
    for (int p : c.presses) t.world.tap("s10_d" + std::to_string(p));
    EXPECT_EQ(t.flag("idrwrs_10"), c.opens);
    EXPECT_EQ(t.world.frame(), c.opens ? 346 : 344);
    if (!c.opens) {
      EXPECT_EQ(t.progress(), c.progress);
      // A wrong press still opens its own drawer and shuts the others; it is just the progress
      // that is lost. This needs at least one press in every row.
      EXPECT_THAT(t.openDrawers(), ElementsAre(c.presses.back())) << "only the drawer pressed last stands open";
    }
  }
}

// The chip is held but never selected, and the solve takes it all the same. Its ic_pos_10 flag
// stays set, so a spent item still counts as picked up.
TEST_F(S10, EveryDrawerSoundsAndTheLastOneOpensWithTheChipSpent) {
  hold("ic");
  hold("fan");
  world.tap("s10_fan");  // another item selected: the solve clears it too
  world.tap("s10_drwrs");
  for (int d : {1, 6, 4, 2, 3}) {
    world.sounds();
    world.tap("s10_d" + std::to_string(d));
    EXPECT_THAT(world.sounds(), ElementsAre("sndopendrwr1"));
  }
  world.tap("s10_d5");
  // The last press plays its own drawer sound first, then the sound of the solve.
  EXPECT_THAT(world.sounds(), ElementsAre("sndopendrwr1", "sndbeepreset"));
  EXPECT_EQ(world.frame(), 346);
  EXPECT_FALSE(world.shown("s10_ic"));
  EXPECT_TRUE(flag("ic_pos_10"));
  EXPECT_FALSE(flag("fan_foc_10"));
  EXPECT_DOUBLE_EQ(doc->slot(1)->alpha(), 1.0);
  // Solved, the chest opens from its shut view; the open drawer has no close until it is emptied.
  taps({"s10_back1", "s10_drwrs"});
  EXPECT_EQ(world.frame(), 345);
  world.sounds();
  world.tap("s10_opendrwr");
  EXPECT_THAT(world.sounds(), ElementsAre("sndopendrwr1"));
  EXPECT_EQ(world.frame(), 346);
  EXPECT_EQ(doc->find("s10_closedrwr"), nullptr);
  world.tap("s10_getcct");
  EXPECT_EQ(world.frame(), 347);
  world.sounds();
  world.tap("s10_closedrwr");
  EXPECT_THAT(world.sounds(), ElementsAre("sndclosedrwr1"));
  world.tap("s10_opendrwr");
  // The emptied drawer is remembered: it reopens at 347, not at 346 where the circuit was still to
  // be taken.
  EXPECT_EQ(world.frame(), 347);
}

TEST_F(S10, LeavingTheDrawersStartsTheSequenceAgain) {
  world.tap("s10_drwrs");
  EXPECT_EQ(progress(), "");
  EXPECT_THAT(openDrawers(), IsEmpty());
  taps({"s10_d1", "s10_d6", "s10_d4"});
  ASSERT_EQ(progress(), "c");
  taps({"s10_back1", "s10_drwrs"});
  EXPECT_EQ(progress(), "");
  EXPECT_THAT(openDrawers(), IsEmpty());
  // The old progress counts for nothing: drawer 2 now is a wrong press.
  taps({"s10_d2", "s10_d3", "s10_d5"});
  // Had the c survived, 2, 3 and 5 would have completed 1 6 4 2 3 5 and set this flag.
  EXPECT_FALSE(flag("idrwrs_10"));
  // Menu and resume come back through the entry view, and the sequence starts afresh again.
  taps({"s10_back1", "s10_drwrs", "s10_d1"});
  ASSERT_EQ(progress(), "a");
  taps({"menu_btn", "resume_btn", "s10_drwrs"});
  EXPECT_EQ(progress(), "");
}

TEST_F(S10, WrongLaptopCodeShowsTheMarkerUntilTheNextStep) {
  toLaptopLock();
  EXPECT_DOUBLE_EQ(markerAlpha(), 0.0);
  // The wheels are untouched here, so this first try is a miss.
  world.tap("s10_enter1");
  EXPECT_THAT(world.sounds(), ElementsAre("sndbeepreset"));
  EXPECT_DOUBLE_EQ(markerAlpha(), 1.0);
  EXPECT_EQ(world.frame(), 352);
  world.tap("s10_lock2");
  EXPECT_THAT(world.sounds(), ElementsAre("sndbeep"));
  EXPECT_DOUBLE_EQ(markerAlpha(), 0.0);
  EXPECT_EQ(digit(2), "1");
  world.tap("s10_enter1");
  EXPECT_DOUBLE_EQ(markerAlpha(), 1.0);
  EXPECT_EQ(digit(2), "1") << "a miss keeps the digits";
  // The fourth wheel reads 0 on every entry, and the marker is gone.
  tapTimes("s10_lock4", 3);
  ASSERT_EQ(digit(4), "3");
  taps({"s10_back1", "s10_lap", "s10_openlap"});
  EXPECT_EQ(digit(4), "0");
  EXPECT_DOUBLE_EQ(markerAlpha(), 0.0);
  // 3 1 8 0 opens it, with the laptop's sound and nothing taken away.
  hold("fan");
  world.tap("s10_fan");
  tapTimes("s10_lock1", 3);
  // The tap counts assume every wheel starts at 0. Wheel 2 was left at 1 before the view was left,
  // so one tap giving the right digit shows that it started over as well.
  tapTimes("s10_lock2", 1);
  tapTimes("s10_lock3", 8);
  // Ten taps take the fourth wheel once round, from 0 through 9 and back to 0.
  tapTimes("s10_lock4", 10);
  world.sounds();
  world.tap("s10_enter1");
  EXPECT_THAT(world.sounds(), ElementsAre("sndlap1"));
  EXPECT_EQ(world.frame(), 353);
  EXPECT_TRUE(flag("ilap_10"));
  // Unlike the drawer solve, which clears the selection, this one leaves the fan selected.
  EXPECT_TRUE(flag("fan_foc_10"));
  // Unlocked, the laptop opens straight away, with the same sound.
  taps({"s10_back1", "s10_lap"});
  world.sounds();
  world.tap("s10_openlap");
  EXPECT_THAT(world.sounds(), ElementsAre("sndlap1"));
  EXPECT_EQ(world.frame(), 353);
}

TEST_F(S10, TheCableJoinsOnlyInTheCircuitsCloseUp) {
  hold("cct");
  hold("cable");
  world.tap("s10_cct");
  ASSERT_EQ(doc->examine().currentFrame(), 40);
  // The circuit is the selected item at this point, and holding the cable is not enough.
  world.tap("s10_usecable");
  EXPECT_THAT(world.sounds(), IsEmpty()) << "without the cable selected nothing happens";
  EXPECT_EQ(doc->examine().currentFrame(), 40);
  world.tap("s10_cable");
  EXPECT_TRUE(flag("cable_foc_10"));
  EXPECT_FALSE(flag("cct_foc_10"));
  ASSERT_EQ(doc->examine().currentFrame(), 40) << "selecting the cable leaves the circuit open";
  world.sounds();
  world.tap("s10_usecable");
  EXPECT_THAT(world.sounds(), ElementsAre("sndtick"));
  EXPECT_EQ(doc->examine().currentFrame(), 41);
  EXPECT_FALSE(world.shown("s10_cable"));
  // Both parts leave the inventory and the joined circuit takes their place.
  EXPECT_FALSE(world.shown("s10_cct"));
  EXPECT_TRUE(world.shown("s10_cct2"));
  EXPECT_FALSE(flag("cable_foc_10"));
  EXPECT_DOUBLE_EQ(doc->slot(3)->alpha(), 1.0);
}

TEST_F(S10, CircuitLeftInTheLaptopComesBackUntilTheProgrammedOneIsTaken) {
  // Set directly so that the laptop opens at 353 without its code.
  flag("ilap_10") = true;
  hold("cct2", false);
  taps({"s10_lap", "s10_openlap", "s10_cct2", "s10_usecct2"});
  ASSERT_EQ(world.frame(), 354);
  EXPECT_FALSE(world.shown("s10_cct2"));
  world.sounds();
  world.tap("s10_back3");
  // The give-back is silent, unlike the back button of the installed view, which plays the pick-up
  // sound.
  EXPECT_THAT(world.sounds(), IsEmpty());
  EXPECT_EQ(world.frame(), 335);
  EXPECT_TRUE(world.shown("s10_cct2"));
  // The flag stays set although the circuit is back in hand, so it can't be read as "the circuit
  // is in the laptop".
  EXPECT_TRUE(flag("cct2_test_10"));
  // Put in again, then left through the menu: the entry view hands it back on resume.
  taps({"s10_lap", "s10_openlap", "s10_cct2", "s10_usecct2"});
  ASSERT_EQ(world.frame(), 354);
  taps({"menu_btn", "resume_btn"});
  EXPECT_EQ(world.frame(), 335);
  EXPECT_TRUE(world.shown("s10_cct2"));
  // Installed and taken: gone for good.
  taps({"s10_lap", "s10_openlap", "s10_cct2", "s10_usecct2"});
  world.sounds();
  world.tap("s10_install");
  EXPECT_THAT(world.sounds(), ElementsAre("sndbeep"));
  ASSERT_EQ(world.frame(), 355);
  world.tap("s10_getcct3");
  EXPECT_EQ(world.frame(), 353);
  EXPECT_TRUE(world.shown("s10_cct3"));
  // Going back to the entry view is what returned cct2 on resume above, so this is where it would
  // wrongly reappear; having cct3 prevents that.
  world.tap("s10_back1");
  EXPECT_FALSE(world.shown("s10_cct2"));
}

TEST_F(S10, InstalledCircuitIsHandedOutByTheBackBadgeToo) {
  flag("ilap_10") = true;
  hold("cct2", false);
  taps({"s10_lap", "s10_openlap", "s10_cct2", "s10_usecct2", "s10_install"});
  ASSERT_EQ(world.frame(), 355);
  world.sounds();
  // Leaving the installed view without tapping s10_getcct3 still hands over cct3, so the player
  // can't walk away from it.
  world.tap("s10_back4");
  EXPECT_THAT(world.sounds(), ElementsAre("sndgetitem"));
  EXPECT_EQ(world.frame(), 335);
  EXPECT_TRUE(flag("cct3_pos_10"));
  EXPECT_TRUE(world.shown("s10_cct3"));
  EXPECT_FALSE(world.shown("s10_cct2"));
}

TEST(S10Safe, TheSafeOpensToTheViewItsFlagsSay) {
  struct Case {
    std::vector<const char*> flags;
    int frame;
    std::vector<std::string> sounds;
  };
  // The lock is tested first: with cct3_test_10 alone the safe still asks for its knobs at 357.
  // The circuit flag matters once isafe_10 is set, choosing 359 over 358.
  const Case cases[] = {
      {{}, 357, {}},
      {{"cct3_test_10"}, 357, {}},
      {{"isafe_10"}, 358, {"sndopencloset"}},
      {{"isafe_10", "cct3_test_10"}, 359, {"sndopencloset"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    ComputerRoom t;
    for (const char* f : c.flags) t.flag(f) = true;
    t.world.tap("s10_safe");
    t.world.sounds();
    t.world.tap("s10_opensafe");
    EXPECT_EQ(t.world.sounds(), c.sounds);
    EXPECT_EQ(t.world.frame(), c.frame);
  }
}

TEST_F(S10, KnobsTurnInQuartersAndOpenOnlyAtTheirCode) {
  taps({"s10_safe", "s10_opensafe"});
  ASSERT_EQ(world.frame(), 357);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(doc->find("s10_ptr" + std::to_string(i))->rotation(), -90);
  world.sounds();
  world.tap("s10_ptr2");
  EXPECT_THAT(world.sounds(), ElementsAre("sndclick"));
  EXPECT_EQ(doc->find("s10_ptr2")->rotation(), 0);
  EXPECT_EQ(doc->find("s10_ptr1")->rotation(), -90) << "a tap turns the tapped knob only";
  tapTimes("s10_ptr2", 2);
  EXPECT_EQ(doc->find("s10_ptr2")->rotation(), 180);
  // From -90, two quarter turns bring knob 1 to 90. With knob 2 at 180 and knob 3 turned once to 0
  // below, the code is 90, 180, 0.
  tapTimes("s10_ptr1", 2);
  world.sounds();
  world.tap("s10_enter2");
  EXPECT_THAT(world.sounds(), ElementsAre("sndclosed")) << "knob 3 still points left";
  EXPECT_EQ(world.frame(), 357);
  world.tap("s10_ptr3");
  world.sounds();
  world.tap("s10_enter2");
  EXPECT_THAT(world.sounds(), ElementsAre("sndopencloset"));
  EXPECT_EQ(world.frame(), 358);
  EXPECT_TRUE(flag("isafe_10"));
  // The inner compartment is offered only once the circuit is fitted.
  EXPECT_EQ(doc->find("s10_usesafe"), nullptr);
  hold("cct3");
  taps({"s10_cct3", "s10_usecct3"});
  EXPECT_EQ(world.frame(), 359);
  world.sounds();
  world.tap("s10_usesafe");
  EXPECT_THAT(world.sounds(), ElementsAre("sndopenfridge"));
  EXPECT_EQ(world.frame(), 360);
  world.tap("s10_getkey2");
  world.tap("s10_usesafe2");
  EXPECT_EQ(world.frame(), 359);
  world.tap("s10_usesafe");
  // With key2 taken, the compartment opens to 361 instead of 360.
  EXPECT_EQ(world.frame(), 361);
  world.sounds();
  world.tap("s10_closesafe");
  EXPECT_THAT(world.sounds(), ElementsAre("sndclosecloset"));
  EXPECT_EQ(world.frame(), 356);
}

TEST(S10Uses, UsesWithoutTheirItemAreSilent) {
  struct Case {
    std::vector<const char*> flags;
    std::vector<std::string> way;
    const char* hotspot;
    int frame;
  };
  const Case cases[] = {
      {{}, {"s10_table"}, "s10_usefan", 338},
      {{"ilap_10"}, {"s10_lap", "s10_openlap"}, "s10_usecct2", 353},
      {{"isafe_10"}, {"s10_safe", "s10_opensafe"}, "s10_usecct3", 358},
      {{}, {"s10_door"}, "s10_opendoor", 362},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hotspot);
    ComputerRoom t;
    // Every item is held but none is selected, so it is the missing selection that each use must
    // refuse.
    for (const char* item : {"fan", "cct3", "key2"}) t.hold(item);
    t.hold("cct2", false);
    // The flags go in before the walk, because they decide which view the laptop and the safe open
    // to.
    for (const char* f : c.flags) t.flag(f) = true;
    for (const auto& w : c.way) t.world.tap(w);
    ASSERT_EQ(t.world.frame(), c.frame);
    t.world.sounds();
    t.world.tap(c.hotspot);
    // The door is the exception: it answers with the locked sound, though the view stays the same.
    // The std::string makes this compare the text and not two pointers.
    const bool door = std::string(c.hotspot) == "s10_opendoor";
    EXPECT_EQ(t.world.sounds(), door ? std::vector<std::string>{"sndclosed"} : std::vector<std::string>{});
    EXPECT_EQ(t.world.frame(), c.frame);
  }
}

}  // namespace
