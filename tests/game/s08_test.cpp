// Room s08 (level 15): the tables against the data and the room's own turns: the cd taken in
// place once, the clock's silent misses, the safe's switches, the paper spent in either form,
// the hot pot that has no possession flag, and the box's close-up. The walk is a runner script
// (tests/walkthroughs/s08.txt).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "room_world.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives room s08 through its puzzles and checks views, close-ups, icons, flags and sounds after
// the taps. SittingRoom opens the world in this room and can be built on its own, so table tests
// make a fresh one for each case, while the S08 fixture hands one to each of the other tests. The
// flags carry the room's state: views are chosen from them on entry, so a test may set some first
// and then walk in. Selection is separate from holding, and many steps check that a spent item
// loses its icon, its selection and its slot's mark. Reading the sounds empties their list.
struct SittingRoom : gametest::RoomWorld {
  SittingRoom() : RoomWorld(8) {}
  double rotation(const char* name) { return doc->find(name)->rotation(); }
};

struct S08 : ::testing::Test, SittingRoom {};

TEST_F(S08, CdIsTakenInPlaceOnceAndItsSpotStaysBare) {
  world.tap("s08_commode");
  EXPECT_FALSE(world.shown("s08_msk2"));
  world.tap("s08_getcd");
  // Nothing was read before this, so the list also shows that tapping the commode made no sound of
  // its own.
  EXPECT_THAT(world.sounds(), ElementsAre("sndgetitem"));
  EXPECT_EQ(world.frame(), 279);
  EXPECT_TRUE(world.shown("s08_msk2"));
  EXPECT_TRUE(world.shown("s08_cd"));
  // Selected, to see that a second take leaves it alone; silent on the open drawer's views too.
  world.tap("s08_cd");
  // Closes the close-up that selecting the cd opened; the cd stays selected.
  world.tap("close1_btn");
  world.sounds();
  world.tap("s08_getcd");
  EXPECT_THAT(world.sounds(), IsEmpty());
  EXPECT_TRUE(flag("cd_foc_08"));
  // Skips the drawer's lock, so the loop can visit both views of the open drawer: 281 with the
  // lighter in it and 282 without.
  flag("idrwr_08") = true;
  for (bool lighterTaken : {false, true}) {
    SCOPED_TRACE(lighterTaken);
    flag("lighter_pos_08") = lighterTaken;
    // The back button leads to the room from the commode and from the open drawer alike, so both
    // passes can use the same route.
    taps({"s08_back1", "s08_commode", "s08_opendrwr"});
    ASSERT_EQ(world.frame(), lighterTaken ? 282 : 281);
    EXPECT_TRUE(world.shown("s08_msk2"));
    world.sounds();
    world.tap("s08_getcd");
    EXPECT_THAT(world.sounds(), IsEmpty());
  }
}

TEST_F(S08, ClockHandsOpenOnTheTapThatReachesTheCodeAndMissesAreSilent) {
  hold("cd");
  // Selects the cd, so that the end of the test can show the opening clock clearing the selection
  // along with the icon.
  world.tap("s08_cd");
  world.tap("close1_btn");
  world.tap("s08_clock");
  ASSERT_EQ(world.frame(), 285);
  EXPECT_EQ(rotation("s08_ptr1"), 0);
  EXPECT_EQ(rotation("s08_ptr2"), 30);
  world.sounds();
  // The long hand goes by 180 to -150 on its way round.
  tapTimes("s08_ptr2", 5);
  EXPECT_EQ(rotation("s08_ptr2"), 180);
  world.tap("s08_ptr2");
  EXPECT_EQ(rotation("s08_ptr2"), -150);
  EXPECT_THAT(world.sounds(), ElementsAre("sndtick", "sndtick", "sndtick", "sndtick", "sndtick", "sndtick"));
  // Left and entered again, both hands are back at 0 and 30.
  taps({"s08_back1", "s08_clock"});
  EXPECT_EQ(rotation("s08_ptr1"), 0);
  EXPECT_EQ(rotation("s08_ptr2"), 30);
  // Nine taps add 270 to 30 and give 300, read as -60. With the long hand there, the second tap on
  // the short hand completes the code.
  tapTimes("s08_ptr2", 9);
  world.tap("s08_ptr1");
  world.sounds();
  world.tap("s08_ptr1");
  // The opening tap still ticks first and then adds its own sound. No tap on the way here gave a
  // miss sound, unlike an ordinary code lock that is judged by a button.
  EXPECT_THAT(world.sounds(), ElementsAre("sndtick", "sndbeepreset"));
  EXPECT_EQ(world.frame(), 286);
  EXPECT_TRUE(flag("iclock_08"));
  EXPECT_FALSE(world.shown("s08_cd"));
  EXPECT_FALSE(flag("cd_foc_08"));
  // Spending the cd leaves its possession flag set, so the commode goes on treating its spot as
  // emptied.
  EXPECT_TRUE(flag("cd_pos_08"));
  taps({"s08_back1", "s08_clock"});
  EXPECT_EQ(world.frame(), 286);
}

TEST_F(S08, SafeSwitchesWrapAndStartAtTheFirstPositionOnEveryVisit) {
  taps({"s08_rack", "s08_openrack", "s08_opensafe"});
  ASSERT_EQ(world.frame(), 293);
  auto* clip = doc->find<rt::Clip>("s08_mirmc1");
  tapTimes("s08_swmr1", 5);
  EXPECT_EQ(doc->fields().get("is1_08")->get<int>(), 5);
  EXPECT_EQ(clip->currentFrame(), 6);
  // There are six positions, 0 to 5, shown on frames 1 to 6, so the sixth tap wraps to 0 and frame
  // 1.
  world.tap("s08_swmr1");
  EXPECT_EQ(doc->fields().get("is1_08")->get<int>(), 0);
  EXPECT_EQ(doc->find<rt::Clip>("s08_mirmc1")->currentFrame(), 1);
  // Sets 2, 4 and 4, one tap short on the third switch. The first switch was just wrapped back to
  // 0, so its two taps count from there.
  tapTimes("s08_swmr1", 2);
  tapTimes("s08_swmr2", 4);
  tapTimes("s08_swmr3", 4);
  world.sounds();
  world.tap("s08_enter2");
  EXPECT_THAT(world.sounds(), ElementsAre("sndclosed"));
  EXPECT_EQ(world.frame(), 293);
  EXPECT_EQ(doc->fields().get("is3_08")->get<int>(), 4);
  taps({"s08_back1", "s08_rack", "s08_openrack", "s08_opensafe"});
  for (const char* c : {"is1_08", "is2_08", "is3_08"}) EXPECT_EQ(doc->fields().get(c)->get<int>(), 0) << c;
  for (const char* c : {"s08_mirmc1", "s08_mirmc2", "s08_mirmc3"}) EXPECT_EQ(doc->find<rt::Clip>(c)->currentFrame(), 1);
  // The visit has reset the switches to 0, so the tap counts are the code itself: 2, 4, 5.
  tapTimes("s08_swmr1", 2);
  tapTimes("s08_swmr2", 4);
  tapTimes("s08_swmr3", 5);
  world.sounds();
  world.tap("s08_enter2");
  EXPECT_THAT(world.sounds(), ElementsAre("sndbeepreset", "sndopenfridge"));
  EXPECT_EQ(world.frame(), 294);
  EXPECT_TRUE(flag("isafe_08"));
}

TEST(S08Drawer, DrawerSpendsThePaperInEitherForm) {
  for (const char* paper : {"paper", "paper2"}) {
    SCOPED_TRACE(paper);
    SittingRoom t;
    // The first form is held with its possession flag and the second by its icon alone. The drawer
    // must clear either, without relying on how the paper came to be held.
    t.hold(paper, std::string(paper) == "paper");
    t.hold("pencil");
    t.world.tap(("s08_" + std::string(paper)).c_str());  // selected: the drawer clears it too
    t.world.tap("close1_btn");
    t.taps({"s08_commode", "s08_opendrwr"});
    ASSERT_EQ(t.world.frame(), 280);
    // The lock's code as taps from a fresh visit: 6, 1 and 3.
    t.tapTimes("s08_lock1", 6);
    t.world.tap("s08_lock2");
    t.tapTimes("s08_lock3", 3);
    t.world.sounds();
    t.world.tap("s08_enter1");
    EXPECT_THAT(t.world.sounds(), ElementsAre("sndopendrwr1"));
    EXPECT_EQ(t.world.frame(), 281);
    EXPECT_FALSE(t.world.shown("s08_paper"));
    EXPECT_FALSE(t.world.shown("s08_paper2"));
    EXPECT_FALSE(t.flag(std::string(paper) + "_foc_08"));
    // The pencil is held all along and must stay, since the drawer uses up the paper alone.
    EXPECT_TRUE(t.world.shown("s08_pencil"));
  }
}

TEST_F(S08, PencilWorksOnlyInThePapersCloseUp) {
  hold("paper");
  hold("pencil");
  world.tap("s08_paper");
  ASSERT_EQ(closeup(), 27);
  world.sounds();
  world.tap("s08_usepencil");  // the paper itself selected: nothing
  EXPECT_THAT(world.sounds(), IsEmpty());
  EXPECT_EQ(closeup(), 27);
  // Moves the selection from the paper to the pencil without closing or changing the paper's
  // close-up, which is where the pencil has to be used.
  world.tap("s08_pencil");
  EXPECT_EQ(closeup(), 27);
  world.tap("s08_usepencil");
  EXPECT_THAT(world.sounds(), ElementsAre("sndscratch"));
  EXPECT_EQ(closeup(), 28);
  // The rubbing swaps one icon for another: paper2 replaces the paper and the pencil is used up in
  // the same step.
  EXPECT_TRUE(world.shown("s08_paper2"));
  EXPECT_FALSE(world.shown("s08_paper"));
  EXPECT_FALSE(world.shown("s08_pencil"));
  EXPECT_DOUBLE_EQ(doc->slot(1)->alpha(), 1.0);
}

TEST_F(S08, HotPotHasNoPossessionFlagAndComesBackUntilPoured) {
  // Asks whether the field exists at all, before anything is set, so a flag that is merely false
  // would not pass.
  EXPECT_FALSE(doc->fields().has("pot2_pos_08"));
  hold("pot");
  // These two flags bring the fireplace to frame 298, where the pot can be used without playing
  // the spray and the lighter first.
  flag("spray_test_08") = true;
  flag("lighter_test_08") = true;
  taps({"s08_fireplace", "s08_pot", "s08_usepot"});
  ASSERT_EQ(world.frame(), 299);
  EXPECT_FALSE(world.shown("s08_pot2"));
  // Left by its back badge without the take, the pot is handed over all the same.
  world.sounds();
  world.tap("s08_back3");
  EXPECT_THAT(world.sounds(), IsEmpty());
  EXPECT_EQ(world.frame(), 275);
  EXPECT_TRUE(world.shown("s08_pot2"));
  // Lost icon, or left by the menu: the entry view gives it back until it is poured.
  doc->showIcon("s08_pot2", false);
  taps({"menu_btn", "resume_btn"});
  ASSERT_EQ(world.frame(), 275);
  EXPECT_TRUE(world.shown("s08_pot2"));
  // With this set, hiding the icon and entering again must leave it hidden. The flag that records
  // the pouring is what stops the pot from coming back.
  flag("pot2_test_08") = true;
  doc->showIcon("s08_pot2", false);
  taps({"menu_btn", "resume_btn"});
  EXPECT_FALSE(world.shown("s08_pot2"));
}

TEST_F(S08, BoxShutsWithoutThePotAndKey2KeepsItsFlag) {
  hold("box");
  // The icon is shown directly, because this item has no possession flag to set.
  doc->showIcon("s08_pot2", true);
  world.tap("s08_box");
  ASSERT_EQ(closeup(), 30);
  world.tap("s08_openbox");
  ASSERT_EQ(closeup(), 31);
  world.sounds();
  // The pot is held but not selected, so the same spot that would take the water shuts the box
  // instead and returns the close-up from 31 to 30.
  world.tap("s08_usepot2");
  EXPECT_THAT(world.sounds(), ElementsAre("sndclosebox"));
  EXPECT_EQ(closeup(), 30);
  EXPECT_FALSE(flag("pot2_test_08"));
  taps({"s08_openbox", "s08_pot2"});
  ASSERT_EQ(closeup(), 31);
  world.sounds();
  world.tap("s08_usepot2");
  EXPECT_THAT(world.sounds(), ElementsAre("sndspill"));
  EXPECT_EQ(closeup(), 32);
  EXPECT_TRUE(flag("pot2_test_08"));
  EXPECT_FALSE(flag("pot2_foc_08"));
  EXPECT_FALSE(world.shown("s08_pot2"));
  EXPECT_DOUBLE_EQ(doc->slot(5)->alpha(), 1.0);
  // After the pouring, opening the box again leads to 33, where the key can be taken, and no
  // longer to 31.
  taps({"s08_closebox", "s08_openbox"});
  EXPECT_EQ(closeup(), 33);
  world.sounds();
  world.tap("s08_getkey2");
  EXPECT_THAT(world.sounds(), ElementsAre("sndgetitem"));
  // Frame 1 is the close-up with nothing shown, so taking the key also closes it, and the box goes
  // from the slots.
  EXPECT_EQ(closeup(), 1);
  EXPECT_TRUE(flag("key2_pos_08"));
  EXPECT_TRUE(world.shown("s08_key2"));
  EXPECT_FALSE(world.shown("s08_box"));
  EXPECT_FALSE(flag("box_foc_08"));
  EXPECT_DOUBLE_EQ(doc->slot(3)->alpha(), 1.0);
}

// The spray is one thing on the coffee table: a tap on it as drawn opens the table, from the
// room and from the sofa, and both views draw it until it is taken.
TEST(S08Spray, IsDrawnOnTheCoffeeTableAndTakesTheTablesTap) {
  // The empty way taps nothing and stays in the room, so one loop covers both views.
  for (const std::vector<std::string>& way : {std::vector<std::string>{}, {"s08_sofa"}}) {
    SCOPED_TRACE(way.empty() ? "room" : "sofa");
    SittingRoom t;
    t.taps(way);
    ASSERT_TRUE(t.world.shown("s08_msk1"));
    // Asks which object would receive a tap on the drawn spray. It must be the table, or the
    // drawing would swallow the tap.
    rt::DisplayObject* hit = t.world.hitAt("s08_msk1");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->name(), "s08_table");
    t.taps({"s08_table", "s08_getspray", "s08_back1"});
    // Goes back to the view the pass began in, as the back button ends in the room for both ways.
    t.taps(way);
    EXPECT_FALSE(t.world.shown("s08_msk1")) << "taken, it is gone from the table";
  }
}

TEST(S08Routes, ViewsFollowTheFirstStateThatHolds) {
  struct Case {
    std::vector<const char*> way;
    std::vector<const char*> flags;
    int frame;
  };
  // The lighter's flag alone gives 298, just as it does together with the spray's, so the
  // lighter's state is judged first. The last fireplace row would fail if the spray's were asked
  // before it.
  const Case cases[] = {
      {{"s08_fireplace"}, {}, 296},
      {{"s08_fireplace"}, {"spray_test_08"}, 297},
      {{"s08_fireplace"}, {"spray_test_08", "lighter_test_08"}, 298},
      {{"s08_fireplace"}, {"lighter_test_08"}, 298},
      {{"s08_sofa", "s08_table"}, {}, 300},
      {{"s08_sofa", "s08_table"}, {"spray_pos_08"}, 301},
      {{"s08_sofa", "s08_chess", "s08_back2"}, {}, 276},
      {{"s08_sofa", "s08_chess", "s08_back2"}, {"paper_pos_08"}, 277},
      {{"s08_rack", "s08_opencloset"}, {"key1_test_08"}, 290},
      {{"s08_rack", "s08_opencloset"}, {"key1_test_08", "box_pos_08"}, 291},
      {{"s08_rack", "s08_openrack", "s08_opensafe"}, {"isafe_08", "pot_pos_08"}, 295},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.frame));
    // A new world for each row keeps flags set by one row from choosing the view of the next.
    SittingRoom t;
    // The flags have to be set before the walk, because a view picks its frame at the moment it is
    // entered.
    for (const char* f : c.flags) t.flag(f) = true;
    for (const char* w : c.way) t.world.tap(w);
    EXPECT_EQ(t.world.frame(), c.frame);
  }
}

}  // namespace
