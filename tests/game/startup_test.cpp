// Start-up: the settings before the library's start, the splash before the initialisation,
// what the initialisation leaves, the activation handlers after the library's, and the
// one-time jump back to the main menu.
#include <gtest/gtest.h>

#include "game/sounds.h"
#include "game_world.h"

namespace {

using gametest::GameWorld;

// make() builds the document without letting the splash time pass, so everything checked here is
// in place at time zero. The library reads these values when it starts, which is why the log must
// hold no complaint about unfilled settings.
TEST(StartUp, SettingsAreFilledBeforeTheLibraryStarts) {
  GameWorld w;
  game::GameDocument& doc = w.make();
  EXPECT_EQ(gametest::logCount("settings not filled"), 0);
  EXPECT_TRUE(doc.isStartedUp());
  EXPECT_EQ(lib::LibConsts::root, &doc);
  EXPECT_EQ(lib::LibConsts::SHARED_OBJECT_NAME, "Marlwick_kqv_so");
  EXPECT_EQ(lib::LibConsts::SPLASH_TIME, 5000);
  EXPECT_EQ(lib::LibConsts::frameRate, 24);
  EXPECT_EQ(lib::LibConsts::WIDTH_FLA, 960);
  EXPECT_EQ(lib::LibConsts::HEIGHT_FLA, 640);
  EXPECT_NE(lib::LibConsts::statistics, nullptr);
  EXPECT_FALSE(lib::GameURLs::PLAY_APP_ID.empty());
  EXPECT_EQ(doc.currentFrame(), 1);
  EXPECT_NE(doc.splash, nullptr);
}

TEST(StartUp, SplashGoesFirstThenTheInitialisationShowsTheMainMenu) {
  GameWorld w;
  game::GameDocument& doc = w.make();
  // Room flags set before the initialisation are cleared by it; nothing plays yet.
  doc.flag("sd_pos_01") = true;
  // The wait stops 1 ms short of SPLASH_TIME (5000), and the next one completes it. Together they
  // pin the moment of the change: at 4999 nothing has moved, at 5000 the splash is gone and the
  // main menu shows.
  w.wait(4999);
  EXPECT_EQ(w.frame(), 1);
  EXPECT_NE(doc.splash, nullptr);
  w.wait(1);
  EXPECT_EQ(doc.splash, nullptr);
  EXPECT_EQ(doc.currentLabel(), "mm");
  EXPECT_FALSE(w.shown("resume_btn"));
  EXPECT_TRUE(w.shown("play_btn"));
  EXPECT_FALSE(doc.hudShown());
  EXPECT_FALSE(doc.examine().visible());
  EXPECT_EQ(doc.examine().currentFrame(), 1);
  EXPECT_TRUE(doc.flag("isound"));
  EXPECT_FALSE(doc.flag("sd_pos_01"));
  EXPECT_DOUBLE_EQ(w.audio.volume(), 0.6);
  EXPECT_TRUE(w.sounds().empty());
  // Every Boolean is false but isound (and the unlock flags, none stored here).
  EXPECT_EQ(doc.fieldValues(), nlohmann::json({{"isound", true}, {"soundVal", 0.6}}));
}

TEST(StartUp, TheSplashIsGoneWhenTheInitialisationRuns) {
  // Both wait SPLASH_TIME; the splash's removal was scheduled first and runs first.
  GameWorld w;
  game::GameDocument& doc = w.make();
  auto& scripts = doc.timeline().scripts;
  // The menu frame's script is copied out before its slot is replaced. The wrapper can then call
  // the original without calling itself, and the frame still does its normal work after the splash
  // has been sampled.
  rt::FrameScript menu = scripts.at(5);
  bool splashGone = false;
  scripts[5] = [&](rt::Clip& c) {
    splashGone = doc.splash == nullptr;
    menu(c);
  };
  w.wait(5000);
  EXPECT_EQ(doc.currentLabel(), "mm");
  EXPECT_TRUE(splashGone);
}

TEST(StartUp, TapsDuringTheSplashReachNoGameButton) {
  GameWorld w;
  w.make();
  w.wait(1000);
  w.tapAt({480, 290});
  w.tapAt({480, 600});
  w.wait(4000);
  // Frame 5 is the main menu. A tap that had got through to a button beneath the splash would have
  // left another frame or a sound behind.
  EXPECT_EQ(w.frame(), 5);
  EXPECT_TRUE(w.sounds().empty());
}

TEST(StartUp, MakesTheFiftyOneSoundsOnceAndTheMusicWaitsForTheFirstLevel) {
  GameWorld w;
  game::GameDocument& doc = w.started();
  ASSERT_EQ(game::soundNames().size(), 51u);
  EXPECT_STREQ(game::soundNames().front(), "sndMusic");
  EXPECT_STREQ(game::soundNames().back(), "sndFlush");
  // A set drops equal sample lists, so its size reaches 51 only if no two sounds share the same
  // samples.
  std::set<std::vector<std::int16_t>> distinct;
  for (const char* name : game::soundNames()) {
    const auto& pcm = game::soundPcm(name);
    EXPECT_FALSE(pcm.samples.empty()) << name;
    distinct.insert(pcm.samples);
  }
  EXPECT_EQ(distinct.size(), 51u) << "every sound sounds different";
  EXPECT_GT(game::soundPcm("sndMusic").samples.size(), game::soundPcm("sndGetitem").samples.size() * 10);

  EXPECT_FALSE(doc.musicStarted());
  // Two level entries, a return to the menu and a resume are the occasions on which the music
  // could be started again. The count below must still be one.
  doc.golevel(3);
  doc.golevel(4);
  doc.menu1();
  doc.resume_fnc();
  int musicPlays = 0;
  for (const auto& p : w.audio.plays())
    if (p.name == "sndmusic") {
      ++musicPlays;
      EXPECT_EQ(p.loops, 9999);
    }
  EXPECT_EQ(musicPlays, 1);
}

TEST(StartUp, ActivationHandlersRunAfterTheLibrarysAndKeepTheSoundSetting) {
  struct Case {
    const char* what;
    bool soundOn;
    double afterReturn;
  };
  // The library's own handler puts the volume back to 1, as the splash test below shows. Seeing
  // 0.6 or 0 after the return therefore proves that the game's handler ran later and had the last
  // word.
  const Case cases[] = {{"sound on", true, 0.6}, {"sound off stays silent", false, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameWorld w;
    game::GameDocument& doc = w.started();
    doc.flag("isound") = c.soundOn;
    w.stage.deactivate();
    EXPECT_DOUBLE_EQ(w.audio.volume(), 0);
    w.stage.activate();
    EXPECT_DOUBLE_EQ(w.audio.volume(), c.afterReturn);
  }
}

TEST(StartUp, DuringTheSplashOnlyTheLibraryHandlesActivation) {
  GameWorld w;
  w.make();
  w.stage.deactivate();
  EXPECT_DOUBLE_EQ(w.audio.volume(), 0);
  w.stage.activate();
  // Full volume comes back because the game's handlers are not added until the initialisation,
  // which then sets the volume to 0.6.
  EXPECT_DOUBLE_EQ(w.audio.volume(), 1);
  w.wait(5000);
  EXPECT_DOUBLE_EQ(w.audio.volume(), 0.6);
}

TEST(StartUp, TheStartUpTimerSendsTheGameToTheMainMenuOnce) {
  GameWorld w;
  game::GameDocument& doc = w.started();
  doc.golevel(3);
  // Set after the initialisation, which clears the room flags. It shows that the later jump to the
  // menu keeps progress, so the resume button is offered.
  doc.flag("pliers1_pos_05") = true;
  w.sounds();
  w.wait(4999);
  EXPECT_EQ(doc.currentLabel(), "level_3");
  w.wait(1);
  EXPECT_EQ(doc.currentLabel(), "mm");
  EXPECT_TRUE(w.sounds().empty());
  EXPECT_TRUE(doc.flag("pliers1_pos_05"));
  EXPECT_TRUE(w.shown("resume_btn"));
  doc.golevel(4);
  // Four times the timer's 5000 ms: a repeating timer would have pulled the game out of level 4.
  w.wait(20000);
  EXPECT_EQ(doc.currentLabel(), "level_4");
}

TEST(StartUp, TheLoadingGearTurnsOnlyWhileItsClipIsOnTheStage) {
  GameWorld w;
  game::GameDocument& doc = w.make();
  auto* gear = doc.find("gear");
  ASSERT_NE(gear, nullptr);
  // Counted while the splash, initialisation and gear timers are all pending, as the base for the
  // sum at the end.
  std::size_t withGear = w.player.timers().size();
  w.wait(1000);
  EXPECT_NE(gear->rotation(), 0);
  w.wait(4000);  // frame 1 is left for the main menu
  EXPECT_EQ(doc.find("gear"), nullptr);
  // The splash and initialisation timers have fired; the start-up timer came; the gear's left.
  EXPECT_EQ(w.player.timers().size(), withGear - 2);
}

}  // namespace
