// Room s01 (level 13): the tables against the data, the colour circles, the turning dial and
// its hit testing, the hint1 rule in every order, and the items spent by the safe and the
// desk. The walk from the entry to the level end is tests/walkthroughs/s01.txt.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "room_world.h"

namespace {

using Sounds = std::vector<std::string>;

// CIE L*a*b* of an sRGB colour (D65).
std::array<double, 3> lab(std::uint32_t rgb) {
  // Undoes the sRGB transfer curve, since the weights below apply to linear light only.
  auto lin = [](double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
  const double r = lin(((rgb >> 16) & 0xFF) / 255.0), g = lin(((rgb >> 8) & 0xFF) / 255.0),
               b = lin((rgb & 0xFF) / 255.0);
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
  // Dividing by the white point makes white neutral: for 0xFFFFFF all three arguments are 1, which
  // gives L 100 and a and b 0.
  const double fx = f((0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.9505);
  const double fy = f(0.2126 * r + 0.7152 * g + 0.0722 * b);
  const double fz = f((0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.089);
  return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

// How far apart two colours look (CIE94, graphic-arts weights), the smaller of its two readings.
double lookApart(std::uint32_t x, std::uint32_t y) {
  auto from = [](const std::array<double, 3>& p, const std::array<double, 3>& q) {
    const double c1 = std::hypot(p[1], p[2]), dc = c1 - std::hypot(q[1], q[2]);
    const double da = p[1] - q[1], db = p[2] - q[2];
    // What remains of the a,b distance after the chroma part is the hue part; rounding can push it
    // just below zero, hence the clamp.
    const double dh2 = std::max(0.0, da * da + db * db - dc * dc);
    // Both weights use the first colour's chroma, so swapping the colours changes the result. At
    // chroma 100 they are 5.5 and 2.5: between vivid colours a difference in chroma counts for
    // less.
    const double sc = 1 + 0.045 * c1, sh = 1 + 0.015 * c1;
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + dc * dc / (sc * sc) + dh2 / (sh * sh));
  };
  return std::min(from(lab(x), lab(y)), from(lab(y), lab(x)));
}

std::string hex(std::uint32_t c) {
  char s[8];
  std::snprintf(s, sizeof s, "%06X", static_cast<unsigned>(c));
  return s;
}

// The study at its entry view.
struct Study : gametest::RoomWorld {
  Study() : RoomWorld(1) { EXPECT_EQ(world.frame(), 20); }
  // A circle without a tint reads as 0, which is not one of the cycle's colours.
  std::uint32_t tint(const std::string& circle) { return doc->find(circle)->tint().value_or(0); }
  // The drawer's lock solved by taps from the entry view (grey circles: 6, 5 and 7 taps).
  void solveColours() {
    // The first tap on a grey circle gives 0xFF0000 and each further tap one step, so 6, 5 and 7
    // taps end on 0x006600, 0xFF6699 and 0xFF8C00.
    taps({"s01_drwrs", "s01_opendrwr"});
    tapTimes("s01_cirpuz1", 6);
    tapTimes("s01_cirpuz2", 5);
    tapTimes("s01_cirpuz3", 7);
    world.tap("s01_enter1");
    ASSERT_EQ(world.frame(), 27);
    world.tap("s01_back1");
  }
  void openSafe() {
    // Starts from the entry view and returns there, so it can follow the other helpers. The same
    // tap counts work on a second call, provided isafe_01 has been cleared.
    taps({"s01_wall", "s01_safe", "s01_opensafe"});
    tapTimes("s01_lock1", 6);
    tapTimes("s01_lock2", 1);
    tapTimes("s01_lock3", 2);
    world.tap("s01_enter2");
    ASSERT_EQ(world.frame(), 44);
    taps({"s01_back2", "s01_back1"});
  }
  // The lighter applied to hint2 in its close-up.
  void warmNote() {
    hold("lighter");
    hold("hint2");
    // The order matters: the note opens the close-up, the lighter has to be selected next, and
    // only then does the tap in the close-up warm the note.
    taps({"s01_hint2", "s01_lighter", "s01_uselighter"});
    ASSERT_EQ(doc->examine().currentFrame(), 6);
    world.tap("close1_btn");
  }
  void toDial() {
    // Without this flag the dartboard leads to frame 53, which has no dial to turn.
    doc->flag("arrow_test_01") = true;
    world.tap("s01_darts");
    EXPECT_EQ(world.frame(), 54);
    world.sounds();
  }
  double dial() { return doc->find("s01_dartsmc")->rotation(); }
};

// The state sits in Study and not in the fixture, so a test that loops over cases can build a
// fresh game for each one.
struct RoomS01 : ::testing::Test, Study {};

TEST_F(RoomS01, ColourCirclesCycleAndAreJudgedByPlace) {
  world.tap("s01_drwrs");
  world.tap("s01_opendrwr");
  EXPECT_EQ(world.frame(), 26);
  EXPECT_TRUE(world.sounds().empty()) << "the locked drawer shows its lock silently";
  EXPECT_EQ(tint("s01_cirpuz1"), 0xBDBDBDu) << "placed outside the cycle";

  world.tap("s01_cirpuz1");
  EXPECT_EQ(world.sounds(), Sounds{"sndlock"});
  EXPECT_EQ(tint("s01_cirpuz1"), 0xFF0000u) << "a colour outside the cycle gives the first";
  EXPECT_EQ(tint("s01_cirpuz2"), 0xBDBDBDu) << "a tap changes the tapped circle only";
  // Starts with the colour after 0xFF0000 and ends with it, so the eight taps go once round and
  // prove the cycle closes.
  const std::uint32_t cycle[] = {0x8822CC, 0x3399FF, 0xFFCC00, 0xFF6699, 0x006600, 0xFF8C00, 0x33CCCC, 0xFF0000};
  for (std::uint32_t next : cycle) {
    world.tap("s01_cirpuz1");
    EXPECT_EQ(tint("s01_cirpuz1"), next);
  }

  // The right colours on the wrong circles: pink, orange, green.
  tapTimes("s01_cirpuz1", 4);
  // Circle 1 went on from 0xFF0000, so four taps brought 0xFF6699. Circles 2 and 3 are still grey,
  // where the first tap only enters the cycle: seven taps give 0xFF8C00 and six give 0x006600.
  tapTimes("s01_cirpuz2", 7);
  tapTimes("s01_cirpuz3", 6);
  // Drops the sounds of the taps so far, leaving only the answer to the code.
  world.sounds();
  world.tap("s01_enter1");
  EXPECT_EQ(world.sounds(), Sounds{"sndclosed"});
  EXPECT_EQ(world.frame(), 26);
  EXPECT_FALSE(doc->flag("icolor_01"));
  EXPECT_EQ(tint("s01_cirpuz1"), 0xFF6699u) << "a wrong code keeps the circles";

  world.tap("s01_back1");
  world.tap("s01_drwrs");
  world.tap("s01_opendrwr");
  EXPECT_EQ(tint("s01_cirpuz1"), 0xBDBDBDu) << "every visit starts from the placed tints";
}

// The circles are told apart at a glance: every two tints of the cycle, and every tint against
// the dark ring round its circle.
TEST_F(RoomS01, ColourCirclesTintsStandApartFromEachOtherAndFromTheirRing) {
  constexpr std::uint32_t kRing = 0x2B2420;  // the ring's fill (s01/ring)
  constexpr double kApart = 15;
  taps({"s01_drwrs", "s01_opendrwr"});
  std::vector<std::uint32_t> tints;
  // The first tap leaves the grey start. Collecting stops when the first colour returns, and that
  // repeat is not stored.
  for (world.tap("s01_cirpuz1"); tints.empty() || tint("s01_cirpuz1") != tints.front(); world.tap("s01_cirpuz1")) {
    tints.push_back(tint("s01_cirpuz1"));
    // Ends the loop if the first colour never came back.
    ASSERT_LT(tints.size(), 20u) << "the cycle comes round";
  }
  ASSERT_EQ(tints.size(), 8u);
  for (std::size_t i = 0; i < tints.size(); ++i) {
    EXPECT_GE(lookApart(tints[i], kRing), kApart) << hex(tints[i]) << " on its ring";
    for (std::size_t j = i + 1; j < tints.size(); ++j)
      EXPECT_GE(lookApart(tints[i], tints[j]), kApart) << hex(tints[i]) << " and " << hex(tints[j]);
  }
}

TEST_F(RoomS01, CandleStandsOnTheShelfInTheRoomViewUntilTaken) {
  EXPECT_TRUE(world.shown("s01_candle_small"));
  taps({"s01_shelf", "s01_getcandle", "s01_back1"});
  ASSERT_EQ(world.frame(), 20);
  EXPECT_FALSE(world.shown("s01_candle_small"));
}

TEST_F(RoomS01, SolvedDrawerOpensWithItsSoundAndShowsTheKnifeOnce) {
  solveColours();
  world.sounds();
  taps({"s01_drwrs", "s01_opendrwr"});
  EXPECT_EQ(world.sounds(), Sounds{"sndopendrwr1"});
  EXPECT_EQ(world.frame(), 27);
  world.tap("s01_getknife");
  // Closing and reopening makes the drawer choose its frame again, now with the knife taken.
  taps({"s01_closedrwr", "s01_opendrwr"});
  EXPECT_EQ(world.frame(), 28) << "the knife taken, the empty drawer";
}

TEST_F(RoomS01, DialFollowsItsSequence) {
  // 'R' a clockwise turn, 'L' one back; each starts on a fresh visit at 0 degrees.
  struct Case {
    const char* turns;
    bool opens;
    const char* why;
  };
  // A turn is 36 degrees. The first case goes to 72, back to -36, then on to 216, which reads as
  // -144. The third case also passes -36 and ends at -144, but it touched 108 on the way: the path
  // counts, not the last angle alone.
  const Case cases[] = {
      {"RRLLLRRRRRRR", true, "two right, three left, seven right"},
      {"RRLLLLRRRRLLLRRRRRRR", true, "a fourth left clears; the run starts again at the next 72"},
      {"RRRLLLLRRRRRRR", false, "a third right clears the first run"},
      {"RRRRRR", false, "-144 reached with no progress"},
      {"RRLLLLRRRRRRRR", false, "-144 reached after the progress was cleared"},
      {"LLLLRRRRRRR", false, "lefts from 0 never start a run"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.turns) + ": " + c.why);
    // Shadows the fixture's game: everything below must go through t, or it would act on the
    // untouched one.
    Study t;
    t.toDial();
    const std::string turns = c.turns;
    for (std::size_t i = 0; i < turns.size(); ++i) {
      // Checked before each turn, so a dial that opens too soon is reported with the number of
      // turns made.
      ASSERT_EQ(t.world.frame(), 54) << "opened early, after " << i << " turns";
      t.world.tap(turns[i] == 'R' ? "s01_sright" : "s01_sleft");
    }
    const Sounds played = t.world.sounds();
    EXPECT_EQ(t.doc->flag("idart_01"), c.opens);
    // The winning turn leads to 56; arriving later with both flags set leads to 55, as
    // DartboardShowsItsStates expects.
    EXPECT_EQ(t.world.frame(), c.opens ? 56 : 54);
    Sounds ticks(turns.size(), "sndtick");
    if (c.opens) ticks.insert(ticks.end(), {"sndbeepreset", "sndclosebox"});
    EXPECT_EQ(played, ticks);
  }
}

TEST_F(RoomS01, DialButtonsTurnWithItAndTakeTapsWhereTheyAre) {
  toDial();
  // Taken before any turn, because the same local point maps to another place on the stage once
  // the dial has moved.
  const rt::Point start = doc->find("s01_sright")->localToStage({40, 40});
  tapTimes("s01_sright", 3);
  EXPECT_EQ(dial(), 108);
  world.sounds();
  // The right button has turned away from where it started: a tap there turns nothing.
  world.tapAt(start);
  EXPECT_TRUE(world.sounds().empty());
  EXPECT_EQ(dial(), 108);
  // At its new place it takes the tap (GameWorld::tap checks the hit).
  world.tap("s01_sright");
  EXPECT_EQ(dial(), 144);
  world.tap("s01_sleft");
  EXPECT_EQ(dial(), 108);
  tapTimes("s01_sright", 2);
  EXPECT_EQ(dial(), 180) << "180 stays 180";
  world.tap("s01_sright");
  // One more turn makes 216, reported as 216 - 360 = -144: angles run above -180 up to and
  // including 180.
  EXPECT_EQ(dial(), -144);
}

TEST_F(RoomS01, DialStartsAgainOnEveryVisit) {
  toDial();
  // Two rights reach 72 and three lefts -36, the opening part of a run that would succeed.
  taps({"s01_sright", "s01_sright", "s01_sleft", "s01_sleft", "s01_sleft"});
  EXPECT_EQ(dial(), -36);
  taps({"s01_back1", "s01_darts"});
  EXPECT_EQ(dial(), 0) << "the placed angle";
  // With the earlier progress kept, this would open it: -36 with "b", then seven rights.
  world.tap("s01_sleft");
  tapTimes("s01_sright", 7);
  // -36 plus seven turns is 216, so the dial stands at the opening angle and only the lost
  // progress keeps it shut.
  EXPECT_EQ(dial(), -144);
  EXPECT_EQ(world.frame(), 54);
  EXPECT_FALSE(doc->flag("idart_01"));
}

TEST_F(RoomS01, DartboardShowsItsStates) {
  struct Case {
    std::vector<const char*> flags;
    int frame;
  };
  // arrow_test_01 decides first: without it, idart_01 makes no difference.
  const Case cases[] = {{{}, 53},
                        {{"idart_01"}, 53},
                        {{"arrow_test_01"}, 54},
                        {{"arrow_test_01", "idart_01"}, 55}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    Study t;
    for (const char* f : c.flags) t.doc->flag(f) = true;
    t.world.tap("s01_darts");
    EXPECT_EQ(t.world.frame(), c.frame);
  }
}

TEST_F(RoomS01, Hint1LeavesOnceTheDrawerIsOpenAndTheSafeCodeIsKnown) {
  enum Step { Colours, Lighter, Safe };
  struct Case {
    std::vector<Step> steps;
    std::vector<bool> shownAfter;  // s01_hint1 after each step
  };
  // Solving the drawer removes hint1 if the note was warmed or the safe opened before, and warming
  // the note removes it if the drawer is already solved. Opening the safe after the drawer leaves
  // it in place, so the last case stays true.
  const Case cases[] = {
      {{Colours, Lighter}, {true, false}},
      {{Lighter, Colours}, {true, false}},
      {{Safe, Colours}, {true, false}},
      {{Colours, Safe}, {true, true}},
  };
  for (const Case& c : cases) {
    Study t;
    t.hold("hint1");
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      // The subtraction gives the case's index, which works only while c is a reference into the
      // array.
      SCOPED_TRACE("order " + std::to_string(&c - cases) + ", step " + std::to_string(i));
      switch (c.steps[i]) {
        case Colours: t.solveColours(); break;
        case Lighter: t.warmNote(); break;
        case Safe: t.openSafe(); break;
      }
      EXPECT_EQ(t.world.shown("s01_hint1"), c.shownAfter[i]);
      // The icon can go while the flag remains, so the flag doesn't tell whether the item is still
      // in the inventory.
      EXPECT_TRUE(t.doc->flag("hint1_pos_01")) << "its possession flag stays";
    }
    for (int slot = 1; slot <= 6; ++slot) EXPECT_EQ(t.doc->slot(slot)->alpha(), 1) << "slot " << slot;
  }
}

TEST_F(RoomS01, SafeTakesTheWarmedNoteOnly) {
  hold("hint2");
  openSafe();
  EXPECT_TRUE(world.shown("s01_hint2")) << "the cold note stays";

  warmNote();
  EXPECT_TRUE(world.shown("s01_hint2b"));
  // Puts the lock back, so the code can be entered a second time, now with the warmed note held.
  doc->flag("isafe_01") = false;
  hold("knife");
  // An unrelated item is selected, to show that opening the safe clears the selection without
  // using up that item.
  world.tap("s01_knife");
  openSafe();
  EXPECT_FALSE(world.shown("s01_hint2b"));
  EXPECT_FALSE(doc->flag("knife_foc_01")) << "the selection is cleared";
  EXPECT_TRUE(world.shown("s01_knife"));
}

TEST_F(RoomS01, CandleGivesKey1AndTheDeskNeedsItOnce) {
  hold("candle");
  hold("knife");
  world.tap("s01_candle");
  ASSERT_EQ(doc->examine().currentFrame(), 2);
  world.sounds();
  world.tap("s01_useknife");
  EXPECT_TRUE(world.sounds().empty()) << "the candle is not cut without the knife";
  EXPECT_EQ(doc->examine().currentFrame(), 2);
  // Holding the knife was not enough above; it has to be selected before the cut works.
  taps({"s01_knife", "s01_useknife"});
  EXPECT_EQ(doc->examine().currentFrame(), 3);
  world.tap("s01_getkey1");
  EXPECT_EQ(doc->examine().currentFrame(), 1);
  EXPECT_FALSE(doc->examine().visible());
  EXPECT_FALSE(world.shown("s01_candle2"));
  EXPECT_TRUE(world.shown("s01_key1"));
  EXPECT_EQ(doc->slot(2)->alpha(), 1);

  taps({"s01_wall", "s01_desk"});
  world.sounds();
  // The key is held but not selected, so the desk stays shut.
  world.tap("s01_opendesk");
  EXPECT_EQ(world.sounds(), Sounds{"sndclosed"});
  EXPECT_EQ(world.frame(), 35);
  taps({"s01_key1", "s01_opendesk"});
  EXPECT_EQ(world.frame(), 36);
  EXPECT_FALSE(world.shown("s01_key1"));
  // With the lighter taken, reopening the desk leads to 37 instead of 36, although the key's icon
  // is gone by then.
  taps({"s01_getlighter", "s01_closedesk"});
  world.sounds();
  world.tap("s01_opendesk");
  EXPECT_EQ(world.sounds(), Sounds{"sndopendrwr1"}) << "open without the key from now on";
  EXPECT_EQ(world.frame(), 37);
}

}  // namespace
