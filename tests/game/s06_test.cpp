// Room s06 (level 5): the tables against the data, the hole's lamps, the telescope's two uses,
// the ruler that comes back until the drawer uses it up, the closet's dice and the level end
// through the rate screen. The walk is tests/walkthroughs/s06.txt.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "game/progress_store.h"
#include "room_world.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Checks room s06 against a table of lamp states and by walking through its views, with these five
// lamp numbers as the code of the hole. Study opens a world in the room and adds lookups for lamps
// and dice. Tests that need a new world for each case build their own Study, while the S06 fixture
// gives one to each remaining test. Flags set by hand skip a puzzle whose solving is not under
// test. Reading the sounds empties their list, so tests read once before an action to drop what
// came earlier.
const int kDimLamps[] = {10, 11, 13, 19, 22};

// Kept free of gtest so that a plain TEST can make one as a local object, even one per loop pass.
// The lookups go by name on each call, so no pointer is carried over when a view is left and
// entered again.
struct Study : gametest::RoomWorld {
  Study() : RoomWorld(6) {}
  rt::DisplayObject* lamp(int n) { return doc->find("s06_holebtn" + std::to_string(n)); }
  int clipFrame(int n) { return doc->find<rt::Clip>("s06_mirmc" + std::to_string(n))->currentFrame(); }
};

struct S06 : ::testing::Test, Study {};

TEST(S06Lamps, ALampAboveHalfDimsToPointThreeAnyOtherLightsToOne) {
  // The designed alphas are 1 and 0.3; a lamp at exactly 0.5 is not above half.
  struct Case {
    double before, after;
  };
  // The rule under test is strictly "above 0.5": 0.51 goes down to 0.3, while 0.5 itself goes up
  // to 1, as does a lamp that is fully off.
  const Case cases[] = {{1.0, 0.3}, {0.3, 1.0}, {0.51, 0.3}, {0.5, 1.0}, {0.0, 1.0}
};
  // One world serves all the cases, because each sets the lamp's alpha itself before the tap and
  // nothing else carries over.
  Study t;
  t.taps({"s06_hole", "s06_openhole"});
  ASSERT_EQ(t.world.frame(), 216);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    t.lamp(7)->setAlpha(c.before);
    t.world.sounds();
    t.world.tap("s06_holebtn7");
    EXPECT_THAT(t.world.sounds(), ElementsAre("sndlock"));
    EXPECT_DOUBLE_EQ(t.lamp(7)->alpha(), c.after);
  }
}

TEST(S06Lamps, TheHoleOpensOnlyWhenExactlyItsFiveLampsAreDim) {
  // Dim means below half and lit above it, whatever the exact alpha.
  struct Case {
    const char* what;
    std::vector<std::pair<int, double>> alphas;  // set over the code's pattern
    bool opens;
  };
  // Each row changes the finished pattern through alphas. Lamp 10 at 0.45 still counts as dim and
  // lamp 1 at 0.55 as lit, so the hole opens; lamp 13 at 0.5 is neither, so it stays shut.
  const Case cases[] = {
      {"the code", {}, true},
      {"near values", {{10, 0.45}, {1, 0.55}}, true},
      {"one of the five lit", {{19, 1.0}}, false},
      {"a sixth dim", {{25, 0.3}}, false},
      {"one at half", {{13, 0.5}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh world for each case: ihole_06 stays set once the hole has opened and would let later
    // cases past the lock.
    Study t;
    t.taps({"s06_hole", "s06_openhole"});
    // The lamps start lit at 1, so one tap on each of the five brings it to 0.3 and makes the
    // code. The row's own alphas come after this, or the taps would flip them.
    for (int n : kDimLamps) t.world.tap("s06_holebtn" + std::to_string(n));
    for (auto [n, a] : c.alphas) t.lamp(n)->setAlpha(a);
    t.world.sounds();
    t.world.tap("s06_enter1");
    EXPECT_EQ(t.flag("ihole_06"), c.opens);
    if (c.opens) {
      EXPECT_THAT(t.world.sounds(), ElementsAre("sndopencloset"));
      EXPECT_EQ(t.world.frame(), 217);
    } else {
      EXPECT_THAT(t.world.sounds(), ElementsAre("sndclosed"));
      EXPECT_EQ(t.world.frame(), 216);
      // A refused try must leave the lamps as they were. The rows that stay shut start with lamps
      // 19, 25 and 13, so lamp 10 is expected at the 0.3 its tap gave it.
      EXPECT_DOUBLE_EQ(t.lamp(10)->alpha(), c.alphas.empty() || c.alphas[0].first != 10 ? 0.3 : c.alphas[0].second);
    }
  }
}

TEST_F(S06, EveryVisitStartsTheLampsLitAndOnceOpenTheHoleSkipsItsLock) {
  // Dims lamp 3, leaves for the room and comes back, so a lamp state kept between visits would
  // show up in the loop below.
  taps({"s06_hole", "s06_openhole", "s06_holebtn3", "s06_back1", "s06_hole", "s06_openhole"});
  for (int n = 1; n <= 25; ++n) EXPECT_DOUBLE_EQ(lamp(n)->alpha(), 1.0) << n;
  flag("ihole_06") = true;
  taps({"s06_back1", "s06_hole"});
  world.sounds();
  world.tap("s06_openhole");
  EXPECT_THAT(world.sounds(), ElementsAre("sndopencloset"));
  EXPECT_EQ(world.frame(), 217);
  // With the ball marked as taken, the open hole has a second view: 218 in place of 217.
  flag("ball_pos_06") = true;
  taps({"s06_closehole", "s06_openhole"});
  EXPECT_EQ(world.frame(), 218);
}

TEST_F(S06, TheScopeSpotLooksThroughBareUnlessTheGridIsSelected) {
  // Held but not selected, the grid stays held and the bare view shows.
  hold("grid");
  taps({"s06_scope"});
  ASSERT_EQ(world.frame(), 211);
  world.sounds();
  world.tap("s06_usegrid");
  EXPECT_THAT(world.sounds(), ElementsAre("sndlap1"));
  EXPECT_EQ(world.frame(), 213);
  EXPECT_FALSE(flag("grid_test_06"));
  EXPECT_TRUE(world.shown("s06_grid"));
  world.tap("s06_back2");
  EXPECT_EQ(world.frame(), 211);

  taps({"s06_grid", "s06_usegrid"});
  // The list also covers the back tap and the selecting of the grid, so those two are silent and
  // the tick belongs to fitting the grid.
  EXPECT_THAT(world.sounds(), ElementsAre("sndtick"));
  EXPECT_EQ(world.frame(), 212);
  EXPECT_TRUE(flag("grid_test_06"));
  EXPECT_FALSE(flag("grid_foc_06"));
  EXPECT_FALSE(world.shown("s06_grid"));
  EXPECT_DOUBLE_EQ(doc->slot(2)->alpha(), 1.0);
  // Once the grid is fitted, grid_test_06 decides the view: the scope leads to 212 at once, and
  // looking through it gives 214 where the bare scope gave 213.
  taps({"s06_back1", "s06_scope"});
  EXPECT_EQ(world.frame(), 212);
  world.tap("s06_scope2");
  EXPECT_EQ(world.frame(), 214);
  world.tap("s06_back2");
  EXPECT_EQ(world.frame(), 212);
}

TEST_F(S06, BallAndRulerSpotsDoNothingWithoutTheirItemSelected) {
  hold("ball");
  hold("ruler");
  struct Case {
    const char* place;
    const char* spot;
    int frame;
  };
  for (const Case& c : {Case{"s06_hinge", "s06_useball", 219}, Case{"s06_board", "s06_useruler", 221}}) {
    SCOPED_TRACE(c.spot);
    world.tap(c.place);
    world.sounds();
    world.tap(c.spot);
    EXPECT_THAT(world.sounds(), IsEmpty());
    EXPECT_EQ(world.frame(), c.frame);
    // Returns to the room, since the next case's place is tapped from there.
    world.tap("s06_back1");
  }
  EXPECT_FALSE(flag("ball_test_06"));
  EXPECT_TRUE(world.shown("s06_ball"));
  EXPECT_TRUE(world.shown("s06_ruler"));
  EXPECT_TRUE(world.shown("s06_msk1"));
}

TEST_F(S06, TheRulerComesBackUntilTheDrawerUsesItUp) {
  hold("ruler");
  // The ruler has to be selected before its spot is tapped; placing it on the board takes its icon
  // away for as long as that view lasts.
  taps({"s06_board", "s06_ruler", "s06_useruler"});
  ASSERT_EQ(world.frame(), 222);
  EXPECT_FALSE(world.shown("s06_ruler"));
  world.tap("s06_back1b");
  EXPECT_EQ(world.frame(), 210);
  EXPECT_TRUE(world.shown("s06_ruler"));

  // Left on the board through the menu: the entry frame hands it back on resume.
  taps({"s06_board", "s06_ruler", "s06_useruler", "menu_btn", "resume_btn"});
  EXPECT_EQ(world.frame(), 210);
  EXPECT_TRUE(world.shown("s06_ruler"));

  // Opening the drawer takes the ruler and the note, held or not, and clears the selection.
  hold("hint");
  taps({"s06_ruler", "s06_desk", "s06_opendrwr"});
  // The drawer's three locks are set by number of taps, 4, 7 and 3, counted from a fresh visit.
  for (int i = 0; i < 4; ++i) world.tap("s06_lock1");
  for (int i = 0; i < 7; ++i) world.tap("s06_lock2");
  for (int i = 0; i < 3; ++i) world.tap("s06_lock3");
  world.sounds();
  world.tap("s06_enter2");
  EXPECT_THAT(world.sounds(), ElementsAre("sndopendrwr1"));
  EXPECT_EQ(world.frame(), 228);
  EXPECT_FALSE(world.shown("s06_ruler"));
  EXPECT_FALSE(world.shown("s06_hint"));
  EXPECT_FALSE(flag("ruler_foc_06"));
  EXPECT_DOUBLE_EQ(doc->slot(3)->alpha(), 1.0);
  // The possession flag outlives the ruler, so handing it back cannot rest on that flag alone. The
  // steps below enter the room by the back button and by the menu to see that a spent ruler stays
  // away.
  EXPECT_TRUE(flag("ruler_pos_06"));
  world.tap("s06_back1");
  EXPECT_FALSE(world.shown("s06_ruler"));
  taps({"menu_btn", "resume_btn"});
  EXPECT_FALSE(world.shown("s06_ruler"));
}

TEST_F(S06, EachDieCountsToSixAndWrapsAndEveryVisitStartsThemAtZero) {
  taps({"s06_desk", "s06_opencloset"});
  ASSERT_EQ(world.frame(), 227);
  for (int tap = 1; tap <= 7; ++tap) {
    world.tap("s06_swmr2");
    // The count runs from 0 to 6: taps one to six give 1 to 6 and the seventh gives 0. The clip's
    // frames start at 1, so it shows the count plus one.
    const int expected = tap % 7;
    EXPECT_EQ(doc->integer("is2_06"), expected) << tap;
    EXPECT_EQ(clipFrame(2), expected + 1) << tap;
  }
  // Die 2 is back at 0 after its seven taps, so this leaves dice 1, 2 and 4 at 1, 0 and 2, a
  // setting the closet refuses.
  taps({"s06_swmr1", "s06_swmr4", "s06_swmr4"});
  world.sounds();
  world.tap("s06_enter3");
  EXPECT_THAT(world.sounds(), ElementsAre("sndclosed"));
  EXPECT_EQ(doc->integer("is4_06"), 2) << "a wrong setting keeps the dice";
  EXPECT_EQ(world.frame(), 227);
  taps({"s06_back1", "s06_desk", "s06_opencloset"});
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(doc->integer("is" + std::to_string(n) + "_06"), 0) << n;
    EXPECT_EQ(clipFrame(n), 1) << n;
  }
}

TEST_F(S06, TheDeskDrawerClosesOnlyOnceItsKeyIsTaken) {
  // Opens the drawer without its code or the ruler, as the flag alone is enough to get to its
  // view.
  flag("idrwr_06") = true;
  taps({"s06_desk", "s06_opendrwr"});
  ASSERT_EQ(world.frame(), 228);
  EXPECT_EQ(doc->find("s06_closedrwr"), nullptr);
  world.tap("s06_getkey2");
  EXPECT_EQ(world.frame(), 229);
  world.tap("s06_closedrwr");
  EXPECT_EQ(world.frame(), 225);
  world.tap("s06_opendrwr");
  EXPECT_EQ(world.frame(), 229);
}

TEST_F(S06, TheLevelEndSavesLevelSixThenShowsTheRateScreen) {
  // Lets the door open without the key. The flag doubles as a probe, since ending the level has to
  // clear it again.
  flag("key2_test_06") = true;
  taps({"s06_door", "s06_opendoor", "s06_endlevel"});
  EXPECT_EQ(doc->currentLabel(), "rate");
  EXPECT_TRUE(flag("testLevel6"));
  // Looks into the stored data itself, not just at the flag in the running game, and expects a
  // JSON true there.
  EXPECT_EQ(world.memory.get(game::ProgressStore::kName, "level6"), nlohmann::json(true));
  EXPECT_FALSE(flag("key2_test_06"));
  EXPECT_EQ(doc->wintimes(), 1);
}

}  // namespace
