// Room s15 (level 17): the tables against the data, the tablet's keypad clip (its life with
// the close-up view and its rules), the fridge's and the nightstand's codes, the hint's scraps
// in any order, and the taps that must do nothing at all. The walk is tests/walkthroughs/s15.txt.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "room_world.h"
#include "runtime/display.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Bedsit : gametest::RoomWorld {
  Bedsit() : RoomWorld(15) {}
  std::string text(const std::string& field) { return doc->find<rt::TextField>(field)->text(); }
  void press(const std::string& keys) {
    for (char k : keys) world.tap(k == 'C' ? "s15_reset" : k == '=' ? "s15_enter3" : std::string("s15_no") + k);
  }
};

struct S15 : ::testing::Test, Bedsit {};

TEST(S15Keypad, PressesAndWhatTheyPlay) {
  // Each row from a fresh keypad: the keys pressed, then the display and the sounds of the last key.
  struct Case {
    const char* keys;
    const char* display;
    std::vector<std::string> last;
  };
  const Case cases[] = {
      {"", "", {}},
      {"134=", "Wrong!", {"sndbeepreset"}},
      {"4310", "431", {}},  // a fourth digit: ignored, silent
      {"43=", "Wrong!", {"sndbeepreset"}},
      {"=", "Wrong!", {"sndbeepreset"}},
      {"1==", "Wrong!", {"sndbeepreset"}},
      {"1=7", "7", {"sndbeep"}},  // a digit after "Wrong!" starts a new entry
      {"1=C", "", {"sndbeepreset"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    Bedsit g;
    g.hold("ipad");
    g.world.tap("s15_ipad");
    ASSERT_EQ(g.closeup(), 61);
    const std::string keys = c.keys;
    if (!keys.empty()) g.press(keys.substr(0, keys.size() - 1));
    g.world.sounds();
    if (!keys.empty()) g.press(keys.substr(keys.size() - 1));
    EXPECT_EQ(g.text("s15_numtxt"), c.display);
    if (!keys.empty()) {
      EXPECT_EQ(g.world.sounds(), c.last);
    }
    EXPECT_FALSE(g.doc->flag("itab_15"));
    EXPECT_TRUE(g.world.shown("s15_tabmc"));
  }
}

TEST_F(S15, TheCodeHidesTheKeypadAndTheBookAndKeepsTheTabletSelected) {
  hold("book");
  hold("ipad");
  world.tap("s15_ipad");
  world.sounds();
  press("431=");
  EXPECT_THAT(world.sounds(), ElementsAre("sndbeep", "sndbeep", "sndbeep", "sndbeepreset"));
  EXPECT_TRUE(doc->flag("itab_15"));
  EXPECT_FALSE(world.shown("s15_tabmc"));
  EXPECT_FALSE(world.shown("s15_book"));
  EXPECT_TRUE(doc->flag("book_pos_15"));
  EXPECT_TRUE(doc->flag("ipad_foc_15"));
  EXPECT_EQ(closeup(), 61);
  EXPECT_EQ(text("s15_numtxt"), "431");

  // Shown again, from another frame: the keypad stays hidden.
  world.tap("close1_btn");
  taps({"s15_ipad", "s15_ipad"});  // the close button leaves it selected
  EXPECT_EQ(closeup(), 61);
  EXPECT_FALSE(world.shown("s15_tabmc"));
}

TEST_F(S15, TheKeypadLivesAsLongAsTheViewStaysOnItsFrame) {
  hold("ipad");
  hold("book");
  world.tap("s15_ipad");
  press("43");
  // Deselected and selected again: the view was only hidden, the entry stays.
  world.tap("s15_ipad");
  EXPECT_EQ(closeup(), 1);
  world.tap("s15_ipad");
  EXPECT_EQ(closeup(), 61);
  EXPECT_EQ(text("s15_numtxt"), "43");
  press("1=");
  EXPECT_TRUE(doc->flag("itab_15")) << "the kept 43 and a 1 make the code";
}

TEST(S15KeypadRestart, ArrivingFromAnotherFrameStartsItAfresh) {
  // How the view leaves frame 61 before the tablet is selected again.
  struct Case {
    const char* what;
    std::vector<const char*> leave;
  };
  const Case cases[] = {
      {"the close button", {"close1_btn"}},
      {"the book's close-up", {"s15_book"}},
      {"a back button", {"s15_ipad", "s15_fridge", "s15_back1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bedsit g;
    g.hold("ipad");
    g.hold("book");
    g.world.tap("s15_ipad");
    g.press("43");
    g.taps(c.leave);
    if (g.doc->flag("ipad_foc_15")) g.world.tap("s15_ipad");  // deselect, if still selected
    g.world.tap("s15_ipad");
    ASSERT_EQ(g.closeup(), 61);
    EXPECT_EQ(g.text("s15_numtxt"), "");
    g.press("431=");
    EXPECT_TRUE(g.doc->flag("itab_15")) << "a fresh keypad takes the code";
  }
}

TEST_F(S15, TheFridgeCodeIsPositionalAndEveryPressBeeps) {
  taps({"s15_fridge", "s15_openfridge"});
  ASSERT_EQ(world.frame(), 539);
  EXPECT_EQ(text("locktxt1_15"), "A");
  // C T S: A->B->C on wheel 1, T on wheel 2, S on wheel 3.
  taps({"s15_pass1", "s15_pass1", "s15_pass2", "s15_pass2", "s15_pass2", "s15_pass2", "s15_pass2"});
  taps({"s15_pass3", "s15_pass3", "s15_pass3", "s15_pass3"});
  world.sounds();
  world.tap("s15_enter1");
  EXPECT_THAT(world.sounds(), ElementsAre("sndbeep", "sndclosed"));
  EXPECT_EQ(world.frame(), 539);
  EXPECT_EQ(text("locktxt1_15"), "C");

  // A letter outside the eight steps to A; V wraps to A.
  doc->find<rt::TextField>("locktxt1_15")->setText("Q");
  doc->find<rt::TextField>("locktxt2_15")->setText("V");
  taps({"s15_pass1", "s15_pass2"});
  EXPECT_EQ(text("locktxt1_15"), "A");
  EXPECT_EQ(text("locktxt2_15"), "A");

  doc->find<rt::TextField>("locktxt1_15")->setText("S");
  doc->find<rt::TextField>("locktxt2_15")->setText("T");
  doc->find<rt::TextField>("locktxt3_15")->setText("C");
  world.sounds();
  world.tap("s15_enter1");
  EXPECT_THAT(world.sounds(), ElementsAre("sndbeep", "sndbeepreset", "sndopenfridge"));
  EXPECT_EQ(world.frame(), 540);
  EXPECT_TRUE(doc->flag("ifridge_15"));
  // Open now: straight to the open fridge.
  taps({"s15_closefridge", "s15_openfridge"});
  EXPECT_EQ(world.frame(), 540);
}

TEST(S15Pointers, ThirdOpensEitherWayFourthOnlyRight) {
  // Taps per pointer from the placed angles 180, 90, 0, -90 (a quarter turn clockwise each).
  struct Case {
    int taps[4];
    bool opens;
  };
  const Case cases[] = {
      {{2, 3, 1, 2}, true},   // 0, 0, 90, 90
      {{2, 3, 3, 2}, true},   // 0, 0, -90, 90
      {{2, 3, 1, 0}, false},  // pointer 4 at -90
      {{2, 3, 0, 2}, false},  // pointer 3 at 0
      {{6, 3, 1, 2}, true},   // a whole turn more
  };
  for (const Case& c : cases) {
    Bedsit g;
    g.taps({"s15_bed", "s15_commode", "s15_opendrwr"});
    ASSERT_EQ(g.world.frame(), 565);
    for (int p = 0; p < 4; ++p)
      for (int i = 0; i < c.taps[p]; ++i) g.world.tap("s15_ptr" + std::to_string(p + 1));
    g.world.sounds();
    g.world.tap("s15_enter2");
    EXPECT_EQ(g.doc->flag("idrwr_15"), c.opens);
    EXPECT_EQ(g.world.frame(), c.opens ? 566 : 565);
    EXPECT_EQ(g.world.sounds(), std::vector<std::string>{c.opens ? "sndopendrwr1" : "sndclosed"});
  }
}

TEST_F(S15, PointersStartAgainOnEveryVisitAndTheSolvedDrawerOpensStraightAway) {
  taps({"s15_bed", "s15_commode", "s15_opendrwr", "s15_ptr1", "s15_back3", "s15_commode", "s15_opendrwr"});
  EXPECT_EQ(doc->find("s15_ptr1")->rotation(), 180);
  doc->flag("idrwr_15") = true;
  taps({"s15_back3", "s15_commode"});
  world.sounds();
  world.tap("s15_opendrwr");
  EXPECT_EQ(world.frame(), 566);
  EXPECT_THAT(world.sounds(), ElementsAre("sndopendrwr1"));
  taps({"s15_getkey2", "s15_closedrwr", "s15_opendrwr"});
  EXPECT_EQ(world.frame(), 567);
}

TEST_F(S15, ScrapsInTheOrderThreeOneTwo) {
  hold("holder");
  hold("key1");
  taps({"s15_bed", "s15_cond", "s15_holder", "s15_gethint3"});
  EXPECT_TRUE(world.shown("s15_hint3"));
  EXPECT_FALSE(world.shown("s15_holder"));
  taps({"s15_back3", "s15_back1", "s15_drwrs", "s15_key1", "s15_drwr1", "s15_gethint1"});
  EXPECT_TRUE(world.shown("s15_hint3"));
  EXPECT_TRUE(world.shown("s15_hint1"));
  taps({"s15_back1", "s15_table", "s15_cup1", "s15_gethint2"});
  EXPECT_FALSE(world.shown("s15_hint1"));
  EXPECT_FALSE(world.shown("s15_hint2"));
  EXPECT_FALSE(world.shown("s15_hint3"));
  EXPECT_TRUE(world.shown("s15_hint"));
}

// Two scraps are held at once before the third joins them: each must stand alone in its slot at
// full size, not squeezed beside the other or beside an item still held.
TEST(S15Scraps, AnyTwoHeldStandEachAloneAtFullSize) {
  const std::vector<std::string> toFirst = {"s15_drwrs", "s15_key1", "s15_drwr1", "s15_gethint1", "s15_back1"};
  const std::vector<std::string> toSecond = {"s15_table", "s15_cup1", "s15_gethint2", "s15_back1"};
  const std::vector<std::string> toThird = {"s15_bed", "s15_cond", "s15_holder", "s15_gethint3", "s15_back3",
                                            "s15_back1"};
  struct Case {
    const char* what;
    std::vector<std::vector<std::string>> route;
    std::vector<std::string> held;
  };
  const Case cases[] = {{"first and second", {toFirst, toSecond}, {"s15_hint1", "s15_hint2"}},
                        {"third and first", {toThird, toFirst}, {"s15_hint3", "s15_hint1"}},
                        {"second and third", {toSecond, toThird}, {"s15_hint2", "s15_hint3"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bedsit b;
    for (const char* item : {"key1", "holder", "remote", "book"}) b.hold(item);
    for (const auto& leg : c.route) b.taps(leg);
    for (const std::string& scrap : c.held) {
      ASSERT_TRUE(b.world.shown(scrap));
      EXPECT_DOUBLE_EQ(b.doc->find(scrap)->stageBounds().w, game::Inventory::kIconSize) << scrap;
      EXPECT_EQ(b.world.hitAt(scrap), b.doc->find(scrap)) << scrap;
    }
  }
}

TEST_F(S15, AScrapTakenAfterTheFridgeOpenedShowsItsIcon) {
  doc->flag("ifridge_15") = true;
  taps({"s15_table", "s15_cup1", "s15_gethint2"});
  EXPECT_TRUE(world.shown("s15_hint2"));
}

TEST(S15Selection, TapsThatNeedTheirItemDoNothingWithout) {
  // Nothing selected, or another item: no sound, no frame change, no flag.
  struct Case {
    const char* what;
    std::vector<const char*> to;
    const char* select;  // "" for none
    const char* target;
  };
  const Case cases[] = {
      {"the TV, nothing selected", {"s15_sofa1", "s15_tv"}, "", "s15_useremote"},
      {"the TV, the reacher selected", {"s15_sofa1", "s15_tv"}, "s15_holder", "s15_useremote"},
      {"the TV on, nothing selected", {"s15_sofa1", "s15_tv"}, "", "s15_useremote2"},
      {"the scrap on the air conditioner, nothing selected", {"s15_bed", "s15_cond"}, "", "s15_gethint3"},
      {"the scrap on the air conditioner, the remote selected", {"s15_bed", "s15_cond"}, "s15_remote", "s15_gethint3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bedsit g;
    g.hold("holder");
    g.hold("remote");
    g.taps(c.to);
    if (std::string(c.target) == "s15_useremote2") g.doc->gotoAndStop(546);
    if (*c.select) g.world.tap(c.select);
    const int frame = g.world.frame();
    const auto fields = g.doc->fieldValues();
    g.world.sounds();
    g.world.tap(c.target);
    EXPECT_THAT(g.world.sounds(), IsEmpty());
    EXPECT_EQ(g.world.frame(), frame);
    EXPECT_EQ(g.doc->fieldValues(), fields);
  }
}

TEST_F(S15, TheRemoteSwitchesBothWaysWithANewSelectionEachTime) {
  hold("remote");
  taps({"s15_sofa1", "s15_tv", "s15_remote", "s15_useremote"});
  EXPECT_EQ(world.frame(), 546);
  EXPECT_FALSE(doc->flag("remote_foc_15"));
  world.tap("s15_useremote2");
  EXPECT_EQ(world.frame(), 546);
  taps({"s15_remote", "s15_useremote2"});
  EXPECT_EQ(world.frame(), 545);
  EXPECT_TRUE(world.shown("s15_remote"));
}

TEST_F(S15, DrawerOneWithoutTheKeySoundsClosedAndTheDoorOpensAgainWithoutIt) {
  world.tap("s15_drwrs");
  world.sounds();
  world.tap("s15_drwr1");
  EXPECT_THAT(world.sounds(), ElementsAre("sndclosed"));
  EXPECT_EQ(world.frame(), 547);

  hold("key2");
  taps({"s15_back1", "s15_door", "s15_key2", "s15_opendoor"});
  EXPECT_EQ(world.frame(), 569);
  taps({"s15_back1", "s15_door"});
  world.sounds();
  world.tap("s15_opendoor");
  EXPECT_EQ(world.frame(), 569);
  EXPECT_THAT(world.sounds(), ElementsAre("sndopendoor"));
}

TEST_F(S15, TheBooksGoBackToTheBedFromEitherWayIn) {
  taps({"s15_books", "s15_back3"});
  EXPECT_EQ(world.frame(), 555);
  taps({"s15_books2", "s15_getbook", "s15_back3"});
  EXPECT_EQ(world.frame(), 555);
  taps({"s15_back1", "s15_books"});
  EXPECT_EQ(world.frame(), 563);
}

}  // namespace
