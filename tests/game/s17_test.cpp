// Room s17 (level 20, the last): the tables against the data, the tablet's bars and arrows,
// the statue sequence, the keypad and the UV torch, the hint and magnifier give-backs, the
// secret box, the set stone, the taken things and the second statue's socket on the views that
// draw them, the tablet's rows on its screen, and the last level end. The walk is a runner script
// (tests/walkthroughs/s17.txt).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "room_world.h"
#include "runtime/display.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Gallery : gametest::RoomWorld {
  Gallery() : RoomWorld(17) {}
  // Returns a reference to the clip that is on the stage now. Entering a view again can build a
  // new clip, so callers must fetch it again after such a move instead of keeping the old
  // reference.
  rt::Clip& clip(const char* name) { return *doc->find<rt::Clip>(name); }
  double height(int bar) { return doc->find("s17_col" + std::to_string(bar))->height(); }
  double angle(int arrow) { return doc->find("s17_ar" + std::to_string(arrow))->rotation(); }
  std::string display() { return doc->find<rt::TextField>("s17_numtxt")->text(); }
};

struct S17 : ::testing::Test, Gallery {};

TEST_F(S17, TheBarsStepByExactModelValuesAndAreComparedRoundedUp) {
  hold("ipad");
  taps({"s17_ipad", "s17_start"});
  ASSERT_EQ(clip("s17_ipadmc").currentFrame(), 2);
  for (int b = 1; b <= 4; ++b) EXPECT_EQ(height(b), 10);
  world.sounds();
  // A press adds a quarter of the way from 10 to 180, which is 42.5, and the fifth goes back to
  // 10. Such halves are exact in a double, so the test can compare with plain equality.
  const double seen[] = {52.5, 95, 137.5, 180, 10};
  for (double h : seen) {
    world.tap("s17_icol1");
    EXPECT_EQ(height(1), h);
  }
  EXPECT_THAT(world.sounds(), ElementsAre("sndlock", "sndlock", "sndlock", "sndlock", "sndlock"));

  // A miss shows the wrong mark until the next press.
  world.tap("s17_inext1");
  EXPECT_TRUE(world.shown("s17_wrmc"));
  EXPECT_FALSE(flag("ipad1_17"));
  world.tap("s17_icol2");
  EXPECT_FALSE(world.shown("s17_wrmc"));

  // Heights that carry a fraction still match once rounded up; one whole unit over does not.
  const double drawn[] = {179.2, 94.01, 95, 180};
  // Rounded up, these give 180, 95, 95 and 180, the wanted heights. Bar 4 is then set to 180.5,
  // which rounds up to 181 and misses, until it is put back to 180.
  for (int b = 1; b <= 4; ++b) doc->find("s17_col" + std::to_string(b))->setSize(52, drawn[b - 1]);
  doc->find("s17_col4")->setSize(52, 180.5);
  world.tap("s17_inext1");
  EXPECT_FALSE(flag("ipad1_17"));
  doc->find("s17_col4")->setSize(52, 180);
  world.sounds();
  world.tap("s17_inext1");
  EXPECT_THAT(world.sounds(), ElementsAre("sndbeepreset"));
  EXPECT_TRUE(flag("ipad1_17"));
  EXPECT_EQ(clip("s17_ipadmc").currentFrame(), 3);
}

TEST_F(S17, ThePuzzlesKeepWhatIsSolvedAcrossOpenings) {
  hold("ipad");
  taps({"s17_ipad", "s17_start"});
  // Four presses give 180 and two give 95, both right for their bars. With the check not yet
  // pressed nothing is stored, so closing the tablet loses them.
  tapTimes("s17_icol1", 4);
  tapTimes("s17_icol2", 2);
  // Closed mid-puzzle, the tablet still selected: deselected and selected again to reopen.
  taps({"close1_btn", "s17_ipad", "s17_ipad", "s17_start"});
  EXPECT_EQ(height(1), 10) << "the bars are lost, not yet solved";
  tapTimes("s17_icol1", 4);
  tapTimes("s17_icol2", 2);
  tapTimes("s17_icol3", 2);
  tapTimes("s17_icol4", 4);
  world.tap("s17_inext1");
  ASSERT_TRUE(flag("ipad1_17"));

  // Eight presses bring an arrow round; a wrong check shows the mark.
  tapTimes("s17_ar1", 8);
  EXPECT_EQ(angle(1), 0);
  // A press turns an arrow by 45 degrees. Four give 180, and the fifth reads as -135 and not 225,
  // because angles are kept between -180 and 180.
  tapTimes("s17_ar1", 4);
  EXPECT_EQ(angle(1), 180);
  world.tap("s17_ar1");
  EXPECT_EQ(angle(1), -135);
  world.tap("s17_inext2");
  EXPECT_TRUE(world.shown("s17_wrmc"));

  // Deselecting only hides the view; selecting again shows the puzzle as it was.
  world.tap("s17_ipad");
  EXPECT_EQ(closeup(), 1);
  world.tap("s17_ipad");
  EXPECT_EQ(closeup(), 75);
  EXPECT_EQ(angle(1), -135);

  taps({"close1_btn", "s17_ipad", "s17_ipad", "s17_start"});
  EXPECT_EQ(clip("s17_ipadmc").currentFrame(), 3) << "the bars stay solved";
  EXPECT_EQ(angle(1), 0);
  EXPECT_FALSE(world.shown("s17_wrmc"));
  // The wanted angles are 7 x 45 = 315, read as -45, then 5 x 45 = 225, read as -135, and 3 x 45 =
  // 135.
  tapTimes("s17_ar1", 7);
  tapTimes("s17_ar2", 5);
  tapTimes("s17_ar3", 3);
  world.tap("s17_inext2");
  EXPECT_TRUE(flag("ipad2_17"));
  // With both puzzles solved, start skips them and goes straight to frame 5, where the tablet can
  // be activated.
  taps({"close1_btn", "s17_ipad", "s17_ipad", "s17_start"});
  EXPECT_EQ(clip("s17_ipadmc").currentFrame(), 5);
  world.sounds();
  world.tap("s17_activate");
  EXPECT_THAT(world.sounds(), ElementsAre("sndbeepreset", "sndlap1"));
  // Activating uses the tablet up while it is selected, so its icon, its selection flag, the look
  // of its slot and its close-up all have to be cleared together.
  EXPECT_TRUE(flag("ipad_17"));
  EXPECT_FALSE(flag("ipad_foc_17"));
  EXPECT_FALSE(world.shown("s17_ipad"));
  EXPECT_DOUBLE_EQ(doc->slot(5)->alpha(), 1);
  EXPECT_EQ(closeup(), 1);
}

TEST_F(S17, TheStatueStartsOnlyFromViewOnesRightButton) {
  world.tap("s17_statue1");
  ASSERT_EQ(world.frame(), 637);
  // This reference serves for the first visit only. After the room view has been left and entered
  // again, the test fetches the clip anew.
  rt::Clip& st = clip("s17_statuemc");
  EXPECT_EQ(st.currentFrame(), 1);
  // The statue has three plain views. Left from view 1 shows view 3, and the right buttons then
  // lead through 2 to 1. Right from view 1 is the odd one out: it enters the hidden steps.
  world.tap("s17_l0");
  EXPECT_EQ(st.currentFrame(), 3);
  world.tap("s17_rx2");
  EXPECT_EQ(st.currentFrame(), 2);
  world.tap("s17_rx1");
  EXPECT_EQ(st.currentFrame(), 1) << "view 2's right button goes back to view 1, not into the steps";
  taps({"s17_r0", "s17_next1"});
  EXPECT_EQ(st.currentFrame(), 6);
  world.tap("s17_wrong2");
  EXPECT_EQ(st.currentFrame(), 2) << "a wrong press in step 2 stands in view 2";

  // Leaving the view loses the progress.
  taps({"s17_rx1", "s17_r0", "s17_next1", "s17_back1", "s17_statue1"});
  EXPECT_EQ(clip("s17_statuemc").currentFrame(), 1);
  world.sounds();
  // The full sequence is seven presses, s17_r0 and then s17_next1 to s17_next6.
  taps({"s17_r0", "s17_next1", "s17_next2", "s17_next3", "s17_next4", "s17_next5", "s17_next6"});
  EXPECT_EQ(world.frame(), 639);
  EXPECT_TRUE(flag("istatue_17"));
  EXPECT_EQ(world.sounds().size(), 8u);  // a box sound a press, and the tick
  // Once solved, the statue opens on 638 instead of 637, so the sequence can't be started over.
  taps({"s17_back1", "s17_statue1"});
  EXPECT_EQ(world.frame(), 638);
}

TEST(S17Hint, TheHintGoesOnceTheStatueAndTheBallBoxAreBothSolved) {
  // Both orders are run because either puzzle can be the one that completes the pair, and each
  // must then take the hint away by itself.
  for (bool statueFirst : {true, false}) {
    SCOPED_TRACE(statueFirst ? "the statue first" : "the ball box first");
    Gallery g;
    g.hold("hint");
    g.hold("mg");
    auto solveStatue = [&] {
      g.taps({"s17_statue1", "s17_r0", "s17_next1", "s17_next2", "s17_next3", "s17_next4", "s17_next5"});
      g.world.tap("s17_hint");  // selected as the last press comes
      // Selecting the hint can open its close-up. View 1 means none is open; any other is closed
      // so that the last press reaches the statue.
      if (g.closeup() != 1) g.world.tap("close1_btn");
      g.taps({"s17_next6", "s17_back1"});
    };
    auto solveBalls = [&] {
      g.taps({"s17_balls", "s17_openballs"});
      g.tapTimes("s17_cirpuz1", 3);
      g.world.tap("s17_cirpuz2");
      g.tapTimes("s17_cirpuz3", 4);
      g.tapTimes("s17_cirpuz4", 8);
      g.taps({"s17_enter2", "s17_back1"});
    };
    if (statueFirst) solveStatue();
    else solveBalls();
    EXPECT_TRUE(g.world.shown("s17_hint"));
    if (statueFirst) solveBalls();
    else solveStatue();
    EXPECT_FALSE(g.world.shown("s17_hint"));
    // Losing a selected item must also drop its selection flag and bring slot 1 back to full
    // opacity, or the inventory would act as if the hint were still in hand.
    EXPECT_FALSE(g.flag("hint_foc_17"));
    EXPECT_DOUBLE_EQ(g.doc->slot(1)->alpha(), 1);
    EXPECT_FALSE(g.world.shown("s17_mg")) << "the magnifier is spent on the ball box";
    EXPECT_TRUE(g.flag("hint_pos_17"));
  }
}

TEST_F(S17, AWrongTintKeepsTheColours) {
  taps({"s17_balls", "s17_openballs"});
  tapTimes("s17_cirpuz1", 3);
  world.sounds();
  world.tap("s17_enter2");
  EXPECT_THAT(world.sounds(), ElementsAre("sndclosed"));
  // Circle 1 is still on its third colour after the miss, and circle 2, not tapped yet, still has
  // its first. A player can go on from where the colours stand.
  EXPECT_EQ(doc->find("s17_cirpuz1")->tint(), 0x66FF33u);
  EXPECT_EQ(doc->find("s17_cirpuz2")->tint(), 0xFF0000u);
  tapTimes("s17_cirpuz2", 9);
  EXPECT_EQ(doc->find("s17_cirpuz2")->tint(), 0xFF0000u) << "nine steps go round the cycle";
  EXPECT_FALSE(flag("iballs_17"));
}

TEST_F(S17, TheKeypadStartsEmptyAndHoldsThreeDigits) {
  taps({"s17_pics3", "s17_cop1", "s17_safe", "s17_safe1"});
  ASSERT_EQ(world.frame(), 633);
  EXPECT_EQ(display(), "");
  taps({"s17_no0", "s17_no7", "s17_no5"});
  world.sounds();
  // The display is full, so the 9 is dropped, yet the key still beeps. The display keeps the
  // leading zero of 075, so the entry is text and not a number.
  world.tap("s17_no9");
  EXPECT_THAT(world.sounds(), ElementsAre("sndbeep"));
  EXPECT_EQ(display(), "075");
  taps({"s17_reset", "s17_no1", "s17_enter1"});
  EXPECT_EQ(display(), "Wrong!");
  // A digit pressed after "Wrong!" replaces the word instead of being added to it.
  world.tap("s17_no0");
  EXPECT_EQ(display(), "0");
  taps({"s17_back3", "s17_safe", "s17_safe1"});
  EXPECT_EQ(display(), "") << "every visit starts empty";
}

TEST(S17Safe, TheUvViewNeedsTheLoadedTorchSelected) {
  struct Case {
    const char* what;
    // loaded goes straight into bat_test_17, with no batteries in the inventory; selected says
    // whether the torch is tapped before the safe.
    bool loaded, selected;
    int frame;
  };
  const Case cases[] = {{"nothing selected", true, false, 633},
                        {"the torch without batteries", false, true, 633},
                        {"the loaded torch", true, true, 634}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Gallery g;
    g.hold("uv");
    g.flag("bat_test_17") = c.loaded;
    g.taps({"s17_pics3", "s17_cop1", "s17_safe"});
    if (c.selected) g.world.tap("s17_uv");
    if (g.closeup() != 1) g.world.tap("close1_btn");
    g.world.tap("s17_safe1");
    EXPECT_EQ(g.world.frame(), c.frame);
    // Entering the UV view takes the torch's icon away. In the other two rows the plain keypad
    // opens and the torch stays in the inventory.
    EXPECT_EQ(g.world.shown("s17_uv"), c.frame != 634);
  }
}

TEST_F(S17, OpeningTheSafeSpendsTheTorchAndTheBatteriesForGood) {
  hold("uv");
  hold("bat");
  // The batteries are selected but never put in the torch, so the plain keypad opens. The code
  // alone is enough, and opening the safe must still remove both items and the selection of the
  // batteries.
  taps({"s17_pics3", "s17_cop1", "s17_safe", "s17_bat", "s17_safe1", "s17_no0", "s17_no7", "s17_no5", "s17_enter1"});
  EXPECT_EQ(world.frame(), 635);
  EXPECT_FALSE(world.shown("s17_uv"));
  EXPECT_FALSE(world.shown("s17_bat"));
  EXPECT_FALSE(flag("bat_foc_17"));
  taps({"s17_back3", "s17_back1"});
  EXPECT_FALSE(world.shown("s17_uv")) << "the entry view gives it back only while the safe is shut";
  world.sounds();
  taps({"s17_pics3", "s17_cop1", "s17_safe", "s17_safe1"});
  // The open safe skips the keypad. The four taps on the way play just two sounds between them.
  EXPECT_EQ(world.frame(), 635);
  EXPECT_THAT(world.sounds(), ElementsAre("sndmove1", "sndopenfridge"));
}

TEST_F(S17, TheStoneUsedUnderTheMagnifierLeavesItToTheEntryView) {
  hold("mg");
  hold("stone");
  // The magnifier is in use on frame 625, so it is out of the inventory while the stone goes in.
  // It must come back later, but not on the views in between: they leave it hidden until s17_back1
  // reaches the entry view.
  taps({"s17_pics2", "s17_ph2", "s17_mg", "s17_usemg1"});
  ASSERT_EQ(world.frame(), 625);
  // The lens leaves the picture's small box where view 622 draws it, and the box takes the stone.
  world.tap("s17_stone");
  // The tap goes to a point on the stage and not to a named object, so it also proves that nothing
  // drawn above the box catches it there.
  world.tapAt({480, 345});
  EXPECT_EQ(world.frame(), 623);
  EXPECT_FALSE(world.shown("s17_mg"));
  taps({"s17_back2"});
  EXPECT_FALSE(world.shown("s17_mg"));
  taps({"s17_back1"});
  EXPECT_TRUE(world.shown("s17_mg"));
}

TEST(S17Views, WhatIsSetTakenOrFittedShowsOnEveryViewThatDrawsIt) {
  struct Case {
    const char* view;
    std::vector<const char*> path;
    int frame;
  };
  const Case cases[] = {
      {"the main view", {"s17_seat", "s17_back1"}, 620},
      {"wall 2", {"s17_pics2"}, 621},
      {"the box's picture", {"s17_pics2", "s17_ph2"}, 622},
      {"the box's picture magnified", {"s17_pics2", "s17_ph2", "s17_mg", "s17_usemg1"}, 625},
  };
  for (bool set : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.view) + (set ? ", the stone set" : ", the hollow empty"));
      Gallery t;
      t.hold("mg");
      // The flag is written before the path is walked, because a view reads it when it is entered.
      // For the same reason the first path leaves the main view and comes back, although the room
      // starts there.
      t.flag("stone_test_17") = set;
      t.taps(c.path);
      ASSERT_EQ(t.world.frame(), c.frame);
      EXPECT_EQ(t.world.shown("s17_stoneset"), set);
    }
  // A thing to take lies in its own view and in that view's small copy on the main view until
  // it is taken, and then in neither.
  struct Taken {
    const char* what;
    const char* flag;
    const char* small;
    std::vector<const char*> path;
    const char* there;
  };
  const Taken things[] = {
      {"the batteries on the ledge", "bat_pos_17", "s17_batsmall", {"s17_pics3"}, "s17_msk2"},
      {"the stone at the second statue", "stone_pos_17", "s17_stonesmall", {"s17_statue2"}, "s17_msk5"},
      {"the glue by the crown", "glue_pos_17", "s17_gluesmall", {"s17_crown"}, "s17_msk3"},
  };
  for (const Taken& thing : things)
    for (bool taken : {false, true}) {
      SCOPED_TRACE(std::string(thing.what) + (taken ? ", taken" : ", there"));
      Gallery t;
      t.flag(thing.flag) = taken;
      // The room was already on its main view when the flag was written, so the test steps out to
      // the seat and back to have it drawn again.
      t.taps({"s17_seat", "s17_back1"});
      EXPECT_EQ(t.world.shown(thing.small), !taken) << "the main view";
      t.taps(thing.path);
      EXPECT_EQ(t.world.shown(thing.there), !taken) << "its own view";
    }
  // The second statue's socket on the main view, lit or not: empty, ringed with glue, or with the
  // eye in it, as the statue's own view of that state draws it.
  struct Socket {
    const char* state;
    bool glued, eye;
    int view;
  };
  const Socket sockets[] = {{"the socket empty", false, false, 648},
                            {"the socket glued", true, false, 649},
                            {"the eye set", true, true, 650}};
  for (bool lit : {false, true})
    for (const Socket& c : sockets) {
      SCOPED_TRACE(std::string(c.state) + (lit ? ", the tablet on" : ""));
      Gallery t;
      t.flag("ipad_17") = lit;
      t.flag("glue_test_17") = c.glued;
      t.flag("eye_test_17") = c.eye;
      t.taps({"s17_seat", "s17_back1"});
      // With the eye set, the glue flag is still true, so the ring has to look at both flags: it
      // shows for glue without the eye and gives way once the eye is in.
      EXPECT_EQ(t.world.shown("s17_gluering"), c.glued && !c.eye);
      EXPECT_EQ(t.world.shown("s17_eyeset"), c.eye);
      t.taps({"s17_statue2"});
      // The lit views lie three frames after the dark ones: 648 to 650 become 651 to 653.
      EXPECT_EQ(t.world.frame(), c.view + (lit ? 3 : 0)) << "the statue's own view of that state";
    }
}

TEST_F(S17, EveryTabletControlLiesOnItsScreenAndEachRowIsCentredThere) {
  hold("ipad");
  taps({"s17_ipad", "s17_start"});
  rt::Clip& tablet = clip("s17_ipadmc");
  ASSERT_EQ(tablet.currentFrame(), 2);
  // The screen: the frame art's inner rectangle, 20 in from each edge of the 560 x 360 tablet.
  const rt::Point lo = tablet.localToStage({20, 20}), hi = tablet.localToStage({540, 340});
  // Turns two opposite corners into a stage rectangle. A turned or mirrored object can swap its
  // corners, so the smaller value is taken as the edge and the difference is made positive.
  auto bounds = [&](const std::string& name) {
    rt::DisplayObject* o = doc->find(name);
    const rt::Rect r = o->localBounds();
    const rt::Point a = o->localToStage({r.x, r.y}), b = o->localToStage({r.x + r.w, r.y + r.h});
    return rt::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  };
  auto onScreen = [&](const std::vector<std::string>& names) {
    // The two edges start at opposite ends of the screen, so the first control narrows both to its
    // own. Starting them the other way round would leave the row as wide as the screen and its
    // middle always right.
    double left = hi.x, right = lo.x;
    for (const std::string& n : names) {
      SCOPED_TRACE(n);
      const rt::Rect r = bounds(n);
      EXPECT_GE(r.x, lo.x);
      EXPECT_GE(r.y, lo.y);
      EXPECT_LE(r.x + r.w, hi.x);
      EXPECT_LE(r.y + r.h, hi.y);
      left = std::min(left, r.x);
      right = std::max(right, r.x + r.w);
    }
    // The row is measured from its leftmost to its rightmost edge, so gaps between controls don't
    // matter; the middle may be off by up to 4 stage units.
    EXPECT_NEAR((left + right) / 2, (lo.x + hi.x) / 2, 4) << "the row sits in the screen's middle";
  };
  onScreen({"s17_icol1", "s17_icol2", "s17_icol3", "s17_icol4", "s17_inext1"});
  onScreen({"s17_col1", "s17_col2", "s17_col3", "s17_col4", "s17_wrmc"});
  // Setting the flag by hand stands in for solving the bars. It takes effect when the tablet is
  // opened again, which is why it is closed and restarted.
  flag("ipad1_17") = true;
  taps({"close1_btn", "s17_ipad", "s17_ipad", "s17_start"});
  // The close-up made the tablet afresh, at the same place.
  ASSERT_EQ(clip("s17_ipadmc").currentFrame(), 3);
  onScreen({"s17_ar1", "s17_ar2", "s17_ar3"});
  onScreen({"s17_inext2"});
}

TEST_F(S17, TheSecretBoxAndTheMainViewWaitForTheTabletAndTheEye) {
  // A pointer and not a reference, because entering the main view again can replace the clip and
  // enter() then has to aim it at the new one.
  rt::Clip* main = &clip("s17_main");
  // A flag written by the test doesn't redraw the main view. Going to the seat and back makes the
  // view choose its frame again from the flags as they now are.
  auto enter = [&] {
    taps({"s17_seat", "s17_back1"});
    main = &clip("s17_main");
  };
  world.tap("s17_secret");
  EXPECT_EQ(world.frame(), 620);
  EXPECT_THAT(world.sounds(), IsEmpty());
  flag("eye_test_17") = true;
  enter();
  // The main view has frame 1 with the tablet off, whatever the eye, frame 2 with the tablet alone
  // and frame 3 with both. The secret box opens in the last state, and the door leads to 663
  // instead of 662.
  EXPECT_EQ(main->currentFrame(), 1) << "the eye alone changes nothing";
  world.tap("s17_secret");
  EXPECT_EQ(world.frame(), 620);
  world.tap("s17_door");
  EXPECT_EQ(world.frame(), 662);
  world.tap("s17_back1");
  flag("eye_test_17") = false;
  flag("ipad_17") = true;
  enter();
  EXPECT_EQ(main->currentFrame(), 2);
  flag("eye_test_17") = true;
  enter();
  EXPECT_EQ(main->currentFrame(), 3);
  world.tap("s17_door");
  EXPECT_EQ(world.frame(), 663);
  taps({"s17_back1", "s17_secret"});
  EXPECT_EQ(world.frame(), 655);
}

TEST_F(S17, TheLastLevelEndKeepsTheRoomAndCountsEachWin) {
  hold("key2");
  // Marks the key as already used on the door, so the test can go straight through it.
  flag("key2_test_17") = true;
  hold("glue");
  taps({"s17_door", "s17_opendoor1", "s17_endlevel"});
  EXPECT_EQ(doc->currentLabel(), "end");
  EXPECT_EQ(doc->wintimes(), 1);
  EXPECT_TRUE(flag("ilvl20"));
  // The glue stands for the room's state: its flag must outlast the level end, and resuming must
  // not reset it either.
  EXPECT_TRUE(flag("glue_pos_17"));

  // Resume returns to the finished room; its level end counts again.
  taps({"menuwin_btn", "resume_btn"});
  ASSERT_EQ(world.frame(), 620);
  EXPECT_TRUE(flag("glue_pos_17"));
  // The door opens again without another key, and the win counter goes from 1 to 2 although the
  // level was already finished.
  taps({"s17_door", "s17_opendoor1", "s17_endlevel"});
  EXPECT_EQ(doc->wintimes(), 2);
}

}  // namespace
