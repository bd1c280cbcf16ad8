// Room s18 (level 1): the tables against the data, and the taps that must do nothing at all,
// not even a sound. The walk and the routes are runner scripts (tests/walkthroughs/s18.txt,
// tests/scripts/s18_*.txt).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game_world.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The game at the room's entry view, as a player gets there: level 1 leads to the tutorial,
// whose skip goes to the room.
struct S18 : ::testing::Test {
  gametest::GameWorld world;
  game::GameDocument& doc = world.started();

  void SetUp() override {
    for (const char* b : {"play_btn", "selectlvl_btn1", "tt_skip"}) world.tap(b);
    ASSERT_EQ(world.frame(), 670);
    world.sounds();
  }
  void taps(std::initializer_list<const char*> names) {
    for (const char* n : names) world.tap(n);
  }
};

TEST_F(S18, StickOnesPlaceTakesOneTap) {
  world.tap("s18_getstick1");
  EXPECT_THAT(world.sounds(), ElementsAre("sndgetitem"));
  world.tap("s18_getstick1");
  EXPECT_THAT(world.sounds(), IsEmpty());
  EXPECT_TRUE(world.shown("s18_stick1"));
  EXPECT_FALSE(world.shown("s18_msk1"));
  EXPECT_EQ(world.frame(), 670);
}

TEST(S18Hook, OnlyTheJoinedStickWorksIt) {
  // What is selected when the key's hook is tapped, and how to get there from the entry view.
  struct Case {
    const char* selected;
    std::vector<const char*> taps;
  };
  const Case cases[] = {
      {"nothing", {}},
      {"stick1", {"s18_getstick1", "s18_stick1", "close1_btn"}},
      {"stick2", {"s18_plants", "s18_getstick2", "s18_back1", "s18_stick2"}},
      {"key2",
       {"s18_getstick1", "s18_plants", "s18_getstick2", "s18_back1", "s18_stick1", "s18_stick2", "s18_usestick2",
        "s18_stick", "s18_usestick", "s18_getkey2", "s18_key2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.selected);
    gametest::GameWorld world;
    game::GameDocument& doc = world.started();
    for (const char* b : {"play_btn", "selectlvl_btn1", "tt_skip"}) world.tap(b);
    for (const char* t : c.taps) world.tap(t);
    ASSERT_EQ(world.frame(), 670);
    const std::string focus = std::string(c.selected) + "_foc_18";
    const bool held = std::string(c.selected) != "nothing";
    if (held) {
      ASSERT_TRUE(doc.flag(focus));
    }
    const bool used = doc.flag("stick_test_18");  // by now, with the key in hand
    world.sounds();

    world.tap("s18_usestick");
    EXPECT_THAT(world.sounds(), IsEmpty());
    EXPECT_EQ(world.frame(), 670);
    EXPECT_EQ(doc.flag("stick_test_18"), used);
    if (held) {
      EXPECT_TRUE(doc.flag(focus)) << "the selection stays";
    }
  }
}

TEST_F(S18, TheJoinNeedsStickTwoSelectedLast) {
  taps({"s18_getstick1", "s18_plants", "s18_getstick2", "s18_back1"});
  // stick2 first, then stick1: stick1's selection clears stick2's and opens its close-up.
  taps({"s18_stick2", "s18_stick1"});
  ASSERT_EQ(doc.examine().currentFrame(), 76);
  ASSERT_TRUE(doc.examine().visible());
  world.sounds();
  world.tap("s18_usestick2");
  EXPECT_THAT(world.sounds(), IsEmpty());
  EXPECT_EQ(doc.examine().currentFrame(), 76);
  EXPECT_TRUE(world.shown("s18_stick1"));
  EXPECT_TRUE(world.shown("s18_stick2"));
  EXPECT_FALSE(world.shown("s18_stick"));
  EXPECT_TRUE(doc.flag("stick1_foc_18"));

  // stick2 selected now: the close-up stays, and the join works.
  world.tap("s18_stick2");
  EXPECT_TRUE(doc.examine().visible());
  world.tap("s18_usestick2");
  EXPECT_THAT(world.sounds(), ElementsAre("sndclosebox"));
  EXPECT_EQ(doc.examine().currentFrame(), 77);
  EXPECT_FALSE(world.shown("s18_stick1"));
  EXPECT_FALSE(world.shown("s18_stick2"));
  EXPECT_TRUE(world.shown("s18_stick"));
  for (int slot = 1; slot <= 6; ++slot) EXPECT_EQ(doc.slot(slot)->alpha(), 1) << "slot " << slot;
}

TEST_F(S18, TheKeyComesOnce) {
  // Menu and resume from the use view hand the stick back; the plants lead back to the use
  // view with the stick still held, so after the key was taken and used the stick can show the
  // use view once more: the key must not come again.
  taps({"s18_getstick1", "s18_plants", "s18_getstick2", "s18_back1", "s18_stick1", "s18_stick2", "s18_usestick2",
        "s18_stick", "s18_usestick", "menu_btn", "resume_btn", "s18_plants", "s18_back1"});
  ASSERT_EQ(world.frame(), 671);
  ASSERT_TRUE(world.shown("s18_stick"));
  taps({"s18_getkey2", "s18_key2", "s18_door", "menu_btn", "resume_btn", "s18_stick", "s18_usestick"});
  ASSERT_EQ(world.frame(), 671);
  ASSERT_TRUE(doc.flag("key2_test_18"));
  EXPECT_FALSE(world.shown("s18_msk3")) << "the key is not pictured on the stick any more";
  world.sounds();
  world.tap("s18_getkey2");
  EXPECT_THAT(world.sounds(), IsEmpty());
  EXPECT_EQ(world.frame(), 671);
  EXPECT_FALSE(world.shown("s18_key2"));
}

}  // namespace
