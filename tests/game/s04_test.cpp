// Room s04 (level 6): the tables against the data, the tablet's bars and its link in both
// outcomes, the box's two taps, the filled tube that has no flag of its own, the mixer's two
// orders, the safe's circles and the desk's two drawers. The walk is tests/walkthroughs/s04.txt.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "game/progress_store.h"
#include "room_world.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct Lab : gametest::RoomWorld {
  Lab() : RoomWorld(4) {}
  // Opacity is how these tests read state: a tablet bar is 0.9 when lit and 0.38 when dark, and an
  // item slot is 1.0 when nothing in it is selected.
  double alpha(const std::string& name) { return doc->find(name)->alpha(); }
};

struct S04 : ::testing::Test, Lab {};

TEST_F(S04, EachAddButtonLightsItsPairOneBarAtATimeThenDarkensBoth) {
  taps({"s04_bench", "s04_opencloset"});
  ASSERT_EQ(world.frame(), 159);
  struct Step {
    double first, second;
  };
  // The cycle has three states: first bar lit, both lit, both dark. The fourth step repeats the
  // first and so shows that the cycle closes.
  const Step steps[] = {{0.9, 0.38}, {0.9, 0.9}, {0.38, 0.38}, {0.9, 0.38}
};
  for (const Step& s : steps) {
    world.sounds();
    world.tap("s04_addr");
    EXPECT_THAT(world.sounds(), ElementsAre("sndbeep"));
    EXPECT_DOUBLE_EQ(alpha("s04_pondr1"), s.first);
    EXPECT_DOUBLE_EQ(alpha("s04_pondr2"), s.second);
  }
  EXPECT_DOUBLE_EQ(alpha("s04_pondl1"), 0.38) << "the other pairs stay";
}

TEST(S04Tablet, TheLinkOpensTheClosetOnlyOnItsPatternAndLeavesTheLockEitherWay) {
  struct Case {
    const char* what;
    int left, up, right, down;  // taps of each add button
    bool opens;
  };
  // The code is left twice, up once, right not at all, down once. The next four rows miss it in
  // one pair each. Three taps on down come round to dark, so they count as none and not as more
  // than one.
  const Case cases[] = {
      {"the code", 2, 1, 0, 1, true},
      {"left one short", 1, 1, 0, 1, false},
      {"up both lit", 2, 2, 0, 1, false},
      {"right lit", 2, 1, 1, 1, false},
      {"down wrapped to dark", 2, 1, 0, 3, false},
      {"nothing set", 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lab t;
    t.hold("sample");
    // The sample is selected before the lock is tried, so each row can also check whether that
    // selection is cleared or kept.
    t.taps({"s04_sample", "s04_bench", "s04_opencloset"});
    ASSERT_TRUE(t.flag("sample_foc_04"));
    t.tapTimes("s04_addl", c.left);
    t.tapTimes("s04_addu", c.up);
    t.tapTimes("s04_addr", c.right);
    t.tapTimes("s04_addd", c.down);
    t.world.sounds();
    t.world.tap("s04_link");
    EXPECT_EQ(t.flag("icloset_04"), c.opens);
    if (c.opens) {
      EXPECT_THAT(t.world.sounds(), ElementsAre("sndbeepreset", "sndopencloset"));
      EXPECT_EQ(t.world.frame(), 162);
      // The sample goes, and its selection with it: no dimmed slot without an item.
      EXPECT_FALSE(t.world.shown("s04_sample"));
      EXPECT_FALSE(t.flag("sample_foc_04"));
      EXPECT_DOUBLE_EQ(t.doc->slot(3)->alpha(), 1.0);
      EXPECT_TRUE(t.flag("sample_pos_04"));
    } else {
      // Both outcomes begin with the same sound; the second one tells them apart. A miss also
      // leaves the lock for frame 158, so the player must open it again to try once more.
      EXPECT_THAT(t.world.sounds(), ElementsAre("sndbeepreset", "sndclosed"));
      EXPECT_EQ(t.world.frame(), 158);
      EXPECT_TRUE(t.world.shown("s04_sample"));
      EXPECT_TRUE(t.flag("sample_foc_04"));
      // Back on the lock view the bars start dark again.
      t.world.tap("s04_opencloset");
      EXPECT_DOUBLE_EQ(t.alpha("s04_pondl1"), 0.38);
    }
  }
}

TEST_F(S04, TheBoxTakesTwoTapsTheFirstSpendingTheFilledSyringe) {
  taps({"s04_drwrs"});
  world.sounds();
  world.tap("s04_openbox");
  EXPECT_THAT(world.sounds(), ElementsAre("sndclosed"));
  EXPECT_EQ(world.frame(), 174);

  // The syringe is handed over directly, without the mixing that normally yields it. Its use on
  // the box melts the lock, which s04_msk3 shows, but does not open it yet.
  hold("syringe2", false);
  taps({"s04_syringe2", "s04_openbox"});
  // No sounds were read since the refusal, so this also shows that selecting the syringe is
  // silent.
  EXPECT_THAT(world.sounds(), ElementsAre("sndspill"));
  EXPECT_EQ(world.frame(), 174);
  EXPECT_TRUE(flag("syringe2_test_04"));
  EXPECT_TRUE(world.shown("s04_msk3"));
  EXPECT_FALSE(world.shown("s04_syringe2"));
  EXPECT_DOUBLE_EQ(doc->slot(1)->alpha(), 1.0);

  // With nothing selected the next tap opens it; the drawer views keep the melted lock.
  taps({"s04_opendrwr4"});
  EXPECT_TRUE(world.shown("s04_msk3"));
  world.sounds();
  world.tap("s04_openbox");
  EXPECT_THAT(world.sounds(), ElementsAre("sndopenbox"));
  EXPECT_EQ(world.frame(), 177);
  // With the key taken, the same box opens to 178 instead of 177. The drawer is visited in between
  // so that the box is entered anew.
  taps({"s04_getkey2", "s04_opendrwr4", "s04_openbox"});
  EXPECT_EQ(world.frame(), 178);
}

TEST_F(S04, TheFilledTubeComesBackHoweverTheTapIsLeft) {
  // Filled and left by the back badge without taking it: held; left by the menu: the entry
  // frame hands it over on resume; poured: never again.
  struct Case {
    const char* how;
    std::vector<const char*> leave;
  };
  // Both ways out end at the entry view, frame 150. A new room is built for each, since pouring
  // the tube away cannot be undone.
  for (const Case& c : {Case{"back badge", {"s04_back1b"}}, Case{"menu and resume", {"menu_btn", "resume_btn"}}}) {
    SCOPED_TRACE(c.how);
    Lab t;
    t.hold("tube");
    t.taps({"s04_bench", "s04_opentap"});
    ASSERT_EQ(t.world.frame(), 164);
    t.taps({"s04_tube", "s04_usetube"});
    ASSERT_EQ(t.world.frame(), 165);
    // Filling alone does not put the full tube in the item bar. It appears there once the tap's
    // view has been left.
    EXPECT_FALSE(t.world.shown("s04_tube2"));
    for (const char* b : c.leave) t.world.tap(b);
    EXPECT_EQ(t.world.frame(), 150);
    EXPECT_TRUE(t.world.shown("s04_tube2"));
    EXPECT_FALSE(t.world.shown("s04_msk1"));

    t.taps({"s04_bench", "s04_tube2"});
    EXPECT_FALSE(t.world.shown("s04_msk2"));
    t.world.sounds();
    t.world.tap("s04_usetube2");
    EXPECT_THAT(t.world.sounds(), ElementsAre("sndspill"));
    EXPECT_EQ(t.world.frame(), 158);
    EXPECT_TRUE(t.world.shown("s04_msk2"));
    t.taps({"s04_opendrwr3"});
    EXPECT_TRUE(t.world.shown("s04_msk2"));
    // A resume gave the tube back earlier in this test, so it is repeated after pouring: the spent
    // tube must not return, and s04_msk1 must now show at the entry view.
    t.taps({"s04_back1", "menu_btn", "resume_btn"});
    EXPECT_TRUE(t.world.shown("s04_msk1"));
    EXPECT_FALSE(t.world.shown("s04_tube2"));
  }
}

TEST_F(S04, TheRunningTapShutsWithoutTheTubeAndSilentSpotsStaySilent) {
  hold("tube");
  hold("sample");
  taps({"s04_bench", "s04_opentap"});
  world.sounds();
  // The tube is held but not selected, so this tap shuts the water and returns to 158 instead of
  // filling anything.
  world.tap("s04_usetube");
  EXPECT_THAT(world.sounds(), ElementsAre("sndblade"));
  EXPECT_EQ(world.frame(), 158);
  EXPECT_FALSE(flag("tube_test_04"));
  world.tap("s04_usetube2");
  EXPECT_THAT(world.sounds(), IsEmpty());
  EXPECT_FALSE(flag("tube2_test_04"));
  taps({"s04_back1", "s04_scope", "s04_usesample"});
  // The list was last emptied before s04_usetube2, so this covers the walk to the scope as well as
  // the sample's refused use.
  EXPECT_THAT(world.sounds(), IsEmpty());
  EXPECT_EQ(world.frame(), 166);
  EXPECT_TRUE(world.shown("s04_sample"));
}

TEST(S04Mixer, BothOrdersOfTheSolutionsEndInTheMixtureAndTheSyringeDrawsItUp) {
  struct Case {
    const char* first;
    int middle;  // close-up frame after the first solution
    const char* middleIcon;
    const char* second;
    const char* secondButton;
  };
  // The first spot, s04_usesol1, takes either solution, and the one selected decides between
  // frames 16 and 17. Each of these has its own button for the solution still missing, and both
  // orders meet at frame 18.
  const Case cases[] = {{"s04_sol1", 16, "s04_mixer2r", "s04_sol2", "s04_usesol2"},
                        {"s04_sol2", 17, "s04_mixer2b", "s04_sol1", "s04_usesol3"}
};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    Lab t;
    for (const char* item : {"sol1", "sol2", "mixer", "syringe"}) t.hold(item);
    t.world.tap("s04_mixer");
    ASSERT_EQ(t.doc->examine().currentFrame(), 15);
    t.world.tap("s04_usesol1");
    EXPECT_EQ(t.doc->examine().currentFrame(), 15) << "nothing selected: nothing happens";
    t.taps({c.first});
    t.world.sounds();
    t.world.tap("s04_usesol1");
    EXPECT_THAT(t.world.sounds(), ElementsAre("sndspill"));
    EXPECT_EQ(t.doc->examine().currentFrame(), c.middle);
    EXPECT_TRUE(t.world.shown(c.middleIcon));
    EXPECT_FALSE(t.world.shown("s04_mixer"));
    EXPECT_FALSE(t.world.shown(c.first));
    t.taps({c.second, c.secondButton});
    EXPECT_EQ(t.doc->examine().currentFrame(), 18);
    EXPECT_TRUE(t.world.shown("s04_mixer3"));
    // Drawing up the mixture uses up both the mixer and the empty syringe, closes the panel and
    // leaves the filled syringe in the bar.
    t.taps({"s04_syringe", "s04_usesyringe"});
    EXPECT_EQ(t.doc->examine().currentFrame(), 1);
    EXPECT_FALSE(t.doc->examine().visible());
    EXPECT_TRUE(t.world.shown("s04_syringe2"));
    EXPECT_FALSE(t.world.shown("s04_syringe"));
    EXPECT_FALSE(t.world.shown("s04_mixer3"));
    EXPECT_FALSE(t.flag("syringe_foc_04"));
    EXPECT_DOUBLE_EQ(t.doc->slot(1)->alpha(), 1.0);
  }
}

TEST_F(S04, SafeCirclesStartOutsideTheCycleAndStepRedFirst) {
  taps({"s04_board", "s04_baord1", "s04_opensafe"});
  ASSERT_EQ(world.frame(), 171);
  auto tint = [&](int n) { return doc->find("s04_cirpuz" + std::to_string(n))->tint(); };
  EXPECT_EQ(tint(1), 0xC8C8C8u);
  world.tap("s04_cirpuz1");
  EXPECT_EQ(tint(1), 0xFF0000u);
  // One press gave red, the first colour. Seven more reach the eighth and last, and the ninth
  // press is red again. The starting grey is not among the eight, so it returns only with a new
  // visit.
  tapTimes("s04_cirpuz1", 7);
  EXPECT_EQ(tint(1), 0x333333u);
  world.tap("s04_cirpuz1");
  EXPECT_EQ(tint(1), 0xFF0000u) << "the last colour wraps to the first";
  world.sounds();
  world.tap("s04_enter2");
  EXPECT_THAT(world.sounds(), ElementsAre("sndclosed"));
  EXPECT_EQ(tint(1), 0xFF0000u);
  taps({"s04_back1", "s04_board", "s04_baord1", "s04_opensafe"});
  EXPECT_EQ(tint(1), 0xC8C8C8u) << "every visit starts at the placed tints";
}

// How far apart two tints look: the distance of their CIE L*a*b* values (about 2.3 is just
// noticeable; two swatches a player must tell apart at a glance want far more).
double labDistance(std::uint32_t a, std::uint32_t b) {
  // Turns a packed RGB value into lightness and two colour axes. White gives a lightness of 100
  // and black gives 0, while greys lie close to zero on both axes, so two greys differ in
  // lightness alone.
  auto lab = [](std::uint32_t rgb) {
    auto lin = [](std::uint32_t c) {
      const double v = c / 255.0;
      // Undoes the sRGB curve, since the weights below hold for linear light. Very dark channels
      // lie on the curve's straight part and are simply divided.
      return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    // The shift binds tighter than the mask, so each channel is moved down first and then cut to
    // eight bits: 0xFF0000 gives red 1 and the other two 0.
    const double r = lin(rgb >> 16 & 0xFF), g = lin(rgb >> 8 & 0xFF), bl = lin(rgb & 0xFF);
    // A cube root gets endlessly steep at zero, so values near black use a straight line that
    // meets it at the threshold.
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    const double fx = f((0.4124 * r + 0.3576 * g + 0.1805 * bl) / 0.95047);
    const double fy = f(0.2126 * r + 0.7152 * g + 0.0722 * bl);
    const double fz = f((0.0193 * r + 0.1192 * g + 0.9505 * bl) / 1.08883);
    return std::array<double, 3>{116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
  };
  const auto p = lab(a), q = lab(b);
  return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

TEST_F(S04, EverySafeColourStandsClearlyApartFromTheOthersAndTheStartGrey) {
  taps({"s04_board", "s04_baord1", "s04_opensafe"});
  ASSERT_EQ(world.frame(), 171);
  rt::DisplayObject* circle = doc->find("s04_cirpuz1");
  // A circle without a tint would read as 0, the same as black, and would be compared as such.
  auto tint = [circle] { return circle->tint().value_or(0); };
  // The grey goes in before the first press because the cycle never comes back to it.
  std::vector<std::uint32_t> seen = {tint()};
  world.tap("s04_cirpuz1");
  const std::uint32_t first = tint();
  // The body has to run before the test, because at this point the tint still equals the first
  // colour and a plain while loop would stop at once. The size check ends the test if the first
  // colour does not come round.
  do {
    seen.push_back(tint());
    ASSERT_LT(seen.size(), 20u) << "the cycle never wraps";
    world.tap("s04_cirpuz1");
  } while (tint() != first);
  // Starting j after i compares each pair once and no colour with itself. The grey and eight
  // colours make nine entries, so 36 pairs.
  for (std::size_t i = 0; i < seen.size(); ++i)
    for (std::size_t j = i + 1; j < seen.size(); ++j)
      EXPECT_GE(labDistance(seen[i], seen[j]), 45.0) << std::hex << seen[i] << " and " << seen[j];
}

TEST(S04Desk, EachDrawerFrontTakesItsTapWhicheverDrawerStandsOpen) {
  // Points on what the player sees: the right drawer's code lock and the left drawer's front.
  const rt::Point lockLeft{735, 250}, lockRight{760, 250}, leftFront{300, 250};
  struct Case {
    const char* what;
    bool unlocked;  // drawer 2 opened with its code before
    std::vector<const char*> before;
    rt::Point at;
    int to;
  };
  // The same point on the lock leads to 153 while drawer 2 is locked and to 156 once it is
  // unlocked. Taps go by position, so an open drawer lying over its neighbour's front would show
  // up as a wrong view.
  const Case cases[] = {
      {"both shut, the lock", false, {}, lockLeft, 153},
      {"left open, the lock", false, {"s04_opendrwr1"}, lockLeft, 153},
      {"left open, the lock's right end", false, {"s04_opendrwr1"}, lockRight, 153},
      {"left open and emptied, the lock", false, {"s04_opendrwr1", "s04_getsyringe"}, lockLeft, 153},
      {"left open, drawer 2 unlocked", true, {"s04_opendrwr1"}, lockLeft, 156},
      {"right open, the left drawer", true, {"s04_opendrwr2"}, leftFront, 154},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lab t;
    // Set before the desk is entered, in place of working the code lock.
    t.flag("idrwr_04") = c.unlocked;
    t.world.tap("s04_desk");
    t.taps(c.before);
    t.world.tapAt(c.at);
    EXPECT_EQ(t.world.frame(), c.to);
  }
}

TEST_F(S04, TheLevelEndGoesToLevelSevenWithLevelSevenSaved) {
  // This flag stands for the key having been used, so the door opens without the walk through the
  // room.
  flag("key2_test_04") = true;
  taps({"s04_door", "s04_opendoor", "s04_endlevel"});
  EXPECT_EQ(doc->currentLabel(), "level_7");
  EXPECT_TRUE(flag("testLevel7"));
  // Looks in the store itself, since the flag above would be true even if nothing had been saved.
  EXPECT_EQ(world.memory.get(game::ProgressStore::kName, "level7"), nlohmann::json(true));
  // The room's own flag is gone once the level is over, while the progress flag for the next level
  // stays.
  EXPECT_FALSE(flag("key2_test_04"));
  EXPECT_EQ(doc->wintimes(), 1);
}

}  // namespace
