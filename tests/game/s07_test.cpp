// Room s07 (level 8): the tables against the data, the robot's icon rule in every order of the
// parts, the closet's bars in exact fifths, the table's switches, the gift and the TV's rally.
// The walk is a runner script (tests/walkthroughs/s07.txt).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "room_world.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct ToyRoom : gametest::RoomWorld {
  ToyRoom() : RoomWorld(7) {}
  double width(const std::string& bar) { return doc->find(bar)->width(); }
  int tvFrame() { return doc->find<rt::Clip>("s07_tvmc")->currentFrame(); }
  // The slot-1 icons shown, by item word.
  std::vector<std::string> partIcons() {
    std::vector<std::string> out;
    for (const char* p : {"parts1", "parts2", "parts3", "parts4", "parts5"})
      if (world.shown(std::string("s07_") + p)) out.push_back(p);
    return out;
  }
  // Picks up part 1, 2 or 3 from where it lies.
  void pickPart(int n) {
    if (n == 1) taps({"s07_toys2", "s07_movecar1", "s07_getpart1", "s07_back1"});
    if (n == 2) taps({"s07_toys1", "s07_movetoy", "s07_getpart2", "s07_back1"});
    if (n == 3) {
      flag("itable_07") = true;
      taps({"s07_table", "s07_opentable", "s07_getpart3", "s07_back1"});
    }
  }
};

struct S07 : ::testing::Test, ToyRoom {};

TEST(S07Parts, EveryOrderShowsTheIconOfTheSetHeldAndEndsWithTheWholeRobot) {
  // After each pick-up: part 1 or 2 alone -> parts1, 3 alone -> parts2, 1 and 2 -> parts3,
  // 3 with 1 or 2 -> parts4, all three -> parts5; always one icon alone in slot 1.
  auto iconOf = [](const std::vector<int>& held) -> std::string {
    const bool has3 = std::count(held.begin(), held.end(), 3) > 0;
    if (held.size() == 3) return "parts5";
    if (held.size() == 2) return has3 ? "parts4" : "parts3";
    return has3 ? "parts2" : "parts1";
  };
  std::array<int, 3> order = {1, 2, 3};
  do {
    SCOPED_TRACE(std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]));
    ToyRoom t;
    std::vector<int> held;
    for (int part : order) {
      t.pickPart(part);
      held.push_back(part);
      EXPECT_THAT(t.partIcons(), ElementsAre(iconOf(held)));
    }
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(S07, BarsStepInFifthsOfTheFirstBarsPlacedWidthAndStartOverOnEveryVisit) {
  taps({"s07_car", "s07_opencloset"});
  ASSERT_EQ(world.frame(), 250);
  EXPECT_EQ(doc->integer("w_07"), 400);
  for (int b = 1; b <= 5; ++b) EXPECT_EQ(width("s07_bar" + std::to_string(b)), 80);
  world.sounds();
  for (double want : {160, 240, 320, 80}) {
    world.tap("s07_bar3");
    EXPECT_THAT(world.sounds(), ElementsAre("sndbeep"));
    EXPECT_EQ(width("s07_bar3"), want);
  }
  // 1 2 1 2 1: a wrong code keeps the bars.
  world.tap("s07_bar2");
  world.tap("s07_bar4");
  world.sounds();
  world.tap("s07_enter1");
  EXPECT_THAT(world.sounds(), ElementsAre("sndclosed"));
  EXPECT_FALSE(flag("icloset_07"));
  EXPECT_EQ(width("s07_bar2"), 160);
  // Left and entered again: the same scale, every bar at one fifth.
  taps({"s07_back1", "s07_car", "s07_opencloset"});
  EXPECT_EQ(doc->integer("w_07"), 400);
  for (int b = 1; b <= 5; ++b) EXPECT_EQ(width("s07_bar" + std::to_string(b)), 80);
  // Round the cycle and back: the widths still match the code exactly.
  tapTimes("s07_bar1", 4);
  tapTimes("s07_bar2", 5);
  tapTimes("s07_bar3", 2);
  tapTimes("s07_bar4", 1);
  world.sounds();
  world.tap("s07_enter1");
  EXPECT_THAT(world.sounds(), ElementsAre("sndbeepreset", "sndopencloset"));
  EXPECT_EQ(world.frame(), 251);
  EXPECT_TRUE(flag("icloset_07"));
}

TEST_F(S07, EachBarTakesTapsAlongItsWholeTrackOnEveryVisit) {
  // A tap on the empty right end of a track steps that bar alone, also after the view is
  // entered again (the bars are made fresh there).
  auto bar = [](int b) { return "s07_bar" + std::to_string(b); };
  constexpr double kEmptyEnd = 632, kRowY[] = {134, 196, 258, 320, 382};
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    taps({"s07_car", "s07_opencloset"});
    for (int b = 1; b <= 5; ++b) {
      world.tapAt({kEmptyEnd, kRowY[b - 1]});
      for (int o = 1; o <= 5; ++o) EXPECT_EQ(width(bar(o)), o <= b ? 160 : 80) << bar(o) << " after row " << b;
    }
    world.tap("s07_back1");
  }
}

TEST(S07Table, OnlySwitchOneOnAndTwoOffOpensTheTable) {
  struct Case {
    bool one, two, opens;
  };
  for (const Case c : {Case{false, false, false}, Case{true, true, false}, Case{false, true, false},
                       Case{true, false, true}}) {
    SCOPED_TRACE(std::string("switch 1 ") + (c.one ? "on" : "off") + ", switch 2 " + (c.two ? "on" : "off"));
    ToyRoom t;
    t.hold("hint");
    t.world.tap("s07_table");
    if (c.one) t.world.tap("s07_swmr1");
    if (c.two) t.world.tap("s07_swmr2");
    EXPECT_EQ(t.doc->find("s07_msk4")->alpha(), c.opens ? 1 : 0);
    t.world.sounds();
    t.world.tap("s07_opentable");
    EXPECT_THAT(t.world.sounds(), ElementsAre(c.opens ? "sndopendrwr1" : "sndclosed"));
    EXPECT_EQ(t.world.frame(), c.opens ? 258 : 256);
    EXPECT_EQ(t.flag("itable_07"), c.opens);
    EXPECT_EQ(t.world.shown("s07_hint"), !c.opens);
  }
}

TEST_F(S07, TableViewStartsWithBothSwitchesOffAndOnceOpenNeedsNone) {
  hold("hint");
  world.tap("s07_hint");  // selected: the note goes all the same
  taps({"s07_table", "s07_swmr1", "s07_swmr2", "s07_swmr2"});
  EXPECT_TRUE(world.shown("s07_mirmc1"));
  taps({"s07_back1", "s07_table"});
  EXPECT_FALSE(world.shown("s07_mirmc1"));
  EXPECT_FALSE(world.shown("s07_mirmc2"));
  taps({"s07_swmr1", "s07_opentable"});
  EXPECT_FALSE(world.shown("s07_hint"));
  EXPECT_FALSE(flag("hint_foc_07"));
  EXPECT_DOUBLE_EQ(doc->slot(2)->alpha(), 1.0);
  taps({"s07_getpart3", "s07_closetable", "s07_back1", "s07_table"});
  EXPECT_FALSE(world.shown("s07_mirmc1"));
  world.sounds();
  world.tap("s07_opentable");
  EXPECT_THAT(world.sounds(), ElementsAre("sndopendrwr1"));
  EXPECT_EQ(world.frame(), 259);
}

TEST_F(S07, GiftNeedsTheScissorsThenOpensByItself) {
  hold("gift");
  hold("scissors");
  world.tap("s07_gift");
  ASSERT_EQ(doc->examine().currentFrame(), 24);
  world.sounds();
  world.tap("s07_usescissors");
  EXPECT_THAT(world.sounds(), IsEmpty());
  EXPECT_EQ(doc->examine().currentFrame(), 24);
  taps({"s07_scissors", "s07_usescissors"});
  EXPECT_EQ(doc->examine().currentFrame(), 25);
  EXPECT_DOUBLE_EQ(doc->slot(3)->alpha(), 1.0);
  world.sounds();
  world.tap("s07_opengift");
  EXPECT_THAT(world.sounds(), ElementsAre("sndopenbox"));
  world.tap("s07_getremote");
  EXPECT_TRUE(world.shown("s07_remote"));
  EXPECT_FALSE(world.shown("s07_gift2"));
  EXPECT_FALSE(world.shown("examine_mc"));
  EXPECT_DOUBLE_EQ(doc->slot(4)->alpha(), 1.0);
}

TEST_F(S07, TvDoesNothingWithoutTheRemoteThenOpensOnTheRallyUntilItIsWon) {
  hold("remote", false);
  world.tap("s07_tv");
  world.sounds();
  world.tap("s07_opentv");
  EXPECT_THAT(world.sounds(), IsEmpty());
  EXPECT_EQ(world.frame(), 266);
  taps({"s07_remote", "s07_opentv"});
  EXPECT_EQ(world.frame(), 269);
  EXPECT_EQ(tvFrame(), 1);
  // A wrong arrow crashes; retry goes back to the start button.
  taps({"s07_start", "s07_up"});
  world.sounds();
  world.tap("s07_right2");
  EXPECT_THAT(world.sounds(), ElementsAre("sndcrash"));
  EXPECT_EQ(tvFrame(), 8);
  world.tap("s07_retry");
  EXPECT_THAT(world.sounds(), ElementsAre("sndbeep"));
  EXPECT_EQ(tvFrame(), 1);
  // Switched off midway, the rally starts over at its start button.
  taps({"s07_start", "s07_up", "s07_closetv", "s07_opentv"});
  EXPECT_EQ(world.frame(), 269);
  EXPECT_EQ(tvFrame(), 1);
  world.tap("s07_start");
  for (const char* a : {"s07_up", "s07_left2", "s07_left3", "s07_down4", "s07_down5"}) world.tap(a);
  world.sounds();
  world.tap("s07_down6");
  EXPECT_THAT(world.sounds(), ElementsAre("sndhorn"));
  EXPECT_EQ(world.frame(), 268);
  EXPECT_TRUE(flag("itv_07"));
  taps({"s07_closetv"});
  world.sounds();
  world.tap("s07_opentv");
  EXPECT_THAT(world.sounds(), ElementsAre("sndlap1"));
  EXPECT_EQ(world.frame(), 268);
}

TEST_F(S07, SafeShowsTheBoxOnceTheRobotIsPlaced) {
  world.tap("s07_safe");
  world.sounds();
  world.tap("s07_opensafe");
  EXPECT_THAT(world.sounds(), IsEmpty());
  ASSERT_EQ(world.frame(), 261);
  tapTimes("s07_lock1", 7);
  tapTimes("s07_lock2", 1);
  tapTimes("s07_lock3", 8);
  world.sounds();
  world.tap("s07_enter2");
  EXPECT_THAT(world.sounds(), ElementsAre("sndopenfridge"));
  EXPECT_EQ(world.frame(), 262);
  // Without the robot selected its place does nothing.
  doc->showIcon("s07_parts5", true);
  world.sounds();
  world.tap("s07_useparts5");
  EXPECT_THAT(world.sounds(), IsEmpty());
  EXPECT_EQ(world.frame(), 262);
  taps({"s07_parts5", "s07_useparts5"});
  EXPECT_EQ(world.frame(), 263);
  taps({"s07_closesafe"});
  world.sounds();
  world.tap("s07_opensafe");
  EXPECT_THAT(world.sounds(), ElementsAre("sndopenfridge"));
  EXPECT_EQ(world.frame(), 263);
}

TEST_F(S07, DoorSoundsClosedWithoutItsKey) {
  hold("key2");
  world.tap("s07_door");
  world.sounds();
  world.tap("s07_opendoor");
  EXPECT_THAT(world.sounds(), ElementsAre("sndclosed"));
  EXPECT_EQ(world.frame(), 270);
}

}  // namespace
