// Room s09 (level 10): the tables against the data, the leaf's give-backs, the bread and the
// toaster, the closet's pairs of angles, the phone's send button and the tablet's jigsaw. The
// walk is tests/walkthroughs/s09.txt.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/progress_store.h"
#include "game/room.h"
#include "game/rooms/kit.h"
#include "room_world.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct LivingRoom : gametest::RoomWorld {
  LivingRoom() : RoomWorld(9) {}
  rt::Clip* jigsaw() { return doc->find<rt::Clip>("s09_jigsaw"); }
  // The tablet's jigsaw at its tiles: the message sent, the tablet selected, start and open.
  void openJigsaw() {
    hold("mobile");
    hold("ipad");
    flag("mobile_test_09") = true;
    taps({"s09_ipad", "s09_start", "s09_open"});
    ASSERT_EQ(jigsaw()->currentFrame(), 4);
    world.sounds();
  }
};

struct S09 : ::testing::Test, LivingRoom {};

TEST_F(S09, LeafComesBackFromTheTableUntilTheClosetUsesItUp) {
  hold("leave");
  taps({"s09_table", "s09_leave"});
  EXPECT_EQ(closeup(), 34);
  taps({"close1_btn", "s09_useleave"});
  EXPECT_EQ(world.frame(), 309);
  EXPECT_FALSE(world.shown("s09_leave"));
  world.sounds();
  world.tap("s09_back2");
  EXPECT_THAT(world.sounds(), ElementsAre("sndgetitem"));
  EXPECT_EQ(world.frame(), 305);
  EXPECT_TRUE(world.shown("s09_leave"));
  // Its close-up shows the lines from now on.
  world.tap("s09_leave");
  EXPECT_EQ(closeup(), 35);
  world.tap("close1_btn");
  // Left on the table for the menu, it is back on resume.
  taps({"s09_table", "s09_useleave", "menu_btn", "resume_btn"});
  EXPECT_EQ(world.frame(), 305);
  EXPECT_TRUE(world.shown("s09_leave"));
  // The closet solved while it lies on the table: gone, and no longer given back.
  taps({"s09_table", "s09_leave", "close1_btn", "s09_useleave"});
  ASSERT_FALSE(world.shown("s09_leave"));
  auto room = game::roomMaker(9)(*doc);
  taps({"s09_back2", "s09_rack", "s09_opencloset"});
  ASSERT_EQ(world.frame(), 315);
  for (const char* p : {"s09_ptr1", "s09_ptr1", "s09_ptr1", "s09_ptr2", "s09_ptr3", "s09_ptr3", "s09_ptr3"}) world.tap(p);
  world.tap("s09_enter1");
  EXPECT_TRUE(flag("icloset_09"));
  EXPECT_FALSE(world.shown("s09_leave"));
  taps({"s09_back1"});
  EXPECT_FALSE(world.shown("s09_leave"));
  EXPECT_TRUE(flag("leave_pos_09"));
}

TEST(S09Closet, EitherEndOfEachLineOpensIt) {
  // Eight accepted positions, and one pointer a step off is a miss.
  struct Case {
    double a1, a2, a3;
    bool opens;
  };
  const Case cases[] = {
      {45, 90, -45, true},   {-135, 90, -45, true}, {45, -90, -45, true},  {45, 90, 135, true},
      {-135, -90, 135, true}, {-135, 90, 135, true}, {45, -90, 135, true}, {-135, -90, -45, true},
      {0, 90, -45, false},   {45, 45, -45, false},  {45, 90, 180, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a1) + " " + std::to_string(c.a2) + " " + std::to_string(c.a3));
    LivingRoom t;
    t.taps({"s09_rack", "s09_opencloset"});
    ASSERT_EQ(t.world.frame(), 315);
    t.doc->find("s09_ptr1")->setRotation(c.a1);
    t.doc->find("s09_ptr2")->setRotation(c.a2);
    t.doc->find("s09_ptr3")->setRotation(c.a3);
    t.world.sounds();
    t.world.tap("s09_enter1");
    EXPECT_EQ(t.flag("icloset_09"), c.opens);
    EXPECT_EQ(t.world.frame(), c.opens ? 319 : 315);
    EXPECT_THAT(t.world.sounds(), ElementsAre(c.opens ? "sndopencloset" : "sndclosed"));
  }
}

TEST_F(S09, BreadIsCutWithTheKnifeOnlyAndOneSliceIsTaken) {
  hold("knife");
  hold("key1");
  world.tap("s09_table");
  ASSERT_EQ(world.frame(), 308);
  // Another item selected, or none: nothing.
  world.tap("s09_toastb");
  world.tap("s09_key1");
  world.tap("s09_toastb");
  EXPECT_THAT(world.sounds(), IsEmpty());
  EXPECT_FALSE(flag("knife_test_09"));
  EXPECT_FALSE(world.shown("s09_msk2"));
  EXPECT_FALSE(world.shown("s09_msk4")) << "the loaf is whole";
  world.tap("s09_knife");
  world.tap("s09_toastb");
  EXPECT_THAT(world.sounds(), ElementsAre("sndblade"));
  EXPECT_TRUE(world.shown("s09_msk2"));
  EXPECT_TRUE(world.shown("s09_msk4")) << "the loaf is shorter at once, and stays so when the slice is taken now";
  EXPECT_FALSE(world.shown("s09_knife"));
  // The slice shows on the table whenever the view is entered again, until it is taken; the
  // loaf stays shorter, on the table and in the room view.
  world.tap("s09_back1");
  EXPECT_TRUE(world.shown("s09_msk5"));
  world.tap("s09_table");
  EXPECT_TRUE(world.shown("s09_msk2"));
  EXPECT_TRUE(world.shown("s09_msk4"));
  world.sounds();
  // The slice is tapped where it is drawn, beside the loaf.
  ASSERT_EQ(world.hitAt("s09_msk2"), doc->find("s09_toastb"));
  world.tap("s09_toastb");
  EXPECT_THAT(world.sounds(), ElementsAre("sndgetitem"));
  EXPECT_TRUE(world.shown("s09_toast"));
  EXPECT_FALSE(world.shown("s09_msk2"));
  world.tap("s09_toastb");
  EXPECT_THAT(world.sounds(), IsEmpty());
  EXPECT_EQ(world.frame(), 308);
  taps({"s09_back1", "s09_table"});
  EXPECT_FALSE(world.shown("s09_msk2"));
  EXPECT_TRUE(world.shown("s09_msk4"));
}

TEST_F(S09, RoomViewTakesNoTapWhereTheBackArrowStood) {
  // A second tap on the back arrow lands on the room view: it must not open what lies there.
  world.tap("s09_table");
  rt::DisplayObject* back = doc->find("s09_back1");
  ASSERT_NE(back, nullptr);
  const rt::Rect r = static_cast<rt::SimpleButton*>(back)->hitRect();
  const rt::Point spot = back->localToStage({r.x + r.w / 2, r.y + r.h / 2});
  world.tap("s09_back1");
  ASSERT_EQ(world.frame(), 305);
  rt::DisplayObject* hit = world.stage.hitTest(spot);
  EXPECT_EQ(hit, nullptr) << hit->name() << " takes the tap";
}

TEST_F(S09, ToasterTakesTheSliceThenAsksForItsDialsEveryTimeUntilToast2IsTaken) {
  hold("toast");
  world.tap("s09_rack");
  world.tap("s09_toaster");
  EXPECT_THAT(world.sounds(), IsEmpty());
  EXPECT_EQ(world.frame(), 314);
  world.tap("s09_toast");
  world.tap("s09_toaster");
  EXPECT_THAT(world.sounds(), ElementsAre("sndtick"));
  EXPECT_EQ(world.frame(), 314);
  EXPECT_TRUE(world.shown("s09_msk3"));
  world.tap("s09_toaster");
  EXPECT_EQ(world.frame(), 316);
  // Solved, the lock keeps nothing: left for the menu, the toaster asks again.
  for (const char* c : {"s09_cir1", "s09_cir1", "s09_cir1", "s09_cir2", "s09_cir2", "s09_cir3", "s09_cir3", "s09_cir3",
                        "s09_cir4", "s09_cir4", "s09_cir4"})
    world.tap(c);
  world.sounds();
  world.tap("s09_enter2");
  EXPECT_THAT(world.sounds(), ElementsAre("sndbeepreset"));
  EXPECT_EQ(world.frame(), 333);
  taps({"menu_btn", "resume_btn", "s09_rack"});
  EXPECT_TRUE(world.shown("s09_msk3"));
  world.tap("s09_toaster");
  EXPECT_EQ(world.frame(), 316);
  EXPECT_EQ(doc->find("s09_cir1")->rotation(), 90) << "the dials start again";
  // Toast2 handed out by the toaster's back button: the toaster is done.
  for (const char* c : {"s09_cir1", "s09_cir1", "s09_cir1", "s09_cir2", "s09_cir2", "s09_cir3", "s09_cir3", "s09_cir3",
                        "s09_cir4", "s09_cir4", "s09_cir4", "s09_enter2"})
    world.tap(c);
  world.sounds();
  world.tap("s09_back4");
  EXPECT_THAT(world.sounds(), ElementsAre("sndgetitem"));
  EXPECT_TRUE(flag("toast2_pos_09"));
  EXPECT_TRUE(world.shown("s09_toast2"));
  world.tap("s09_rack");
  EXPECT_FALSE(world.shown("s09_msk3"));
  world.sounds();
  world.tap("s09_toaster");
  EXPECT_THAT(world.sounds(), IsEmpty());
  EXPECT_EQ(world.frame(), 314);
}

TEST_F(S09, SendButtonNeedsTheTablet) {
  hold("mobile");
  world.tap("s09_mobile");
  ASSERT_EQ(closeup(), 36);
  EXPECT_EQ(doc->find("s09_error")->alpha(), 0);
  world.sounds();
  world.tap("s09_send");
  EXPECT_THAT(world.sounds(), ElementsAre("sndbeep"));
  EXPECT_EQ(closeup(), 36);
  EXPECT_EQ(doc->find("s09_error")->alpha(), 1);
  EXPECT_FALSE(flag("mobile_test_09"));
  // Hidden and shown again on its frame the view keeps the marker; coming from another frame
  // (the close button leaves the phone selected) it starts hidden.
  taps({"s09_mobile", "s09_mobile"});
  ASSERT_EQ(closeup(), 36);
  EXPECT_EQ(doc->find("s09_error")->alpha(), 1);
  taps({"close1_btn", "s09_mobile", "s09_mobile"});
  ASSERT_EQ(closeup(), 36);
  EXPECT_EQ(doc->find("s09_error")->alpha(), 0);
  hold("ipad");
  world.tap("s09_send");
  EXPECT_EQ(closeup(), 37);
  EXPECT_TRUE(flag("mobile_test_09"));
  taps({"close1_btn", "s09_mobile", "s09_mobile"});
  EXPECT_EQ(closeup(), 37);
}

TEST_F(S09, JigsawStartBeforeTheMessageLeadsNowhere) {
  hold("ipad");
  hold("mobile");
  world.tap("s09_ipad");
  ASSERT_EQ(closeup(), 38);
  ASSERT_EQ(jigsaw()->currentFrame(), 1);
  world.sounds();
  world.tap("s09_start");
  EXPECT_THAT(world.sounds(), ElementsAre("sndbeep"));
  EXPECT_EQ(jigsaw()->currentFrame(), 2);
  EXPECT_EQ(doc->find("s09_start"), nullptr);
  EXPECT_EQ(doc->find("s09_open"), nullptr);
  // Closing the view sends the clip back to its start.
  world.tap("close1_btn");
  flag("mobile_test_09") = true;
  taps({"s09_ipad", "s09_ipad"});
  ASSERT_EQ(closeup(), 38);
  EXPECT_EQ(jigsaw()->currentFrame(), 1);
  world.tap("s09_start");
  EXPECT_EQ(jigsaw()->currentFrame(), 3);
  world.tap("s09_open");
  EXPECT_FALSE(world.shown("s09_mobile"));
  EXPECT_TRUE(flag("mobile_pos_09")) << "the phone is spent, its flags stay";
  EXPECT_EQ(jigsaw()->currentFrame(), 4);
}

TEST_F(S09, JigsawJudgesEveryTapAndKeepsItsStateWhileTheViewIsHidden) {
  openJigsaw();
  rt::DisplayObject* first = doc->find("s09_jig1");
  const double start = first->rotation();
  world.tap("s09_jig1");
  EXPECT_THAT(world.sounds(), ElementsAre("sndclick"));
  EXPECT_EQ(first->rotation(), start + 90 > 180 ? start - 270 : start + 90);
  // Deselected and selected again: the same frame, the clip as it was.
  world.tap("s09_ipad");
  EXPECT_FALSE(doc->examine().visible());
  world.tap("s09_ipad");
  ASSERT_EQ(closeup(), 38);
  EXPECT_EQ(jigsaw()->currentFrame(), 4);
  EXPECT_EQ(doc->find("s09_jig1"), first);
  EXPECT_EQ(first->rotation(), start + 90 > 180 ? start - 270 : start + 90);
  // Every tile within a degree of upright counts; a degree off does not.
  for (int k = 2; k <= 12; ++k) doc->find("s09_jig" + std::to_string(k))->setRotation(k % 2 ? 0.5 : -0.5);
  doc->find("s09_jig12")->setRotation(1);
  first->setRotation(-90);
  world.sounds();
  world.tap("s09_jig1");
  EXPECT_THAT(world.sounds(), ElementsAre("sndclick"));
  EXPECT_FALSE(flag("ipad_test_09"));
  EXPECT_EQ(jigsaw()->currentFrame(), 4);
  doc->find("s09_jig12")->setRotation(-0.9);
  first->setRotation(-90);
  world.tap("s09_jig1");
  EXPECT_THAT(world.sounds(), ElementsAre("sndclick", "sndbeepreset"));
  EXPECT_TRUE(flag("ipad_test_09"));
  EXPECT_EQ(jigsaw()->currentFrame(), 5);
  // Solved, the tablet opens straight to the picture.
  taps({"close1_btn", "s09_ipad", "s09_ipad", "s09_start", "s09_open"});
  EXPECT_EQ(jigsaw()->currentFrame(), 5);
}

TEST_F(S09, CageLockTakesTheTabletEvenBeforeTheJigsaw) {
  hold("ipad");
  taps({"s09_cage", "s09_opencage"});
  ASSERT_EQ(world.frame(), 325);
  for (int i = 0; i < 8; ++i) world.tap("s09_lock1");
  for (int i = 0; i < 5; ++i) world.tap("s09_lock2");
  for (int i = 0; i < 2; ++i) world.tap("s09_lock3");
  world.sounds();
  world.tap("s09_enter3");
  EXPECT_THAT(world.sounds(), ElementsAre("sndopenfridge"));
  EXPECT_EQ(world.frame(), 328);
  EXPECT_FALSE(world.shown("s09_ipad"));
  EXPECT_FALSE(flag("ipad_test_09"));
  // The cage's three closed views each open to their own open view.
  world.tap("s09_closecage");
  EXPECT_EQ(world.frame(), 324);
  world.tap("s09_opencage");
  EXPECT_EQ(world.frame(), 328);
}

TEST_F(S09, DrawerWithTheKnifeCannotBeClosed) {
  hold("key1");
  taps({"s09_rack", "s09_key1", "s09_opendrwr"});
  ASSERT_EQ(world.frame(), 317);
  EXPECT_EQ(doc->find("s09_closedrwr"), nullptr);
  world.tap("s09_getknife");
  EXPECT_EQ(world.frame(), 318);
  world.tap("s09_closedrwr");
  EXPECT_EQ(world.frame(), 314);
  world.sounds();
  world.tap("s09_opendrwr");
  EXPECT_THAT(world.sounds(), ElementsAre("sndopendrwr1"));
  EXPECT_EQ(world.frame(), 318);
}

}  // namespace
