// Room s19 (level 2): the tables against the data, the taps that must do nothing at all, one
// handler run per tap however often a view was entered, and resume. The walk and the keypad,
// screwdriver and door routes are runner scripts (tests/walkthroughs/s19.txt,
// tests/scripts/s19_*.txt).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game_world.h"
#include "runtime/display.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Taps from the entry view that bring each piece, and the screwdriver, into the inventory.
const std::vector<const char*> kShaft = {"s19_bike", "s19_ball1", "s19_getsd1", "s19_back1"};
const std::vector<const char*> kHandle = {"s19_chair", "s19_pillow1", "s19_getsd2", "s19_back1"};

// The game at the room's entry view, reached from the level select with level 2 unlocked.
struct S19Game {
  gametest::GameWorld world;
  game::GameDocument* doc = nullptr;

  S19Game() {
    world.memory.set(game::ProgressStore::kName, "level2", true);
    doc = &world.started();
    taps({"play_btn", "selectlvl_btn2"});
    world.sounds();
  }
  void taps(const std::vector<const char*>& names) {
    for (const char* n : names) world.tap(n);
  }
  std::string display() const { return doc->find<rt::TextField>("s19_numtxt")->text(); }
};

struct S19 : ::testing::Test, S19Game {
  void SetUp() override { ASSERT_EQ(world.frame(), 675); }
};

TEST(S19Selection, UseAndJoinNeedTheirOwnItem) {
  // Each hotspot that needs a selected item, tapped with nothing or another item selected: no
  // sound, no view or close-up change, no flag, no icon change.
  struct Case {
    const char* what;
    std::vector<const char*> setup;  // from the entry view, ending on the view of `target`
    const char* target;
  };
  auto with = [](std::vector<const char*> a, const std::vector<const char*>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<const char*> cover = {"s19_easel", "s19_bee1"};
  const Case cases[] = {
      {"the cover, nothing selected", cover, "s19_usesd"},
      {"the cover, the shaft selected", with(with(kShaft, cover), {"s19_sd1"}), "s19_usesd"},
      {"the cover, the handle selected", with(with(kHandle, cover), {"s19_sd2", "close1_btn"}), "s19_usesd"},
      {"the socket, the handle selected", with(kHandle, {"s19_sd2"}), "s19_usesd1"},
      {"the socket, the shaft then the handle selected", with(with(kShaft, kHandle), {"s19_sd1", "s19_sd2"}),
       "s19_usesd1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    S19Game g;
    g.taps(c.setup);
    const int frame = g.world.frame();
    const int closeup = g.doc->examine().visible() ? g.doc->examine().currentFrame() : 1;
    const auto fields = g.doc->fieldValues();
    const bool icons[] = {g.world.shown("s19_sd1"), g.world.shown("s19_sd2"), g.world.shown("s19_sd")};
    g.world.sounds();

    g.world.tap(c.target);
    EXPECT_THAT(g.world.sounds(), IsEmpty());
    EXPECT_EQ(g.world.frame(), frame);
    EXPECT_EQ(g.doc->examine().visible() ? g.doc->examine().currentFrame() : 1, closeup);
    EXPECT_EQ(g.doc->fieldValues(), fields) << "no flag changes, the selection stays";
    EXPECT_THAT((std::vector<bool>{g.world.shown("s19_sd1"), g.world.shown("s19_sd2"), g.world.shown("s19_sd")}),
                ElementsAre(icons[0], icons[1], icons[2]));
  }
}

TEST_F(S19, AViewEnteredTenTimesRunsAHandlerOncePerTap) {
  for (int i = 0; i < 10; ++i) taps({"s19_bike", "s19_back1"});
  world.tap("s19_bike");
  world.sounds();
  world.tap("s19_ball1");
  EXPECT_THAT(world.sounds(), ElementsAre("sndmove1"));
  EXPECT_EQ(world.frame(), 677);

  // The keypad, left and entered again and again: one digit per press, one beep.
  world.tap("s19_back1");
  taps(kHandle);
  taps(kShaft);
  taps({"s19_sd2", "s19_sd1", "s19_usesd1", "close1_btn", "s19_easel", "s19_bee1", "s19_sd", "s19_usesd",
        "s19_usesd2"});
  for (int i = 0; i < 10; ++i) taps({"s19_safe", "s19_back2"});
  world.tap("s19_safe");
  world.sounds();
  world.tap("s19_no4");
  EXPECT_THAT(world.sounds(), ElementsAre("sndbeep"));
  EXPECT_EQ(display(), "4");
}

TEST(S19Resume, TheEntryFrameMakesTheRoomTheResumeTargetAndKeepsItsState) {
  gametest::GameWorld world;
  world.memory.set(game::ProgressStore::kName, "level2", true);
  game::GameDocument& doc = world.started();
  // Level 1 first, so that its marker is set when level 2 is entered.
  for (const char* b : {"play_btn", "selectlvl_btn1", "tt_skip"}) world.tap(b);
  ASSERT_TRUE(doc.flag("ilvl1"));
  for (const char* b : {"menu_btn", "play_btn", "selectlvl_btn2"}) world.tap(b);
  EXPECT_FALSE(doc.flag("ilvl1"));
  EXPECT_TRUE(doc.flag("ilvl2"));

  for (const char* b : kShaft) world.tap(b);
  for (const char* b : {"s19_easel", "s19_bee1", "s19_sd1", "menu_btn", "resume_btn"}) world.tap(b);
  EXPECT_EQ(world.frame(), 675);
  EXPECT_TRUE(doc.flag("ilvl2"));
  EXPECT_FALSE(doc.flag("ilvl1"));
  EXPECT_TRUE(doc.flag("sd1_pos_19"));
  EXPECT_TRUE(doc.flag("sd1_foc_19"));
  EXPECT_TRUE(world.shown("s19_sd1"));
  EXPECT_DOUBLE_EQ(doc.slot(1)->alpha(), 0.5);
}

}  // namespace
