// Room s02 (level 14): the tables against the data, speaker 2's marks, the lent magnifier, the
// remote and its screen, the remote's cover and the iPod's card, the letter and switch locks'
// fresh starts, and the door panel in either order. The walk is tests/walkthroughs/s02.txt.
#include <gtest/gtest.h>

#include "room_world.h"

namespace {

using Sounds = std::vector<std::string>;

// The music room at its entry view.
struct MusicRoom : gametest::RoomWorld {
  MusicRoom() : RoomWorld(2) { EXPECT_EQ(world.frame(), 65); }
  bool marked(int i) { return doc->find("s02_plus" + std::to_string(i))->visible(); }
  // Frame 1 is the first of four pictures. It is the start value on every entry to the mirror
  // view, so a higher number can only come from steps taken during the present visit.
  int screen() { return doc->find<rt::Clip>("s02_mirrormc")->currentFrame(); }
  // A hidden close-up reads as 1 whatever frame it stands on, so the tests take 1 to mean that
  // nothing is open. A visible panel standing on frame 1 would read the same.
  int closeup() { return doc->examine().visible() ? doc->examine().currentFrame() : 1; }
  std::string text(const std::string& field) { return doc->find<rt::TextField>(field)->text(); }
};

// The room is a plain struct apart from the gtest fixture, so the table tests can build a new one
// for each row beside the one the fixture already holds.
struct RoomS02 : ::testing::Test, MusicRoom {};

// The speaker opens when marks 1, 4 and 6 are shown and the others are hidden. No enter button is
// involved: the check runs on the press itself, so the view changes with the last press that is
// needed.
TEST_F(RoomS02, MarksAreJudgedAfterEveryPress) {
  hold("ipod");
  taps({"s02_speaker2", "s02_opensp2"});
  ASSERT_EQ(world.frame(), 103);
  EXPECT_TRUE(world.sounds().empty()) << "the shut speaker shows its marks silently";
  for (int i = 1; i <= 6; ++i) EXPECT_FALSE(marked(i)) << "mark " << i << " starts hidden";

  // A press flips its own mark; a second press flips it back; a miss is only the beep.
  world.tap("s02_pn2");
  EXPECT_EQ(world.sounds(), Sounds{"sndbeep"});
  EXPECT_TRUE(marked(2));
  EXPECT_FALSE(marked(1));
  // These three marks belong to the right set, but mark 2 is still up from the press before. The
  // view has to stay at 103, because an extra mark counts as wrong.
  taps({"s02_pn1", "s02_pn4", "s02_pn6"});
  EXPECT_EQ(world.frame(), 103) << "mark 2 is still shown";
  EXPECT_EQ(world.sounds(), (Sounds{"sndbeep", "sndbeep", "sndbeep"}));

  world.tap("s02_back1");
  taps({"s02_speaker2", "s02_opensp2"});
  for (int i = 1; i <= 6; ++i) EXPECT_FALSE(marked(i)) << "mark " << i << " hidden again";

  // The selection is put on an item other than the iPod, so the last check of this test can tell
  // that solving clears a selection the puzzle did not ask for.
  hold("sd");
  world.tap("s02_sd");
  ASSERT_TRUE(doc->flag("sd_foc_02"));
  taps({"s02_pn6", "s02_pn4"});
  // Reading the sounds also empties the list. The result is dropped here so that the next check
  // hears the completing press alone.
  world.sounds();
  world.tap("s02_pn1");
  EXPECT_EQ(world.sounds(), (Sounds{"sndbeep", "sndbeepreset"})) << "the completing press opens it";
  EXPECT_EQ(world.frame(), 101);
  EXPECT_TRUE(doc->flag("isp2_02"));
  EXPECT_FALSE(world.shown("s02_ipod")) << "the iPod is spent";
  EXPECT_TRUE(doc->flag("ipod_pos_02"));
  EXPECT_FALSE(doc->flag("sd_foc_02")) << "the selection is cleared";
}

// The magnifier leaves the item bar while frame 90 is shown and comes back whether that view is
// left by its back badge or through the menu. Solving the mirror ends the loan.
TEST_F(RoomS02, MagnifierIsLentToTheBusUntilTheMirrorTakesIt) {
  taps({"s02_drums", "s02_drum1", "s02_getmg", "s02_back4", "s02_back1"});
  taps({"s02_bus", "s02_bus2", "s02_bus4"});
  ASSERT_EQ(world.frame(), 89);
  world.tap("s02_usemg");
  EXPECT_EQ(world.frame(), 89) << "not selected: nothing";
  taps({"s02_mg", "s02_usemg"});
  EXPECT_EQ(world.frame(), 90);
  EXPECT_FALSE(world.shown("s02_mg"));
  EXPECT_FALSE(doc->flag("mg_foc_02"));
  world.tap("s02_back5b");
  EXPECT_EQ(world.frame(), 88);
  EXPECT_TRUE(world.shown("s02_mg")) << "given back on the way out";

  // Left through the menu from the magnified view: the entry frame gives it back.
  taps({"s02_bus4", "s02_mg", "s02_usemg", "menu_btn", "resume_btn"});
  EXPECT_EQ(world.frame(), 65);
  EXPECT_TRUE(world.shown("s02_mg"));

  // The mirror's success takes it away for good.
  taps({"s02_pic", "s02_pic1", "s02_mirror1"});
  // The mirror's switches start at 0 and count their presses, so on a first visit these counts are
  // the code itself: 3, 1, 5.
  tapTimes("s02_swmr1", 3);
  tapTimes("s02_swmr2", 1);
  tapTimes("s02_swmr3", 5);
  world.tap("s02_enter2");
  EXPECT_EQ(world.frame(), 95);
  EXPECT_FALSE(world.shown("s02_mg"));
  // Goes by the bus and out again, since that is where the magnifier was handed back earlier. It
  // must stay away now.
  taps({"s02_back1", "s02_bus", "s02_bus2", "s02_back1"});
  EXPECT_FALSE(world.shown("s02_mg"));
}

TEST_F(RoomS02, ScreenStepsForTheSelectedRemoteWithItsBatteries) {
  struct Case {
    bool selected, batteries, steps;
  };
  const Case cases[] = {{false, false, false}, {true, false, false}, {false, true, false}, {true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("selected ") + (c.selected ? "yes" : "no") + ", batteries " + (c.batteries ? "in" : "out"));
    // Each row gets a new room, because flags, selection and the screen's picture would otherwise
    // carry over from the row before.
    MusicRoom t;
    t.hold("remote");
    // With imirror_02 set, s02_mirror1 leads straight to frame 95 and the switch code is not
    // needed.
    t.doc->flag("imirror_02") = true;
    t.doc->flag("bats_test_02") = c.batteries;
    // The battery flag has to be set before this tap, which depends on it: with the batteries in,
    // the remote is merely selected, without them its close-up opens as well.
    if (c.selected) t.world.tap("s02_remote");
    if (c.selected && !c.batteries) t.world.tap("close1_btn");  // it opened its close-up
    t.taps({"s02_pic", "s02_pic1", "s02_mirror1"});
    ASSERT_EQ(t.world.frame(), 95);
    ASSERT_EQ(t.screen(), 1);
    t.world.sounds();
    t.world.tap("s02_useremote");
    EXPECT_EQ(t.screen(), c.steps ? 2 : 1);
    EXPECT_EQ(t.world.sounds(), c.steps ? Sounds{"sndclick"} : Sounds{});
  }
}

TEST_F(RoomS02, ScreenGoesRoundAndItsLastPictureNeedsNoRemote) {
  hold("remote");
  doc->flag("imirror_02") = true;
  doc->flag("bats_test_02") = true;
  world.tap("s02_remote");
  EXPECT_EQ(closeup(), 1) << "with its batteries in, the remote only selects";
  taps({"s02_pic", "s02_pic1", "s02_mirror1"});
  // Three steps lead from picture 1 to picture 4, the last one. The selection is then dropped, so
  // the step from 4 back to 1 is made with nothing selected.
  tapTimes("s02_useremote", 3);
  EXPECT_EQ(screen(), 4);
  EXPECT_TRUE(world.shown("s02_useremote2"));
  world.tap("s02_remote");
  ASSERT_FALSE(doc->flag("remote_foc_02"));
  world.sounds();
  world.tap("s02_useremote2");
  EXPECT_EQ(world.sounds(), Sounds{"sndclick"});
  EXPECT_EQ(screen(), 1);
  // Back at the first picture its own button is wired again.
  world.tap("s02_remote");
  world.tap("s02_useremote");
  EXPECT_EQ(screen(), 2);
  // Leaving and coming back shows the first picture.
  taps({"s02_mirror2", "s02_mirror1"});
  EXPECT_EQ(screen(), 1);
}

// The remote's close-up uses three frames: 7 with the cover shut, 8 with it open and empty, 9 with
// the batteries in.
TEST_F(RoomS02, RemoteCoverTakesOnlyTheBatteries) {
  hold("remote");
  hold("bats");
  hold("sd");
  world.tap("s02_remote");
  EXPECT_EQ(closeup(), 7);
  world.tap("s02_rem1");
  EXPECT_EQ(closeup(), 8);
  world.tap("s02_sd");
  EXPECT_EQ(closeup(), 1) << "another item hides the view";
  taps({"s02_remote", "s02_rem1"});
  world.sounds();
  world.tap("s02_usebats");
  EXPECT_EQ(world.sounds(), Sounds{"sndclick"}) << "without the batteries selected the cover shuts";
  EXPECT_EQ(closeup(), 7);
  world.tap("s02_rem1");
  world.tap("s02_bats");
  EXPECT_EQ(closeup(), 8) << "the batteries leave the view open";
  world.tap("s02_usebats");
  EXPECT_EQ(closeup(), 9);
  EXPECT_TRUE(doc->flag("bats_test_02"));
  EXPECT_FALSE(world.shown("s02_bats"));
  // Full opacity again. The box test reads 0.5 on this same slot while sd is selected.
  EXPECT_EQ(doc->slot(5)->alpha(), 1);
  world.tap("s02_rem2");
  EXPECT_EQ(closeup(), 1);
  world.tap("s02_remote");
  EXPECT_EQ(closeup(), 1);
  EXPECT_TRUE(doc->flag("remote_foc_02"));
}

TEST_F(RoomS02, IpodShowsTheMarksOnceTheCardIsIn) {
  hold("ipod");
  hold("sdcard");
  world.tap("s02_ipod");
  EXPECT_EQ(closeup(), 10);
  world.tap("s02_usesdcard");
  EXPECT_EQ(closeup(), 10) << "without the card selected nothing happens";
  taps({"s02_sdcard", "s02_usesdcard"});
  EXPECT_EQ(closeup(), 11);
  EXPECT_FALSE(world.shown("s02_sdcard"));
  // Closing and opening again chooses the frame afresh, so 11 here shows that the inserted card is
  // remembered and not just left on screen.
  taps({"close1_btn", "s02_ipod"});
  EXPECT_EQ(closeup(), 11);
}

TEST_F(RoomS02, LocksStartAfreshOnEveryVisit) {
  taps({"s02_speaker1", "s02_opensp1"});
  // The letters do not run through the whole alphabet: one press goes from A to D, two reach G,
  // and eight come round to A.
  tapTimes("s02_txt1", 2);
  world.tap("s02_txt2");
  EXPECT_EQ(text("sptxt1_02"), "G");
  EXPECT_EQ(text("sptxt2_02"), "D");
  world.sounds();
  world.tap("s02_enter3");
  EXPECT_EQ(world.sounds(), (Sounds{"sndlock", "sndbeep"})) << "a wrong word";
  EXPECT_EQ(text("sptxt1_02"), "G") << "a wrong word keeps the letters";
  taps({"s02_back1", "s02_speaker1", "s02_opensp1"});
  for (const char* f : {"sptxt1_02", "sptxt2_02", "sptxt3_02"}) EXPECT_EQ(text(f), "A");
  tapTimes("s02_txt3", 8);
  EXPECT_EQ(text("sptxt3_02"), "A") << "Z wraps to A";
  world.tap("s02_back1");

  taps({"s02_pic", "s02_pic1", "s02_mirror1"});
  // A switch has six positions, 0 to 5, so the fifth press gives 5 and the sixth gives 0, which
  // the clip shows as its frame 1.
  tapTimes("s02_swmr1", 5);
  EXPECT_EQ(doc->integer("is1_02"), 5);
  world.tap("s02_swmr1");
  EXPECT_EQ(doc->integer("is1_02"), 0) << "5 wraps to 0";
  EXPECT_EQ(doc->find<rt::Clip>("s02_mirmc1")->currentFrame(), 1);
  tapTimes("s02_swmr2", 2);
  world.sounds();
  world.tap("s02_enter2");
  EXPECT_EQ(world.sounds(), Sounds{"sndclosed"});
  taps({"s02_pic2", "s02_pic1", "s02_mirror1"});
  EXPECT_EQ(doc->integer("is2_02"), 0);
  EXPECT_EQ(doc->find<rt::Clip>("s02_mirmc2")->currentFrame(), 1);
}

TEST_F(RoomS02, PanelTakesMagnetAndBatInEitherOrder) {
  const std::vector<const char*> orders[] = {{"magnet", "bat"}, {"bat", "magnet"}};
  for (const auto& order : orders) {
    SCOPED_TRACE(std::string(order[0]) + " first");
    MusicRoom t;
    t.hold("magnet");
    t.hold("bat");
    t.taps({"s02_door", "s02_opendoor", "s02_openshit"});
    ASSERT_EQ(t.world.frame(), 105);
    t.world.tap(("s02_" + std::string(order[0])).c_str());
    // The empty panel has one spot for both items, and the selected one decides the view: 106 for
    // the magnet, 107 for the bat. Each of those views has its own spot for the item still needed,
    // and both lead to 108.
    t.world.tap("s02_useshit1");
    EXPECT_EQ(t.world.frame(), std::string(order[0]) == "magnet" ? 106 : 107);
    t.world.tap(("s02_" + std::string(order[1])).c_str());
    t.world.tap(std::string(order[0]) == "magnet" ? "s02_useshit2" : "s02_useshit3");
    EXPECT_EQ(t.world.frame(), 108);
    t.world.tap("s02_back6");
    t.world.sounds();
    t.world.tap("s02_opendoor");
    EXPECT_EQ(t.world.sounds(), Sounds{"sndopendoor"}) << "both in: the door opens without the panel";
    EXPECT_EQ(t.world.frame(), 111);
  }
}

TEST_F(RoomS02, BoxLeavesTheSelectionAsItWas) {
  hold("sd");
  world.tap("s02_sd");
  taps({"s02_mic", "s02_box1", "s02_openbox"});
  // The box code is 3, 2, 4. Solving it keeps sd selected and its slot dimmed, unlike speaker 2,
  // which clears the selection.
  tapTimes("s02_lock1", 3);
  tapTimes("s02_lock2", 2);
  tapTimes("s02_lock3", 4);
  world.tap("s02_enter1");
  EXPECT_EQ(world.frame(), 77);
  EXPECT_TRUE(doc->flag("sd_foc_02"));
  EXPECT_EQ(doc->slot(5)->alpha(), 0.5);
}

}  // namespace
