// Level flow: the level end rule over its twenty rows, the level reset, resume, the win
// counter and its interstitials, the tutorial's end and skip.
#include <gtest/gtest.h>

#include "game_world.h"

namespace {

using gametest::GameWorld;

// Drives a whole game through its public entry points, namely level ends, button taps and jumps by
// label, then checks the label, flags, stored keys, sounds and counters left behind. A test builds
// a world, starts it to get the document, and acts on that document, while the world supplies
// taps, memory and recorded sounds. Reading the sounds also empties the record, so a bare read
// before a step limits the next check to that step. The ad object and the library hooks are
// reached through global accessors rather than through the world, so tests set them up themselves.
struct FakeLoader : lib::ManifestLoader {
  void initialize(const std::string&) override {}
  void tryPromotion(bool) override {}
};

struct LevelEndCase {
  int level;
  const char* next;   // the label shown afterwards
  const char* key;    // the key stored true, or null
  bool promotion;
};

// The stored key always names the level after the one won, while the label can differ: winning
// level 5 stores level6 but shows "rate". Promotion is expected after levels 6, 10, 13 and 17
// only. Level 20 has no successor, hence its null key.
const LevelEndCase kLevelEnds[] = {
    {1, "level_2", "level2", false},    {2, "level_3", "level3", false},    {3, "level_4", "level4", false},
    {4, "level_5", "level5", false},    {5, "rate", "level6", false},       {6, "level_7", "level7", true},
    {7, "level_8", "level8", false},    {8, "level_9", "level9", false},    {9, "level_10", "level10", false},
    {10, "level_11", "level11", true},  {11, "level_12", "level12", false}, {12, "level_13", "level13", false},
    {13, "level_14", "level14", true},  {14, "level_15", "level15", false}, {15, "level_16", "level16", false},
    {16, "level_17", "level17", false}, {17, "level_18", "level18", true},  {18, "level_19", "level19", false},
    {19, "level_20", "level20", false}, {20, "end", nullptr, false},
};

TEST(LevelFlow, LevelEndRuleOverTheTwentyLevels) {
  for (const LevelEndCase& c : kLevelEnds) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    GameWorld w;
    // With no factory installed the promotion count stays 0 even on a promoting level, as the next
    // test checks, so the rows marked true depend on this line.
    lib::ManifestLoader::factory = [] { return std::make_unique<FakeLoader>(); };
    int promotions = 0;
    // Replaces the library call with a counter. The lambda refers to this pass's counter, so each
    // pass installs its own.
    game::libraryCalls().tryPromotion_gameing = [&](lib::ManifestLoader&, bool force) {
      EXPECT_TRUE(force);
      ++promotions;
    };
    game::GameDocument& doc = w.started();
    const game::RoomTable& room = game::roomOfLevel(c.level);
    doc.golevel(c.level);
    // Entering level 1 lands in the tutorial, so the test jumps on to the room itself, where a win
    // of level 1 takes place.
    if (c.level == 1) doc.gotoAndStop("level_1");
    // Some progress in the room that the level end must clear, or keep on the last level.
    const std::string held = room.icon(room.items.front());
    doc.flag(room.possession.front()) = true;
    doc.showIcon(held, true);
    // Drops the sounds made while entering the level, leaving only those of the level end to
    // compare below.
    w.sounds();

    doc.levelEnd(c.level);
    EXPECT_EQ(doc.currentLabel(), c.next);
    EXPECT_EQ(doc.wintimes(), 1);
    EXPECT_EQ(promotions, c.promotion ? 1 : 0);
    // For a row with a key, the unlock shows up twice, as a stored true and as a flag: level 5
    // gives key level6 and testLevel6. The room's reset is seen in the cleared possession flag,
    // the hidden icon and the single sndgetitem.
    if (c.key) {
      EXPECT_EQ(w.memory.get(game::ProgressStore::kName, c.key), nlohmann::json(true));
      EXPECT_TRUE(doc.flag("testLevel" + std::to_string(c.level + 1)));
      EXPECT_FALSE(doc.flag(room.possession.front()));
      EXPECT_FALSE(doc.inventory().icon(held)->visible());
      EXPECT_EQ(w.sounds(), std::vector<std::string>{"sndgetitem"});
    } else {
      // The last level: no reset, nothing written, its room stays the resume target.
      EXPECT_TRUE(w.memory.all(game::ProgressStore::kName).empty());
      EXPECT_TRUE(doc.flag(room.possession.front()));
      EXPECT_TRUE(doc.inventory().icon(held)->visible());
      EXPECT_TRUE(doc.flag("ilvl20"));
      EXPECT_TRUE(w.sounds().empty());
    }
  }
}

TEST(LevelFlow, PromotionIsSkippedWithoutAConfigurationLoader) {
  GameWorld w;
  int promotions = 0;
  game::libraryCalls().tryPromotion_gameing = [&](lib::ManifestLoader&, bool) { ++promotions; };
  game::GameDocument& doc = w.started();
  // Level 6 is a promoting row in the table above, so a count of 0 here comes from the absent
  // loader and not from the choice of level. The move to level_7 must still happen.
  doc.golevel(6);
  doc.levelEnd(6);
  EXPECT_EQ(doc.currentLabel(), "level_7");
  EXPECT_EQ(promotions, 0);
}

TEST(LevelFlow, TheFifthWinAsksForAnInterstitial) {
  GameWorld w;
  game::GameDocument& doc = w.started();
  auto& ads = ads::AdIosUtil::getInstance();
  ads.init(gametest::adRecord());
  // The count belongs to the shared ad object, so the test compares differences from this starting
  // value.
  const int before = ads.numInterstitials();
  doc.golevel(2);
  for (int level = 1; level <= 5; ++level) {
    doc.levelEnd(level);
    EXPECT_EQ(doc.wintimes(), level);
    // Wins 1 to 4 leave the difference at 0 and win 5 raises it to 1.
    EXPECT_EQ(ads.numInterstitials() - before, level == 5 ? 1 : 0) << "after win " << level;
  }
  EXPECT_EQ(doc.currentLabel(), "rate");
  // A replayed level counts again.
  doc.golevel(5);
  doc.levelEnd(5);
  EXPECT_EQ(doc.wintimes(), 6);
  // The ad object outlives this test's world, so it is switched off before the test ends.
  ads.setEnable(false);
}

TEST(LevelFlow, ResumeKeepsTheRoomWhileTheLevelSelectResetsIt) {
  GameWorld w;
  game::GameDocument& doc = w.started();
  w.tap("play_btn");
  w.tap("selectlvl_btn1");
  EXPECT_EQ(doc.currentLabel(), "tut_1");
  w.tap("tt_skip");
  EXPECT_EQ(doc.currentLabel(), "level_1");
  // Halfway through room s18: sticks held, the first one selected and examined.
  doc.flag("stick1_pos_18") = true;
  doc.flag("stick2_pos_18") = true;
  doc.showIcon("s18_stick1", true);
  doc.showIcon("s18_stick2", true);
  // Tapping a held item selects it: its focus flag is set, the examine view moves to frame 76 and
  // slot 1 dims to 0.5. These are the traces that resume must keep and the level select must undo.
  w.tap("s18_stick1");
  EXPECT_TRUE(doc.flag("stick1_foc_18"));
  EXPECT_EQ(doc.examine().currentFrame(), 76);
  w.sounds();

  w.tap("menu_btn");
  EXPECT_EQ(doc.currentLabel(), "mm");
  EXPECT_TRUE(w.shown("resume_btn"));
  w.tap("resume_btn");
  EXPECT_EQ(doc.currentLabel(), "level_1");
  // One button sound for the menu and one for resume. The absence of sndgetitem, the sound that
  // goes with a reset, shows that the room was left alone.
  EXPECT_EQ(w.sounds(), (std::vector<std::string>{"sndbtn", "sndbtn"}));
  EXPECT_TRUE(doc.flag("stick1_pos_18") && doc.flag("stick2_pos_18") && doc.flag("stick1_foc_18"));
  EXPECT_TRUE(w.shown("s18_stick1") && w.shown("s18_stick2"));
  EXPECT_DOUBLE_EQ(doc.slot(1)->alpha(), 0.5);
  EXPECT_TRUE(doc.examine().effectivelyVisible());
  EXPECT_EQ(doc.examine().currentFrame(), 76);

  w.tap("menu_btn");
  w.tap("play_btn");
  w.tap("selectlvl_btn1");
  // Three taps give three button sounds, and the fourth sound comes from the reset on entering
  // through the level select.
  EXPECT_EQ(w.sounds(), (std::vector<std::string>{"sndbtn", "sndbtn", "sndbtn", "sndgetitem"}));
  EXPECT_FALSE(doc.flag("stick1_pos_18") || doc.flag("stick2_pos_18") || doc.flag("stick1_foc_18"));
  EXPECT_FALSE(doc.inventory().icon("s18_stick1")->visible());
  EXPECT_FALSE(doc.examine().visible());
  EXPECT_EQ(doc.examine().currentFrame(), 1);
  for (int s = 1; s <= 6; ++s) EXPECT_DOUBLE_EQ(doc.slot(s)->alpha(), 1);
}

TEST(LevelFlow, ResumeGoesToTheLastEnteredLevelOrTheTutorial) {
  GameWorld w;
  game::GameDocument& doc = w.started();
  doc.resume_fnc();  // no marker: it stays on the main menu
  EXPECT_EQ(doc.currentLabel(), "mm");
  doc.golevel(1);
  doc.menu1();
  doc.resume_fnc();
  EXPECT_EQ(doc.currentLabel(), "tut_1");
  EXPECT_TRUE(doc.flag("itut1"));
  // Entering level 12 moves the resume marker: ilvl12 is set and itut1 cleared, so a single target
  // remains.
  doc.golevel(12);
  doc.menu1();
  doc.resume_fnc();
  EXPECT_EQ(doc.currentLabel(), "level_12");
  EXPECT_FALSE(doc.flag("itut1"));
  EXPECT_TRUE(doc.flag("ilvl12"));
}

TEST(LevelFlow, MenuButtonsAskForTheMenuInterstitialOnlyFromRooms) {
  GameWorld w;
  game::GameDocument& doc = w.started();
  auto& ads = ads::AdIosUtil::getInstance();
  ads.init(gametest::adRecord());
  w.tap("options_btn");
  w.tap("backmm_btn");
  w.tap("play_btn");
  w.tap("backmm_btn");
  // Four taps between the main menu, options and level select have asked for nothing so far.
  EXPECT_EQ(ads.numInterstitials(), 0);
  doc.golevel(2);
  w.tap("menu_btn");
  EXPECT_EQ(ads.numInterstitials(), 1);  // the designated network, chartboost
  w.tap("resume_btn");
  // Resuming into the room raises the count as well, from 1 to 2.
  EXPECT_EQ(ads.numInterstitials(), 2);
  ads.setEnable(false);
}

TEST(LevelFlow, TutorialStepsEndInLevelTwoWithoutAWin) {
  GameWorld w;
  game::GameDocument& doc = w.started();
  w.tap("play_btn");
  w.tap("selectlvl_btn1");
  w.sounds();
  w.tap("tt_next");
  for (int k = 1; k <= 13; ++k) w.tap("tt_btn" + std::to_string(k));
  EXPECT_EQ(doc.currentLabel(), "level_2");
  // Fourteen taps produce only eight sounds, so some steps are silent. The order matters, because
  // the whole list is compared.
  EXPECT_EQ(w.sounds(), (std::vector<std::string>{"sndbtn", "sndgetitem", "sndgetitem", "sndgetitem", "sndmove1",
                                                  "sndgetitem", "sndopendoor", "sndgetitem"}));
  EXPECT_TRUE(doc.flag("testLevel2"));
  EXPECT_EQ(w.memory.get(game::ProgressStore::kName, "level2"), nlohmann::json(true));
  // Finishing the tutorial unlocks level 2 and stores its key as a win of level 1 would, but must
  // leave the win counter alone.
  EXPECT_EQ(doc.wintimes(), 0);
  EXPECT_TRUE(doc.flag("ilvl2"));
}

TEST(LevelFlow, TutorialRestartsAtItsFirstFrameOnEveryEntry) {
  GameWorld w;
  game::GameDocument& doc = w.started();
  doc.golevel(1);
  w.tap("tt_next");
  w.tap("tt_btn1");
  w.tap("menu_btn");
  w.tap("resume_btn");
  auto* tut = doc.find<rt::Clip>("tut1_mc");
  // Stops the test here if the clip is missing, since the next line dereferences it.
  ASSERT_NE(tut, nullptr);
  EXPECT_EQ(tut->currentFrame(), 1);
  w.tap("tt_skip");
  EXPECT_EQ(doc.currentLabel(), "level_1");
  // Skipping leads to level 1's room and unlocks nothing, unlike finishing the steps.
  EXPECT_FALSE(doc.flag("testLevel2"));
  EXPECT_TRUE(w.memory.all(game::ProgressStore::kName).empty());
}

}  // namespace
