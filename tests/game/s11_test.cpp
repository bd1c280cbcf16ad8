// Room s11 (level 9): the tables against the data, the window's order of tests, the closet's
// bolt and pointers, the taped handle and its give-back, the card pieces in every order, and
// the entry view's overlays. The walk is tests/walkthroughs/s11.txt.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "game/progress_store.h"
#include "game/room.h"
#include "game/rooms/kit.h"
#include "room_world.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Bedroom : gametest::RoomWorld {
  Bedroom() : RoomWorld(11) {}
  int bolt() { return doc->find<rt::Clip>("s11_msk4")->currentFrame(); }
  double angle(const char* pointer) { return doc->find(pointer)->rotation(); }
};

struct S11 : ::testing::Test, Bedroom {};

TEST(S11Routes, WindowShowsTheFirstStateThatHolds) {
  // Card3 taken wins over handle2 taken, handle2 over the sawn bars.
  struct Case {
    std::vector<const char*> flags;
    int frame;
  };
  const Case cases[] = {
      {{}, 391},
      {{"saw3_test_11"}, 392},
      {{"saw3_test_11", "handle2_pos_11"}, 393},
      {{"saw3_test_11", "handle2_pos_11", "card3_pos_11"}, 394},
      {{"card3_pos_11"}, 394},
      {{"handle2_pos_11"}, 393},
      {{"handle2_pos_11", "card3_pos_11"}, 394},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.flags.size()) + " flags, to " + std::to_string(c.frame));
    Bedroom t;
    for (const char* f : c.flags) t.flag(f) = true;
    t.world.tap("s11_window");
    EXPECT_EQ(t.world.frame(), c.frame);
  }
}

TEST_F(S11, SimCardIsTakenOnceInPlace) {
  taps({"s11_bed", "s11_pillow1"});
  world.sounds();
  world.tap("s11_getsim");
  EXPECT_THAT(world.sounds(), ElementsAre("sndgetitem"));
  EXPECT_FALSE(world.shown("s11_msk3"));
  world.tap("s11_getsim");
  EXPECT_THAT(world.sounds(), IsEmpty());
  EXPECT_EQ(world.frame(), 369);
  // Both pillow views keep it gone.
  world.tap("s11_getsaw1b");
  EXPECT_EQ(world.frame(), 368);
  EXPECT_FALSE(world.shown("s11_msk3"));
}

TEST_F(S11, DrawerCodeTakesThePhoneAndCardEvenUnusedAndLeavesTheCloseUpOpen) {
  hold("mobile");
  hold("sim");
  taps({"s11_rack", "s11_opendrwr2"});
  ASSERT_EQ(world.frame(), 404);
  // A wrong code keeps the digits.
  world.tap("s11_lock2");
  world.sounds();
  world.tap("s11_enter1");
  EXPECT_THAT(world.sounds(), ElementsAre("sndclosed"));
  EXPECT_EQ(doc->find<rt::TextField>("locktxt2_11")->text(), "1");
  // The phone's close-up is open over the lock as the right code goes in.
  world.tap("s11_mobile");
  ASSERT_EQ(doc->examine().currentFrame(), 42);
  auto room = game::roomMaker(11)(*doc);
  doc->find<rt::TextField>("locktxt1_11")->setText("1");
  doc->find<rt::TextField>("locktxt2_11")->setText("7");
  doc->find<rt::TextField>("locktxt3_11")->setText("3");
  world.sounds();
  room->run("f11_enter1");
  EXPECT_THAT(world.sounds(), ElementsAre("sndopendrwr1"));
  EXPECT_EQ(world.frame(), 398);
  EXPECT_TRUE(flag("idrwr_11"));
  EXPECT_FALSE(world.shown("s11_mobile"));
  EXPECT_FALSE(world.shown("s11_sim"));
  EXPECT_FALSE(flag("sim_test_11"));
  EXPECT_FALSE(flag("mobile_foc_11"));
  EXPECT_TRUE(doc->examine().visible());
  EXPECT_EQ(doc->examine().currentFrame(), 42);
}

TEST_F(S11, WrenchTakesTheBoltOffInPlaceThenTheClosetAsksForItsPointers) {
  hold("wrench");
  world.tap("s11_rack");
  EXPECT_EQ(bolt(), 1);
  world.sounds();
  world.tap("s11_opencloset");
  EXPECT_THAT(world.sounds(), ElementsAre("sndclosed"));
  world.tap("s11_wrench");
  world.tap("s11_opencloset");
  EXPECT_THAT(world.sounds(), ElementsAre("sndtick"));
  EXPECT_EQ(world.frame(), 397);
  EXPECT_EQ(bolt(), 2);
  EXPECT_TRUE(flag("wrench_test_11"));
  EXPECT_FALSE(flag("wrench_foc_11"));
  EXPECT_FALSE(world.shown("s11_wrench"));
  // Every rack view with the closet shut shows the bolt off, also after leaving the rack.
  flag("idrwr_11") = true;
  flag("key1_test_11") = true;
  taps({"s11_back1", "s11_rack"});
  EXPECT_EQ(bolt(), 2);
  for (const char* h : {"s11_opendrwr2", "s11_getkey1", "s11_closedrwr", "s11_opendrwr1", "s11_getsaw2"}) {
    world.tap(h);
    EXPECT_EQ(bolt(), 2) << "after " << h << " on frame " << world.frame();
  }
  world.sounds();
  world.tap("s11_opencloset");
  EXPECT_THAT(world.sounds(), IsEmpty());
  EXPECT_EQ(world.frame(), 405);
}

TEST_F(S11, ClosetPointersTurnInQuartersAndOpenOnlyAtTheirCode) {
  flag("wrench_test_11") = true;
  taps({"s11_rack", "s11_opencloset"});
  ASSERT_EQ(world.frame(), 405);
  const std::array<const char*, 4> ptrs = {"s11_ptr1", "s11_ptr2", "s11_ptr3", "s11_ptr4"};
  std::array<double, 4> start{};
  for (std::size_t i = 0; i < 4; ++i) start[i] = angle(ptrs[i]);
  // Four turns bring a pointer back; none of them tests the lock.
  for (int k = 0; k < 4; ++k) world.tap("s11_ptr3");
  EXPECT_THAT(world.sounds(), ElementsAre("sndclick", "sndclick", "sndclick", "sndclick"));
  EXPECT_EQ(angle("s11_ptr3"), start[2]);
  EXPECT_FALSE(flag("icloset_11"));
  // Each pointer a whole number of quarter turns from its code: -90, 0, 180, 90.
  const std::array<double, 4> code = {-90, 0, 180, 90};
  for (std::size_t i = 0; i < 4; ++i) {
    int turns = 0;
    while (angle(ptrs[i]) != code[i] && turns < 4) {
      world.tap(ptrs[i]);
      ++turns;
    }
    EXPECT_EQ(angle(ptrs[i]), code[i]) << ptrs[i];
    EXPECT_GT(turns, 0) << ptrs[i] << " must not start at its code";
  }
  EXPECT_EQ(angle("s11_ptr3"), 180) << "180 reads as 180, not -180";
  // One pointer off: closed, and the pointers stay.
  world.tap("s11_ptr4");
  world.sounds();
  world.tap("s11_enter2");
  EXPECT_THAT(world.sounds(), ElementsAre("sndclosed"));
  EXPECT_EQ(angle("s11_ptr4"), 180);
  for (int k = 0; k < 3; ++k) world.tap("s11_ptr4");
  world.sounds();
  world.tap("s11_enter2");
  EXPECT_THAT(world.sounds(), ElementsAre("sndopencloset"));
  EXPECT_EQ(world.frame(), 402);
  EXPECT_TRUE(flag("icloset_11"));
  // From now on the closet opens to its contents.
  taps({"s11_getbox", "s11_closecloset"});
  world.sounds();
  world.tap("s11_opencloset");
  EXPECT_THAT(world.sounds(), ElementsAre("sndopencloset"));
  EXPECT_EQ(world.frame(), 403);
}

TEST_F(S11, OnlyTheTapedHandleOpensTheCornerAndItComesBackUntilCard1IsTaken) {
  hold("handle3", false);
  hold("saw2");
  taps({"s11_pc", "s11_corner"});
  ASSERT_EQ(world.frame(), 378);
  // Untaped, selecting the handle opens its close-up; on the corner it does nothing.
  world.tap("s11_handle3");
  EXPECT_EQ(doc->examine().currentFrame(), 48);
  EXPECT_TRUE(doc->examine().visible());
  world.tap("close1_btn");
  ASSERT_TRUE(flag("handle3_foc_11"));
  world.sounds();
  world.tap("s11_usehandle3");
  EXPECT_THAT(world.sounds(), IsEmpty());
  EXPECT_EQ(world.frame(), 378);
  EXPECT_TRUE(world.shown("s11_handle3"));
  // Another item selected: nothing either.
  flag("tape_test_11") = true;
  world.tap("s11_saw2");
  world.tap("s11_usehandle3");
  EXPECT_THAT(world.sounds(), IsEmpty());
  EXPECT_EQ(world.frame(), 378);
  // Taped, selecting it closes the close-up and the corner takes it.
  world.tap("s11_handle3");
  EXPECT_FALSE(doc->examine().visible());
  world.tap("s11_usehandle3");
  EXPECT_THAT(world.sounds(), ElementsAre("sndlock"));
  EXPECT_EQ(world.frame(), 379);
  EXPECT_FALSE(world.shown("s11_handle3"));
  EXPECT_FALSE(flag("handle3_foc_11"));
  // Left by its back button the handle comes back and the corner asks for it again.
  world.tap("s11_back3");
  EXPECT_EQ(world.frame(), 373);
  EXPECT_TRUE(world.shown("s11_handle3"));
  world.tap("s11_corner");
  EXPECT_EQ(world.frame(), 378);
  // Left for the menu from the opened corner, it is back on resume.
  taps({"s11_handle3", "s11_usehandle3", "s11_usehandle3b"});
  ASSERT_EQ(world.frame(), 380);
  taps({"menu_btn", "resume_btn"});
  EXPECT_EQ(world.frame(), 365);
  EXPECT_TRUE(world.shown("s11_handle3"));
  // Once card1 is taken it stays gone.
  taps({"s11_pc", "s11_corner", "s11_handle3", "s11_usehandle3", "s11_usehandle3b", "s11_getcard1"});
  EXPECT_EQ(world.frame(), 381);
  taps({"s11_back2", "s11_back1"});
  EXPECT_FALSE(world.shown("s11_handle3"));
  world.tap("s11_pc");
  world.tap("s11_corner");
  EXPECT_EQ(world.frame(), 381);
}

TEST(S11Cards, ThePiecesJoinWhicheverIsTakenLast) {
  std::array<const char*, 3> order = {"card1", "card2", "card3"};
  int orders = 0;
  do {
    SCOPED_TRACE(std::string(order[0]) + " " + order[1] + " " + order[2]);
    Bedroom t;
    auto room = game::roomMaker(11)(*t.doc);
    for (std::size_t k = 0; k < 3; ++k) {
      room->run(std::string("f11_get") + order[k]);
      EXPECT_TRUE(t.flag(std::string(order[k]) + "_pos_11"));
      for (std::size_t j = 0; j < 3; ++j)
        EXPECT_EQ(t.world.shown(std::string("s11_") + order[j]), k < 2 && j <= k) << "after " << k + 1 << " pieces";
      EXPECT_EQ(t.world.shown("s11_cards"), k == 2);
    }
    ++orders;
  } while (std::next_permutation(order.begin(), order.end()));
  EXPECT_EQ(orders, 6);
}

TEST(S11Entry, OverlaysFollowTheFlagsOnEntry) {
  // The sawn bars and handle2 on the sill; the phone on the desk, also once the drawer took it.
  struct Case {
    std::vector<const char*> flags;
    bool sawn, handle, mobile;
  };
  const Case cases[] = {
      {{}, false, false, true},
      {{"saw3_test_11"}, true, true, true},
      {{"saw3_test_11", "handle2_pos_11"}, true, false, true},
      {{"handle2_pos_11"}, false, false, true},
      {{"mobile_pos_11"}, false, false, false},
      {{"mobile_pos_11", "idrwr_11"}, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.flags.size()) + " flags");
    Bedroom t;
    for (const char* f : c.flags) t.flag(f) = true;
    t.taps({"menu_btn", "resume_btn"});
    ASSERT_EQ(t.world.frame(), 365);
    EXPECT_EQ(t.world.shown("s11_msk2"), c.sawn);
    EXPECT_EQ(t.world.shown("s11_msk2b"), c.handle);
    EXPECT_EQ(t.world.shown("s11_msk1"), c.mobile);
  }
}

TEST_F(S11, KeyOutOfTheBoxClosesTheViewAndTheDoorOpensAgainWithoutIt) {
  hold("box2", false);
  world.tap("s11_box2");
  ASSERT_EQ(doc->examine().currentFrame(), 51);
  world.sounds();
  world.tap("s11_getkey2");
  EXPECT_THAT(world.sounds(), ElementsAre("sndgetitem"));
  EXPECT_FALSE(doc->examine().visible());
  EXPECT_EQ(doc->examine().currentFrame(), 1);
  EXPECT_FALSE(world.shown("s11_box2"));
  EXPECT_TRUE(world.shown("s11_key2"));
  world.tap("s11_door");
  world.sounds();
  world.tap("s11_opendoor");
  EXPECT_THAT(world.sounds(), ElementsAre("sndclosed"));
  EXPECT_EQ(world.frame(), 406);
  taps({"s11_key2", "s11_opendoor"});
  EXPECT_EQ(world.frame(), 407);
  taps({"s11_back1", "s11_door"});
  world.sounds();
  world.tap("s11_opendoor");
  EXPECT_THAT(world.sounds(), ElementsAre("sndopendoor"));
  EXPECT_EQ(world.frame(), 407);
}

}  // namespace
