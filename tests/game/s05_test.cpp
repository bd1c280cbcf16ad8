// Room s05 (level 3): the edge cases of its pieces, locks and door, played by taps on the game.
#include <gtest/gtest.h>

#include "game_world.h"

namespace {

using Sounds = std::vector<std::string>;

// Plays room s05 by tapping named objects and checks what the game then shows: the frame, the item
// icons, the flags, the hand and wheel angles and the sounds. The fixture owns one game world,
// made anew for every test, and SetUp jumps straight to level 3, whose entry view is frame 185.
// Reading the sounds also empties their list, so a read whose result is dropped clears earlier
// noise and the next read holds just what came after it. Tests reach a state either by real taps
// or by setting flags and icons directly, then walk on from there.
class RoomS05 : public ::testing::Test {
protected:
  // A fatal failure here makes gtest skip the test body, so no test runs from a wrong frame or
  // with doc unset. The last read drops the sounds of starting and changing level.
  void SetUp() override {
    doc = &w.started();
    doc->golevel(3);
    ASSERT_EQ(w.frame(), 185);
    w.sounds();
  }

  // Taps by name one at a time, so the object is looked up again for each tap and the game may
  // change frame between two of them.
  void taps(const std::string& name, int times) {
    for (int i = 0; i < times; ++i) w.tap(name);
  }
  double angle(const std::string& name) { return doc->find(name)->rotation(); }
  // Holds an item as its pick-up would have left it.
  void hold(const std::string& item, bool flag = true) {
    // With flag false just the icon appears and the possession flag is left as it was. A view that
    // chooses its frame by that flag would then still act as if the item had not been picked up.
    if (flag) doc->flag(item + "_pos_05") = true;
    doc->showIcon("s05_" + item, true);
  }
  // Must be called from the room's entry view, where the bed can be tapped. A failed ASSERT leaves
  // this helper but not the calling test, which would go on and report further failures.
  void toAlarm() {
    w.tap("s05_bed");
    w.tap("s05_alarm");
    ASSERT_EQ(w.frame(), 195);
    w.sounds();
  }
  // Works while ibed_05 is unset; once it is set the same two taps lead to the opened base and the
  // frame check fails. Sounds are not cleared here, so a caller can check that the way in was
  // silent.
  void toBedLock() {
    w.tap("s05_bedb");
    w.tap("s05_openbed");
    ASSERT_EQ(w.frame(), 199);
  }
  // The wheels as the wardrobe's drawing shows them, from their placed -120.
  void setWheels() {
    // The taps are relative, so this gives the code just on a fresh visit. At 60 degrees a tap, as
    // wheel 3 shows, five taps take it from -120 to 180.
    taps("s05_rot1", 2);
    taps("s05_rot2", 3);
    taps("s05_rot3", 5);
    taps("s05_rot4", 1);
  }

  gametest::GameWorld w;
  game::GameDocument* doc = nullptr;
};

TEST_F(RoomS05, NoteHalvesJoinInEitherOrder) {
  struct Piece {
    const char* icon;
    std::vector<std::string> taps;
  };
  // Both routes end with the back button, so the other piece's route can start from the room view,
  // whichever of them comes first.
  const Piece doll{"s05_hint1", {"s05_mirror", "s05_doll1", "s05_gethint1", "s05_back1"}};
  const Piece pillow{"s05_hint2", {"s05_bed", "s05_pillow1", "s05_gethint2", "s05_back1"}};
  const std::pair<Piece, Piece> orders[] = {{doll, pillow}, {pillow, doll}};
  for (const auto& [first, second] : orders) {
    SCOPED_TRACE(std::string(first.icon) + " first");
    doc->golevel(3);  // the level reset: nothing held
    for (const auto& t : first.taps) w.tap(t);
    EXPECT_TRUE(w.shown(first.icon)) << "one piece alone shows its own icon";
    EXPECT_FALSE(w.shown(second.icon));
    EXPECT_FALSE(w.shown("s05_hint3"));
    for (const auto& t : second.taps) w.tap(t);
    EXPECT_FALSE(w.shown("s05_hint1"));
    EXPECT_FALSE(w.shown("s05_hint2"));
    EXPECT_TRUE(w.shown("s05_hint3"));
  }
}

TEST_F(RoomS05, ClockHandsAreJudgedAfterEveryTap) {
  // The hands start at -60 and 60 and turn 30 degrees a tap. The clock opens at -150 and -90,
  // which is nine taps on the first hand and seven on the second.
  toAlarm();
  EXPECT_EQ(angle("s05_ptr1"), -60);
  EXPECT_EQ(angle("s05_ptr2"), 60);

  w.tap("s05_ptr2");
  EXPECT_EQ(angle("s05_ptr2"), 90);
  EXPECT_EQ(angle("s05_ptr1"), -60) << "a tap turns the tapped hand only";
  EXPECT_EQ(w.sounds(), (Sounds{"sndclick", "sndclosed"})) << "a miss";
  // From 90, six taps add 180 and make 270, which reads as -90. That is the second hand's opening
  // angle, so from here the first hand alone decides.
  taps("s05_ptr2", 6);
  EXPECT_EQ(angle("s05_ptr2"), -90) << "past 180 the angle reads negative";
  taps("s05_ptr1", 8);
  EXPECT_EQ(angle("s05_ptr1"), 180) << "180 stays 180";
  EXPECT_EQ(w.frame(), 195);
  EXPECT_FALSE(doc->flag("ialarm_05"));

  // Drops the clicks and misses of the fourteen taps before, so that the empty list below speaks
  // for the stop button alone.
  w.sounds();
  w.tap("s05_enter1");
  EXPECT_TRUE(w.sounds().empty()) << "the stop button does nothing";
  EXPECT_EQ(w.frame(), 195);
  EXPECT_EQ(angle("s05_ptr1"), 180);

  // 180 plus 30 is 210, read as -150. With the other hand already at -90 this completes the code,
  // and the opening sound takes the place of the miss sound.
  w.tap("s05_ptr1");
  EXPECT_EQ(w.sounds(), (Sounds{"sndclick", "sndlock"})) << "the tap that opens it";
  EXPECT_EQ(w.frame(), 196);
  EXPECT_TRUE(doc->flag("ialarm_05"));
}

TEST_F(RoomS05, ClockHandsStartAgainOnEveryVisit) {
  toAlarm();
  // Moves both hands off their start, to 30 and 90, without reaching the code. If the angles
  // outlived the visit, the checks after coming back would see these values.
  taps("s05_ptr1", 3);
  w.tap("s05_ptr2");
  w.tap("s05_back2");
  EXPECT_EQ(w.frame(), 191);
  w.tap("s05_alarm");
  EXPECT_EQ(angle("s05_ptr1"), -60);
  EXPECT_EQ(angle("s05_ptr2"), 60);
}

TEST_F(RoomS05, OpeningTheClockTakesTheNoteWhateverIsSelected) {
  hold("hint4", false);
  hold("pliers1");
  w.tap("s05_pliers1");
  ASSERT_TRUE(doc->flag("pliers1_foc_05"));
  // Tapping the pliers both selects them and opens their close-up. It is closed again before
  // walking on, and the selection has to survive that for the test to mean anything.
  w.tap("close1_btn");
  toAlarm();
  taps("s05_ptr2", 7);
  taps("s05_ptr1", 9);
  EXPECT_EQ(w.frame(), 196);
  EXPECT_FALSE(w.shown("s05_hint4")) << "the clue is used up, selected or not";
  EXPECT_TRUE(w.shown("s05_pliers1"));
  EXPECT_FALSE(doc->flag("pliers1_foc_05"));
  // A selected item marks its slot through the alpha, so all six at 1 shows that no mark is left
  // behind after the selection was cleared.
  for (int slot = 1; slot <= 6; ++slot) EXPECT_EQ(doc->slot(slot)->alpha(), 1) << "slot " << slot;
}

TEST_F(RoomS05, EmptiedClockShowsTwoViews) {
  // Stands in for solving the hands: the flag alone makes the alarm lead to the open clock.
  doc->flag("ialarm_05") = true;
  w.tap("s05_bed");
  w.tap("s05_alarm");
  EXPECT_EQ(w.frame(), 196) << "the open clock, not its lock";
  w.tap("s05_getkey2");
  EXPECT_EQ(w.frame(), 197) << "straight after the pick-up";
  EXPECT_TRUE(doc->flag("key2_pos_05"));
  EXPECT_TRUE(w.shown("s05_key2"));
  // The spot is absent from the frame, not just hidden, so a second pick-up has nothing to tap.
  EXPECT_EQ(doc->find("s05_getkey2"), nullptr);
  w.tap("s05_back2");
  w.tap("s05_alarm");
  EXPECT_EQ(w.frame(), 194) << "reached again from the bed";
  EXPECT_EQ(doc->find("s05_getkey2"), nullptr);
  w.tap("s05_back2");
  EXPECT_EQ(w.frame(), 191);
}

TEST_F(RoomS05, BedBaseLock) {
  toBedLock();
  EXPECT_TRUE(w.sounds().empty()) << "the locked base leads to its lock silently";
  for (const char* wheel : {"s05_wheel1", "s05_wheel2", "s05_wheel3", "s05_wheel4"}) EXPECT_EQ(angle(wheel), -120);

  w.tap("s05_rot3");
  // On this lock sndlock is the sound of a wheel turning, while on the alarm clock it marks the
  // opening.
  EXPECT_EQ(w.sounds(), Sounds{"sndlock"});
  EXPECT_EQ(angle("s05_wheel3"), -60);
  w.tap("s05_enter2");
  EXPECT_EQ(w.sounds(), Sounds{"sndclosed"}) << "a wrong code";
  EXPECT_EQ(angle("s05_wheel3"), -60) << "keeps the wheels";
  EXPECT_EQ(w.frame(), 199);
  EXPECT_FALSE(doc->flag("ibed_05"));

  w.tap("s05_back1");
  toBedLock();
  EXPECT_EQ(angle("s05_wheel3"), -120) << "a new visit shows the placed angles";

  // Relies on the fresh visit just made: with wheel 3 still at -60, the same five taps would carry
  // it one step too far.
  setWheels();
  w.sounds();
  w.tap("s05_enter2");
  EXPECT_EQ(w.sounds(), Sounds{"sndclick"});
  EXPECT_EQ(w.frame(), 200);
  EXPECT_TRUE(doc->flag("ibed_05"));

  w.tap("s05_back1");
  w.tap("s05_bedb");
  w.sounds();
  w.tap("s05_openbed");
  EXPECT_EQ(w.sounds(), Sounds{"sndmove1"}) << "open, the base opens with a sound";
  EXPECT_EQ(w.frame(), 200) << "the milk still in it";
  w.tap("s05_getmilk");
  w.tap("s05_closebed");
  w.tap("s05_openbed");
  EXPECT_EQ(w.frame(), 201) << "empty once the milk is taken";
}

TEST_F(RoomS05, PliersOnTheWireNeedTheirSelection) {
  hold("hint1");
  hold("pliers3", false);
  w.tap("s05_wardrobe");
  ASSERT_EQ(w.frame(), 204);
  w.sounds();
  w.tap("s05_usepliers3");
  // Selects a different item, so the spot is tried first with nothing selected and then with the
  // wrong thing selected. The empty sound list below covers both tries and this tap.
  w.tap("s05_hint1");
  w.tap("s05_usepliers3");
  EXPECT_TRUE(w.sounds().empty());
  EXPECT_EQ(w.frame(), 204);
  EXPECT_FALSE(doc->flag("pliers3_test_05"));
  EXPECT_TRUE(doc->flag("hint1_foc_05")) << "the other item stays selected";

  w.tap("s05_pliers3");
  w.tap("s05_usepliers3");
  EXPECT_EQ(w.sounds(), Sounds{"sndblade"});
  EXPECT_EQ(w.frame(), 205);
  EXPECT_FALSE(w.shown("s05_pliers3"));
  w.tap("s05_back1");
  w.tap("s05_wardrobe");
  EXPECT_EQ(w.frame(), 205) << "freed for good";
}

TEST_F(RoomS05, CloseupCombinationsNeedTheAppliedItemSelected) {
  // The shown item opens its close-up; the spot there does nothing, silently, until the applied
  // item is selected too.
  struct Case {
    // The shown and applied fields hold bare item words, to which the test adds the s05_ prefix,
    // while spot and result are full object names. Both frames belong to the close-up clip, not to
    // the room.
    const char* shown;
    const char* applied;
    const char* spot;
    int frame, next;
    const char* result;
  };
  const Case cases[] = {{"pliers1", "pliers2", "s05_usepliers2", 19, 20, "s05_pliers3"},
                        {"hint3", "milk", "s05_usemilk", 21, 22, "s05_hint4"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spot);
    // Both cases share one world, so the level is reset to keep the first case's items out of the
    // second.
    doc->golevel(3);
    hold(c.shown, false);
    hold(c.applied);
    w.tap(std::string("s05_") + c.shown);
    ASSERT_EQ(doc->examine().currentFrame(), c.frame);
    w.sounds();
    w.tap(c.spot);
    EXPECT_TRUE(w.sounds().empty());
    EXPECT_EQ(doc->examine().currentFrame(), c.frame);
    EXPECT_TRUE(w.shown(std::string("s05_") + c.shown));
    EXPECT_TRUE(w.shown(std::string("s05_") + c.applied));
    EXPECT_FALSE(w.shown(c.result));

    w.tap(std::string("s05_") + c.applied);
    EXPECT_EQ(doc->examine().currentFrame(), c.frame) << "selecting the applied item keeps the close-up";
    w.tap(c.spot);
    EXPECT_EQ(doc->examine().currentFrame(), c.next);
    EXPECT_FALSE(w.shown(std::string("s05_") + c.shown));
    EXPECT_FALSE(w.shown(std::string("s05_") + c.applied));
    EXPECT_TRUE(w.shown(c.result));
  }
}

TEST_F(RoomS05, DoorOpensWithTheKeyOnceAndThenWithoutIt) {
  hold("key2");
  hold("milk");
  w.tap("s05_door");
  ASSERT_EQ(w.frame(), 207);
  // Selects the milk in front of the door, so the first try is made with a wrong item while the
  // key is held but not selected.
  w.tap("s05_milk");
  w.sounds();
  w.tap("s05_opendoor");
  EXPECT_EQ(w.sounds(), Sounds{"sndclosed"});
  EXPECT_EQ(w.frame(), 207);
  EXPECT_TRUE(doc->flag("milk_foc_05")) << "the wrong item stays selected";

  // Selecting the key moves the selection off the milk, with no need to deselect first.
  w.tap("s05_key2");
  w.tap("s05_opendoor");
  EXPECT_EQ(w.sounds(), Sounds{"sndopendoor"});
  EXPECT_EQ(w.frame(), 208);
  EXPECT_TRUE(doc->flag("key2_test_05"));
  EXPECT_FALSE(w.shown("s05_key2"));

  // The key's icon is gone by now, so the door can open again just because key2_test_05 remembers
  // its use.
  w.tap("s05_back1");
  w.tap("s05_door");
  w.tap("s05_opendoor");
  EXPECT_EQ(w.sounds(), Sounds{"sndopendoor"});
  EXPECT_EQ(w.frame(), 208) << "the open door needs no key";
}

}  // namespace
