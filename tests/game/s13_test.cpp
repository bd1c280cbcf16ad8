// Room s13 (level 7): the tables against the data, the closet's switches and the rot piece that
// start over on every visit, the roll and its panel, and the laptop's driving game, whose arrows
// lose their handlers one by one. The walk is a runner script (tests/walkthroughs/s13.txt).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "room_world.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Study : gametest::RoomWorld {
  Study() : RoomWorld(13) {}
  int counter(const std::string& name) { return doc->integer(name); }
  // A click straight on the object, wherever it lies under the lose overlay.
  void click(const std::string& name) { doc->find(name)->dispatchEvent(rt::EventType::CLICK); }
  bool listens(const std::string& name, const std::string& handler) {
    return doc->find(name)->hasListener(rt::EventType::CLICK, handler);
  }
  // The laptop's game on its start screen.
  void toGame() {
    flag("flash_test_13") = true;
    taps({"s13_desk", "s13_laptop", "s13_lap1"});
    ASSERT_EQ(world.frame(), 489);
    world.sounds();
  }
};

struct S13 : ::testing::Test, Study {};

TEST_F(S13, ClosetLockShowsSilentlyAndItsSwitchesStartAtZeroOnEveryVisit) {
  taps({"s13_rack", "s13_closet1"});
  world.sounds();
  world.tap("s13_opencloset");
  EXPECT_THAT(world.sounds(), IsEmpty());
  ASSERT_EQ(world.frame(), 468);
  tapTimes("s13_btn1", 6);  // six positions: round to 0 again
  tapTimes("s13_btn2", 2);
  tapTimes("s13_btn3", 5);
  EXPECT_EQ(counter("is1_13"), 0);
  EXPECT_EQ(clipFrame("s13_sym1"), 1);
  EXPECT_EQ(clipFrame("s13_sym3"), 6);
  world.sounds();
  world.tap("s13_enter2");
  EXPECT_THAT(world.sounds(), ElementsAre("sndclosed"));
  EXPECT_EQ(world.frame(), 468);
  EXPECT_FALSE(flag("icloset_13"));
  EXPECT_EQ(counter("is2_13"), 2);
  EXPECT_EQ(counter("is3_13"), 5);
  // Left and entered again: every switch at 0, its symbol with it.
  taps({"s13_back2", "s13_closet1", "s13_opencloset"});
  for (const char* c : {"is1_13", "is2_13", "is3_13"}) EXPECT_EQ(counter(c), 0) << c;
  for (const char* s : {"s13_sym1", "s13_sym2", "s13_sym3"}) EXPECT_EQ(clipFrame(s), 1) << s;
  tapTimes("s13_btn1", 4);
  tapTimes("s13_btn2", 2);
  tapTimes("s13_btn3", 5);
  world.sounds();
  world.tap("s13_enter2");
  EXPECT_THAT(world.sounds(), ElementsAre("sndopencloset"));
  EXPECT_EQ(world.frame(), 469);
  // Open now: the closet sounds and shows its roll, or its emptiness once the roll is taken.
  taps({"s13_closet3"});
  world.sounds();
  world.tap("s13_opencloset");
  EXPECT_THAT(world.sounds(), ElementsAre("sndopencloset"));
  EXPECT_EQ(world.frame(), 469);
  taps({"s13_getroll", "s13_closet3", "s13_opencloset"});
  EXPECT_EQ(world.frame(), 470);
}

TEST_F(S13, SafeOpensOnlyOnItsCodeInWheelOrder) {
  taps({"s13_pic", "s13_pic1", "s13_safe1"});
  ASSERT_EQ(world.frame(), 484);
  // 9 4 4 6: the right digits in the wrong places.
  for (const auto& [wheel, turns] : {std::pair{"s13_lock1", 9}, {"s13_lock2", 4}, {"s13_lock3", 4}, {"s13_lock4", 6}})
    tapTimes(wheel, turns);
  world.sounds();
  world.tap("s13_enter1");
  EXPECT_THAT(world.sounds(), ElementsAre("sndclosed"));
  EXPECT_FALSE(flag("isafe_13"));
  EXPECT_EQ(doc->find<rt::TextField>("locktxt1_13")->text(), "9");
  EXPECT_EQ(doc->find<rt::TextField>("locktxt4_13")->text(), "6");
  tapTimes("s13_lock1", 7);  // 9 -> 6 round the wheel
  tapTimes("s13_lock4", 3);
  world.sounds();
  world.tap("s13_enter1");
  EXPECT_THAT(world.sounds(), ElementsAre("sndbeepreset", "sndopenfridge"));
  EXPECT_EQ(world.frame(), 485);
  EXPECT_TRUE(flag("isafe_13"));
}

TEST_F(S13, RotPieceTurnsRoundInFiveAndStartsAtZeroOnEveryVisit) {
  flag("rot_test_13") = true;
  taps({"s13_rack", "s13_painting", "s13_painting1"});
  ASSERT_EQ(world.frame(), 473);
  tapTimes("s13_movrot", 3);
  EXPECT_EQ(counter("isr_13"), 3);
  EXPECT_EQ(clipFrame("s13_rotmc"), 4);
  tapTimes("s13_movrot", 2);
  EXPECT_EQ(counter("isr_13"), 0);
  EXPECT_EQ(clipFrame("s13_rotmc"), 1);
  world.tap("s13_movrot");
  taps({"s13_painting2", "s13_painting1"});
  EXPECT_EQ(counter("isr_13"), 0);
  EXPECT_EQ(clipFrame("s13_rotmc"), 1);
}

TEST_F(S13, RollOpensInItsCloseUpAndGivesThePanel) {
  hold("roll");
  world.tap("s13_roll");
  EXPECT_THAT(world.sounds(), IsEmpty());
  EXPECT_EQ(doc->examine().currentFrame(), 55);
  EXPECT_TRUE(world.shown("examine_mc"));
  world.tap("s13_roll");  // deselected: the view goes
  EXPECT_FALSE(world.shown("examine_mc"));
  world.tap("s13_roll");
  world.tap("s13_openroll");
  EXPECT_THAT(world.sounds(), ElementsAre("sndopenbox"));
  EXPECT_EQ(doc->examine().currentFrame(), 56);
  world.tap("s13_getpanel");
  EXPECT_THAT(world.sounds(), ElementsAre("sndgetitem"));
  EXPECT_FALSE(world.shown("s13_roll"));
  EXPECT_TRUE(world.shown("s13_panel"));
  EXPECT_FALSE(flag("roll_foc_13"));
  EXPECT_DOUBLE_EQ(doc->slot(4)->alpha(), 1.0);
  EXPECT_FALSE(world.shown("examine_mc"));
  EXPECT_EQ(doc->examine().currentFrame(), 1);
}

TEST(S13Uses, UsesWithoutTheirItemDoNothingAndTheDoorSoundsClosed) {
  // Every item held but none selected: no sound, no flag, the view stays.
  struct Case {
    std::vector<const char*> way;
    const char* hotspot;
    int frame;
    const char* used;
  };
  const Case cases[] = {
      {{"s13_desk", "s13_bin"}, "s13_usepedal", 478, "pedal_test_13"},
      {{"s13_rack", "s13_painting", "s13_painting1"}, "s13_userot", 472, "rot_test_13"},
      {{"s13_desk", "s13_laptop"}, "s13_useflash", 487, "flash_test_13"},
      {{"s13_table"}, "s13_usepanel", 461, "panel_test_13"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hotspot);
    Study t;
    for (const char* item : {"pedal", "rot", "flash", "key2"}) t.hold(item);
    t.hold("panel", false);
    for (const char* w : c.way) t.world.tap(w);
    ASSERT_EQ(t.world.frame(), c.frame);
    t.world.sounds();
    t.world.tap(c.hotspot);
    EXPECT_THAT(t.world.sounds(), IsEmpty());
    EXPECT_EQ(t.world.frame(), c.frame);
    EXPECT_FALSE(t.flag(c.used));
  }
  Study t;
  t.hold("key2");
  t.taps({"s13_door"});
  t.world.sounds();
  t.world.tap("s13_opendoor");
  EXPECT_THAT(t.world.sounds(), ElementsAre("sndclosed"));
  EXPECT_EQ(t.world.frame(), 490);
  // Unlocked once, the door opens again without its key.
  t.taps({"s13_key2", "s13_opendoor", "s13_back1", "s13_door"});
  t.world.sounds();
  t.world.tap("s13_opendoor");
  EXPECT_THAT(t.world.sounds(), ElementsAre("sndopendoor"));
  EXPECT_EQ(t.world.frame(), 491);
}

TEST_F(S13, LaptopShowsTheGameOnlyOnceTheFlashIsIn) {
  taps({"s13_desk", "s13_laptop"});
  EXPECT_EQ(world.frame(), 487);
  flag("flash_test_13") = true;
  taps({"s13_back3", "s13_laptop"});
  EXPECT_EQ(world.frame(), 488);
  world.sounds();
  world.tap("s13_lap1");
  EXPECT_THAT(world.sounds(), ElementsAre("sndlap1"));
  EXPECT_EQ(world.frame(), 489);
  EXPECT_EQ(clipFrame("s13_lapmc"), 1);
}

TEST_F(S13, WrongArrowCrashesAndLosesOnlyItsOwnHandler) {
  toGame();
  taps({"s13_play1", "s13_arr_l", "s13_arr_u2"});
  ASSERT_EQ(clipFrame("s13_lapmc"), 4);
  world.sounds();
  world.tap("s13_arr_d3");
  EXPECT_THAT(world.sounds(), ElementsAre("sndcrash"));
  EXPECT_EQ(clipFrame("s13_lapmc"), 4);
  EXPECT_EQ(clipFrame("s13_car"), 2);
  EXPECT_TRUE(world.shown("s13_losemc"));
  // The overlay takes the taps over the arrows; underneath, the crashed arrow is dead and the
  // other three keep theirs.
  bool covered = false;
  for (rt::DisplayObject* h = world.hitAt("s13_arr_l3"); h; h = h->parent()) covered = covered || h->name() == "s13_losemc";
  EXPECT_TRUE(covered);
  EXPECT_FALSE(listens("s13_arr_d3", "f13_loser"));
  EXPECT_TRUE(listens("s13_arr_u3", "f13_loser"));
  EXPECT_TRUE(listens("s13_arr_l3", "f13_next"));
  click("s13_arr_d3");
  EXPECT_THAT(world.sounds(), IsEmpty());
  // Try: the start screen with the car on the road; play: step 1, no overlay, every arrow wired.
  world.tap("s13_try");
  EXPECT_THAT(world.sounds(), ElementsAre("sndclick"));
  EXPECT_EQ(clipFrame("s13_lapmc"), 1);
  EXPECT_EQ(clipFrame("s13_car"), 1);
  world.tap("s13_play1");
  EXPECT_EQ(clipFrame("s13_lapmc"), 2);
  EXPECT_FALSE(world.shown("s13_losemc"));
  taps({"s13_arr_l", "s13_arr_u2"});
  EXPECT_TRUE(listens("s13_arr_d3", "f13_loser"));
  EXPECT_EQ(clipFrame("s13_car"), 1);
}

TEST_F(S13, WinningTheDriveIsKeptAndTheStartButtonSkipsToTheWonScreen) {
  toGame();
  world.tap("s13_play1");
  for (const char* a : {"s13_arr_l", "s13_arr_u2", "s13_arr_l3", "s13_arr_u4", "s13_arr_r5", "s13_arr_u6", "s13_arr_r7"})
    world.tap(a);
  EXPECT_THAT(world.sounds(), ElementsAre("sndclick", "sndhorn", "sndhorn", "sndhorn", "sndhorn", "sndhorn", "sndhorn",
                                          "sndhorn", "sndbeepreset"));
  EXPECT_TRUE(flag("ilap_13"));
  EXPECT_EQ(clipFrame("s13_lapmc"), 9);
  // Left and shown again: the start screen, and play goes straight to the won screen.
  taps({"s13_back3", "s13_laptop", "s13_lap1"});
  EXPECT_EQ(clipFrame("s13_lapmc"), 1);
  world.sounds();
  world.tap("s13_play1");
  EXPECT_THAT(world.sounds(), ElementsAre("sndclick"));
  EXPECT_EQ(clipFrame("s13_lapmc"), 9);
  // Started again from the level select, the game is unwon.
  taps({"s13_back3", "s13_back1", "menu_btn", "play_btn", "selectlvl_btn7"});
  EXPECT_FALSE(flag("ilap_13"));
}

TEST_F(S13, LeavingTheGameMidwayStartsItOverNextTime) {
  toGame();
  taps({"s13_play1", "s13_arr_l", "s13_arr_r2"});
  ASSERT_TRUE(world.shown("s13_losemc"));
  taps({"s13_back3", "s13_laptop", "s13_lap1"});
  EXPECT_EQ(clipFrame("s13_lapmc"), 1);
  EXPECT_EQ(clipFrame("s13_car"), 1);
  world.tap("s13_play1");
  EXPECT_FALSE(world.shown("s13_losemc"));
  EXPECT_TRUE(listens("s13_arr_l", "f13_next"));
}

}  // namespace
