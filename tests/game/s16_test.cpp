// Room s16 (level 18): the tables against the data, drawer 1's circles (full size measured on
// every arrival, sizes compared as model values), the box's symbol windows, the rack's codes and
// the fourth drawer, the book's pages, the gun's door, and the taps that must do nothing at all.
// The walk is tests/walkthroughs/s16.txt.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "room_world.h"
#include "runtime/display.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A Closet is a whole new world set on room 16. The fixture tests get one through S16, and the
// table tests build one per row, so solved flags, held items and circle sizes can't leak from one
// row into the next.
struct Closet : gametest::RoomWorld {
  Closet() : RoomWorld(16) {}
  // Gives the object's own width, not its bounds on the stage, so the tests can compare sizes such
  // as 120 exactly.
  double width(const std::string& name) { return doc->find(name)->width(); }
};

struct S16 : ::testing::Test, Closet {};

TEST_F(S16, FullSizeIsMeasuredOnEveryArrivalAtTheCircles) {
  taps({"s16_shirts1", "s16_drwr1"});
  ASSERT_EQ(world.frame(), 589);
  EXPECT_EQ(doc->real("x1_16"), 160);
  // A tap on circle 1 changes it, not the full size.
  world.tap("s16_cirpuz1");
  // One tap takes a quarter of the full size away: 160 - 40 = 120.
  EXPECT_EQ(width("s16_cirpuz1"), 120);
  EXPECT_EQ(doc->real("x1_16"), 160);
  // Away and back: the circles are placed anew and measured again.
  doc->real("x1_16") = 50;
  // The 50 just written stands for a stale value. If the arrival didn't measure again, the field
  // would still read 50 here, and later steps would be quarters of 50.
  taps({"s16_back1", "s16_shirts1", "s16_drwr1"});
  EXPECT_EQ(doc->real("x1_16"), 160);
  EXPECT_EQ(width("s16_cirpuz1"), 160);
}

TEST_F(S16, ACircleStepsByQuartersAndAQuarterGrowsBackToFull) {
  taps({"s16_shirts1", "s16_drwr1"});
  // sounds() hands over what has played since it was last called, so this bare call throws away
  // what the taps on the way in played. Without it the count of five below would be off.
  world.sounds();
  std::vector<double> sizes;
  for (int i = 0; i < 5; ++i) {
    world.tap("s16_cirpuz2");
    sizes.push_back(width("s16_cirpuz2"));
  }
  // The steps are quarters of 160. The fourth tap would reach zero, so it goes back to 160
  // instead, and the fifth starts the next round at 120.
  EXPECT_THAT(sizes, ElementsAre(120, 80, 40, 160, 120));
  EXPECT_EQ(doc->find("s16_cirpuz2")->height(), 120);
  EXPECT_EQ(world.sounds().size(), 5u);
  // Circle 4 starts at a quarter: its first tap makes it full.
  world.tap("s16_cirpuz4");
  EXPECT_EQ(width("s16_cirpuz4"), 160);
  // It shrinks about its middle.
  rt::DisplayObject* c = doc->find("s16_cirpuz4");
  world.tap("s16_cirpuz4");
  // The second tap shrinks the circle from 160 to 120. x is the left edge and y the top, so both
  // must grow by 20 to keep the middle at 780, 210.
  EXPECT_EQ(c->x() + c->width() / 2, 780);
  EXPECT_EQ(c->y() + c->height() / 2, 210);
}

TEST(S16Circles, TheTestTakesRatiosOfTheModelSizes) {
  // Taps per circle from the placed sizes 1, 1, 1/2, 1/4 (each circle: 1 -> 3/4 -> 1/2 -> 1/4 -> 1).
  struct Case {
    const char* what;
    int taps[4];
    bool opens;
  };
  // The first row traced: circle 1 stays at 1; circle 2 goes 3/4, 1/2, 1/4; circle 3 goes 1/4, 1,
  // 3/4; circle 4 goes 1, 3/4, 1/2. The last row ends with 1/2 on circle 3 and 3/4 on circle 4, so
  // it has the right sizes on the wrong circles.
  const Case cases[] = {
      {"1, 1/4, 3/4, 1/2", {0, 3, 3, 3}, true},
      {"circle 1 round the cycle back to full", {4, 3, 3, 3}, true},
      {"circle 1 at three quarters", {1, 3, 3, 3}, false},
      {"circle 2 full", {0, 0, 3, 3}, false},
      {"circles 3 and 4 swapped", {0, 3, 4, 2}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Closet g;
    g.taps({"s16_shirts1", "s16_drwr1"});
    for (int i = 0; i < 4; ++i) g.tapTimes("s16_cirpuz" + std::to_string(i + 1), c.taps[i]);
    // The cube is held before the check so that the last line of the loop can tell the outcomes
    // apart: opening the drawer spends it, a miss leaves it in the inventory.
    g.hold("cube1");
    g.world.sounds();
    g.world.tap("s16_enter2");
    EXPECT_EQ(g.doc->flag("idrwr_16"), c.opens);
    EXPECT_EQ(g.world.frame(), c.opens ? 590 : 589);
    EXPECT_EQ(g.world.sounds(), std::vector<std::string>{c.opens ? "sndopendrwr1" : "sndclosed"});
    EXPECT_EQ(g.world.shown("s16_cube1"), !c.opens);
  }
}

TEST_F(S16, TheBoxWindowsGoRoundInSixAndStartAgainOnEveryArrival) {
  taps({"s16_vat", "s16_box", "s16_openbox"});
  ASSERT_EQ(world.frame(), 573);
  // The counter runs 0 to 5, so the sixth tap brings it back to 0 and the symbol clip to its first
  // frame.
  tapTimes("s16_btn1", 6);
  EXPECT_EQ(doc->integer("is1_16"), 0);
  EXPECT_EQ(doc->find<rt::Clip>("s16_sym1")->currentFrame(), 1);
  tapTimes("s16_btn1", 3);
  tapTimes("s16_btn2", 4);
  world.sounds();
  // The windows stand at 3, 4, 0 here. The code is 3, 4, 1, so the third window alone makes this a
  // miss.
  world.tap("s16_enter1");
  EXPECT_THAT(world.sounds(), ElementsAre("sndclosed"));
  EXPECT_EQ(doc->integer("is2_16"), 4) << "a miss leaves the windows";
  // Leaving and coming back sets the counters to 0, also after the miss.
  taps({"s16_back2", "s16_box", "s16_openbox"});
  EXPECT_EQ(doc->integer("is1_16"), 0);
  EXPECT_EQ(doc->integer("is2_16"), 0);
  EXPECT_EQ(doc->find<rt::Clip>("s16_sym2")->currentFrame(), 1);

  // These counts are right only if the windows restarted at 0. Had window 1 kept its 3, three more
  // taps would have turned it to 0 and the box would stay shut.
  tapTimes("s16_btn1", 3);
  tapTimes("s16_btn2", 4);
  tapTimes("s16_btn3", 1);
  hold("paper");
  hold("book");
  world.sounds();
  world.tap("s16_enter1");
  EXPECT_THAT(world.sounds(), ElementsAre("sndopenbox"));
  EXPECT_EQ(world.frame(), 574);
  EXPECT_FALSE(world.shown("s16_paper"));
  EXPECT_FALSE(world.shown("s16_book"));
  // Opening the box takes the paper out of the inventory but leaves its paper_pos_16 flag set.
  EXPECT_TRUE(doc->flag("paper_pos_16"));
  // Solved: straight to the open box.
  taps({"s16_box2"});
  world.sounds();
  world.tap("s16_openbox");
  EXPECT_EQ(world.frame(), 574);
  EXPECT_THAT(world.sounds(), ElementsAre("sndopenbox"));
}

TEST(S16Rack, EachLockTakesItsCodes) {
  struct Case {
    int drawer;  // 1..4: a..d
    const char* code;
    bool opens;
  };
  // Drawers 2 and 3 each take both 4323 and 4565, while drawers 1 and 4 are tried with one code
  // that opens and one that doesn't. The first drawer's wrong row is its own code reversed, which
  // shows that the order of the wheels counts.
  const Case cases[] = {
      {1, "7654", true}, {1, "4567", false}, {2, "4323", true}, {2, "4565", true}, {2, "7654", false},
      {3, "4565", true}, {3, "4323", true},  {3, "1234", false}, {4, "1234", true}, {4, "4321", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.drawer) + " " + c.code);
    Closet g;
    g.taps({"s16_rack", "s16_drwrb" + std::to_string(c.drawer)});
    ASSERT_EQ(g.world.frame(), 598 + c.drawer);
    const char letter = static_cast<char>('a' + c.drawer - 1);
    // A digit serves as the number of taps on its wheel, so the wheels must stand at 0 on arrival.
    // For drawer 2 and "4323", s16_lockb1 gets 4 taps, s16_lockb2 gets 3, and so on.
    for (int w = 0; w < 4; ++w) g.tapTimes(std::string("s16_lock") + letter + std::to_string(w + 1), c.code[w] - '0');
    g.world.sounds();
    // The names and frames follow from the drawer number. Drawer 2 has its lock on frame 600, is
    // checked by s16_enter4 and opens on frame 605; drawer 4 has 602, s16_enter6 and 609.
    g.world.tap("s16_enter" + std::to_string(c.drawer + 2));
    EXPECT_EQ(g.doc->flag("idrwr" + std::to_string(c.drawer) + "_16"), c.opens);
    EXPECT_EQ(g.world.frame(), c.opens ? 601 + 2 * c.drawer : 598 + c.drawer);
    EXPECT_EQ(g.world.sounds(), std::vector<std::string>{c.opens ? "sndopendrwr1" : "sndclosed"});
  }
}

TEST_F(S16, OnlyTheFourthRackDrawerSpendsCubeTwoAndClearsTheSelection) {
  hold("cube2");
  // With drawers 1 and 4 marked open from the start, drawer 2 becomes the third and drawer 3 the
  // fourth, so the test sees the count just before and just at four.
  doc->flag("idrwr1_16") = doc->flag("idrwr4_16") = true;
  taps({"s16_rack", "s16_drwrb2"});
  tapTimes("s16_lockb1", 4);
  tapTimes("s16_lockb2", 5);
  tapTimes("s16_lockb3", 6);
  tapTimes("s16_lockb4", 5);
  world.tap("s16_enter4");
  EXPECT_TRUE(world.shown("s16_cube2")) << "three of four open";
  EXPECT_EQ(world.frame(), 605);
  taps({"s16_drwrbx", "s16_drwrb3"});
  ASSERT_EQ(world.frame(), 601);
  tapTimes("s16_lockc1", 4);
  tapTimes("s16_lockc2", 3);
  tapTimes("s16_lockc3", 2);
  tapTimes("s16_lockc4", 3);
  // The cube is selected before the fourth drawer opens, so there is a selection to clear. Closing
  // its close-up leaves it selected, which the flag check after the opening relies on.
  world.tap("s16_cube2");
  EXPECT_TRUE(doc->flag("cube2_foc_16"));
  world.tap("close1_btn");
  world.tap("s16_enter5");
  EXPECT_EQ(world.frame(), 607);
  EXPECT_FALSE(world.shown("s16_cube2"));
  EXPECT_FALSE(doc->flag("cube2_foc_16"));
  EXPECT_TRUE(doc->flag("cube2_pos_16"));
}

TEST_F(S16, GunPiecesInAnyOrderMakeTheGunAndItTakesTwoTapsAtTheDoor) {
  for (int i = 1; i <= 4; ++i) doc->flag("idrwr" + std::to_string(i) + "_16") = true;
  world.tap("s16_rack");
  // Drawer 2 comes last. The first three pieces each show their own icon when taken; the fourth
  // shows none, because the whole gun takes the place of all of them.
  for (int d : {3, 1, 4, 2}) {
    taps({"s16_drwrb" + std::to_string(d), "s16_getgun" + std::to_string(d), "s16_drwrbx"});
    const bool last = d == 2;
    EXPECT_EQ(world.shown("s16_gun"), last);
    EXPECT_EQ(world.shown("s16_gun" + std::to_string(d)), !last);
  }
  // The loop looks at a piece just after it is taken, so this checks that one taken earlier has
  // gone as well.
  EXPECT_FALSE(world.shown("s16_gun3"));
  taps({"s16_back1", "s16_door"});
  EXPECT_FALSE(world.shown("s16_msk"));
  world.sounds();
  // The gun is held but not selected, so the door stays locked. The next tap, with it selected,
  // shoots the lock and spends the gun but stays on frame 614; opening needs one tap more.
  world.tap("s16_opendoor");
  EXPECT_THAT(world.sounds(), ElementsAre("sndclosed"));
  taps({"s16_gun"});
  world.sounds();
  world.tap("s16_opendoor");
  EXPECT_THAT(world.sounds(), ElementsAre("sndgun"));
  EXPECT_EQ(world.frame(), 614);
  EXPECT_TRUE(world.shown("s16_msk"));
  EXPECT_FALSE(world.shown("s16_gun"));
  // Away and back: the shot lock still shows, and one tap opens.
  taps({"s16_back1", "s16_door"});
  EXPECT_TRUE(world.shown("s16_msk"));
  world.sounds();
  world.tap("s16_opendoor");
  EXPECT_THAT(world.sounds(), ElementsAre("sndopendoor"));
  EXPECT_EQ(world.frame(), 615);
}

TEST(S16Book, OpensAtThePageTheUsedFlagsGive) {
  struct Case {
    std::vector<const char*> used;
    int page;
  };
  // No flag gives page 68, the paper's flag 69, and both flags 70. Closing the book from any of
  // these pages leads back to its cover, view 67.
  const Case cases[] = {{{}, 68}, {{"paper_test_16"}, 69}, {{"paper_test_16", "carboon_test_16"}, 70}};
  for (const Case& c : cases) {
    Closet g;
    g.hold("book");
    for (const char* f : c.used) g.doc->flag(f) = true;
    g.world.tap("s16_book");
    ASSERT_EQ(g.closeup(), 67);
    g.world.tap("s16_openbook");
    EXPECT_EQ(g.closeup(), c.page);
    g.world.tap("s16_closebook");
    EXPECT_EQ(g.closeup(), 67);
  }
}

TEST(S16Selection, TapsThatNeedTheirItemDoNothingWithout) {
  // Nothing selected, or another item: no sound, no frame or close-up change, no flag.
  struct Case {
    const char* what;
    std::vector<std::string> to;
    const char* select;  // "" for none
    const char* target;
  };
  const Case cases[] = {
      {"the cloth, nothing selected", {"s16_shirts2", "s16_cloth", "s16_cloth1"}, "", "s16_useknife"},
      {"the cloth, the paper selected", {"s16_shirts2", "s16_cloth", "s16_cloth1"}, "s16_paper", "s16_useknife"},
      {"the handle, nothing more selected", {"s16_knife2"}, "", "s16_useknife1"},
      {"the open book, nothing more selected", {"s16_book", "s16_openbook"}, "", "s16_usepaper"},
      {"the open book, the carbon paper selected", {"s16_book", "s16_openbook"}, "s16_carboon", "s16_usepaper"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Closet g;
    for (const char* i : {"carboon", "book", "knife2"}) g.hold(i);
    g.hold("paper", false);  // held, but the cloth is still whole
    g.taps(c.to);
    if (*c.select) g.world.tap(c.select);
    const int frame = g.world.frame();
    const int view = g.closeup();
    // The snapshot is taken after the selecting tap, since that tap changes fields itself.
    // Comparing all the fields catches a change in any flag, not just in the one the target would
    // set.
    const auto fields = g.doc->fieldValues();
    g.world.sounds();
    g.world.tap(c.target);
    EXPECT_THAT(g.world.sounds(), IsEmpty());
    EXPECT_EQ(g.world.frame(), frame);
    EXPECT_EQ(g.closeup(), view);
    EXPECT_EQ(g.doc->fieldValues(), fields);
  }
}

TEST_F(S16, ThePantsAndTheShoesRoutes) {
  // The pocket view depends on the cube: 612 while it is there, 613 once it is taken. s16_pant2
  // goes back to 611, and entering again must then give 613.
  taps({"s16_pants", "s16_pant1"});
  EXPECT_EQ(world.frame(), 612);
  taps({"s16_getcube1"});
  EXPECT_EQ(world.frame(), 613);
  taps({"s16_pant2"});
  EXPECT_EQ(world.frame(), 611);
  taps({"s16_pant1"});
  EXPECT_EQ(world.frame(), 613);
  taps({"s16_back1", "s16_shoest", "s16_shirts2b"});
  EXPECT_EQ(world.frame(), 581);
}

}  // namespace
