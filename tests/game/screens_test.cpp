// The shell's screens: navigation, the lock markers, the walkthrough list, the sound switch,
// the rate and end screens.
#include <gtest/gtest.h>

#include "game/room.h"
#include "game_world.h"

namespace {

using gametest::GameWorld;

// One running game serves all the rows. Each row jumps straight to its `from` label, so no row
// depends on where the previous one ended, and a new row can go anywhere in the table.
TEST(Screens, ButtonsLeadWhereTheScreenGraphSays) {
  struct Case {
    const char* from;
    const char* button;
    const char* to;
  };
  const Case cases[] = {
      {"mm", "play_btn", "lvls"},          {"mm", "options_btn", "options"},     {"options", "backmm_btn", "mm"},
      {"options", "howtoplay_btn", "htp"}, {"options", "walkthroughs_btn", "wts"}, {"htp", "backmm2_btn", "options"},
      {"lvls", "backmm_btn", "mm"},        {"wts", "backwt_btn", "mm"},          {"lvls", "selectlvl_btn1", "tut_1"},
      {"end", "menuwin_btn", "mm"},        {"rate", "ratelater_btn", "level_6"}, {"rate", "rate_btn", "level_6"},
  };
  GameWorld w;
  game::GameDocument& doc = w.started();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " " + c.button);
    doc.gotoAndStop(c.from);
    // Reading the sounds also clears them, so whatever the jump itself played is dropped here and
    // the front of the next list belongs to the tap.
    w.sounds();
    w.tap(c.button);
    EXPECT_EQ(doc.currentLabel(), c.to);
    auto played = w.sounds();
    ASSERT_FALSE(played.empty());
    // Only the first sound is compared, so a row still passes when more sounds follow the button's
    // own.
    EXPECT_EQ(played.front(), "sndbtn");
  }
}

TEST(Screens, LockMarkersSwallowTapsOnLockedLevels) {
  GameWorld w;
  // Levels 2 and 5 are opened with 3 and 4 left locked between them, so a marker has to follow its
  // own level's entry and not the highest level reached.
  w.memory.set(game::ProgressStore::kName, "level2", true);
  w.memory.set(game::ProgressStore::kName, "level5", true);
  game::GameDocument& doc = w.started();
  w.tap("play_btn");
  for (int level = 2; level <= 20; ++level) {
    const std::string marker = "xlevel_btn" + std::to_string(level);
    const bool open = level == 2 || level == 5;
    EXPECT_EQ(w.shown(marker), !open) << marker;
    // Checked both ways: at level 3 the hit at the button's place must be the marker, at level 5
    // it must be something else.
    EXPECT_EQ(w.hitAt("selectlvl_btn" + std::to_string(level)) == doc.find(marker), !open) << marker;
  }
  w.sounds();
  w.tap("xlevel_btn3");
  EXPECT_EQ(doc.currentLabel(), "lvls");
  EXPECT_TRUE(w.sounds().empty());
  w.tap("selectlvl_btn5");
  EXPECT_EQ(doc.currentLabel(), "level_5");
  EXPECT_TRUE(doc.flag("ilvl5"));
}

TEST(Screens, WalkthroughButtonsOpenTheWalkthroughOnThePress) {
  GameWorld w;
  int opened = 0;
  game::libraryCalls().walkthrough = [&] { ++opened; };
  game::GameDocument& doc = w.started();
  doc.gotoAndStop("wts");
  w.sounds();
  rt::DisplayObject* b = doc.find("selectwth_btn1");
  // The pointer calls take stage coordinates, so the point inside the button is converted first.
  // Press and release are sent separately because a whole tap could not show which of them opens
  // the walkthrough; the count must reach 1 on the press and stay there on the release.
  rt::Point p = b->localToStage({56, 46});
  w.stage.pointerDown(p);
  EXPECT_EQ(opened, 1);
  w.stage.pointerUp(p);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(w.sounds().empty());
  // Covered while its level is locked.
  EXPECT_EQ(w.hitAt("selectwth_btn2"), doc.find("xlevel_btn2"));
}

TEST(Screens, TheSoundSwitchShowsTheSettingWhereverItAppears) {
  GameWorld w;
  game::GameDocument& doc = w.started();
  w.tap("soundfxoff_btn");
  EXPECT_FALSE(doc.flag("isound"));
  EXPECT_DOUBLE_EQ(w.audio.volume(), 0);
  w.tap("options_btn");  // another switch comes up in the off state
  EXPECT_TRUE(w.shown("soundfxon_btn"));
  EXPECT_FALSE(w.shown("soundfxoff_btn"));
  w.sounds();
  w.tap("soundfxon_btn");
  EXPECT_TRUE(doc.flag("isound"));
  EXPECT_DOUBLE_EQ(w.audio.volume(), 0.6);
  // Plays are logged even at volume 0, so the beep is listed although it started muted.
  EXPECT_EQ(w.sounds(), std::vector<std::string>{"sndbeep"});
  EXPECT_EQ(w.audio.plays().back().volume, 0) << "the beep starts before the volume comes back";
  EXPECT_TRUE(w.shown("soundfxoff_btn"));
}

TEST(Screens, RoomFramesCarryTheMenuAndWalkthroughButtons) {
  GameWorld w;
  int opened = 0;
  game::libraryCalls().walkthrough = [&] { ++opened; };
  game::GameDocument& doc = w.started();
  doc.golevel(7);
  EXPECT_TRUE(w.shown("menu_btn") && w.shown("showwt_btn") && w.shown("invplace_btn1"));
  w.tap("showwt_btn");
  EXPECT_EQ(opened, 1);
  // The walkthrough opens without leaving the room's frame.
  EXPECT_EQ(doc.currentLabel(), "level_7");
  doc.golevel(1);
  EXPECT_TRUE(w.shown("menu_btn") && w.shown("showwt_btn"));
  EXPECT_FALSE(w.shown("invplace_btn1")) << "the tutorial draws its own bar";
  w.tap("menu_btn");
  // Back in the menu the button must be gone, not left over from the room.
  EXPECT_FALSE(w.shown("menu_btn"));
}

}  // namespace
