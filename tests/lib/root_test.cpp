#include <gtest/gtest.h>

#include "lib/AdManifest.h"
#include "lib/Delay.h"
#include "lib/GameURLs.h"
#include "lib/LibConsts.h"
#include "lib/MyStatistics.h"
#include "lib/Root.h"
#include "lib/build_settings.h"
#include "lib_world.h"

using lib::LibConsts;
using lib::ManifestLoader;
using libtest::LibWorld;
using libtest::fillSettings;

namespace {


// A document whose frame 1 schedules the game's initialisation after the splash time.
class TestDocument : public lib::Root {
public:
  // The settings must be filled before startUp(), which logs an error naming those that are
  // absent. Passing false for fill provokes exactly that.
  explicit TestDocument(std::vector<std::string>& calls, bool fill = true)
      : Root(timeline(calls), nullptr) {
    if (fill) fillSettings(*this);
    startUp();
  }
  // Exposes the protected time stamp so a test can see it set and cleared.
  std::int64_t lastDeactiveTime() const { return m_lastDeactiveTime; }

private:
  // Static because the base constructor needs the result before this object exists. The script
  // keeps a reference to calls, so that vector must outlive the document and its pending timer.
  static std::shared_ptr<rt::TimelineDef> timeline(std::vector<std::string>& calls) {
    auto def = std::make_shared<rt::TimelineDef>();
    def->setScript(1, [&calls](rt::Clip& doc) {
      doc.stop();
      // A weak pointer, so the waiting timer does not keep the document alive. If the document is
      // gone by then, lock() gives null and nothing is recorded.
      std::weak_ptr<rt::DisplayObject> weak = doc.weak_from_this();
      lib::Delay::doIt(LibConsts::SPLASH_TIME, [&calls, weak] {
        auto self = std::static_pointer_cast<lib::Root>(weak.lock());
        if (self) calls.push_back(self->splash ? "init with splash" : "init after splash");
      });
    });
    return def;
  }
};

// Stands in for the real loader: it notes each call and installs an empty manifest. Tests can
// therefore switch manifest flags on after launch() and before the splash ends.
struct FakeLoader : ManifestLoader {
  std::vector<std::string>& calls;
  explicit FakeLoader(std::vector<std::string>& c) : calls(c) {}
  void initialize(const std::string& arg) override {
    calls.push_back("initialize(" + arg + ")");
    LibConsts::manifest = std::make_shared<lib::AdManifest>();
  }
  void tryPromotion(bool force) override { calls.push_back(force ? "tryPromotion(force)" : "tryPromotion"); }
};

struct RootTest : ::testing::Test {
  LibWorld world;
  std::vector<std::string> calls;
  std::shared_ptr<TestDocument> doc;

  void plugLoader() {
    // The loader is created through this factory during start-up, so plugLoader() has to come
    // before launch().
    ManifestLoader::factory = [this] { return std::make_unique<FakeLoader>(calls); };
  }
  // As the front end does: make the document, put it on the stage, show frame 1.
  void launch(bool fill = true) {
    doc = std::make_shared<TestDocument>(calls, fill);
    world.stage.addChild(doc);
    doc->start();
  }
  ~RootTest() override {
    // Runs before the members are destroyed, so the document leaves the stage while world and
    // calls still exist. doc is null in the tests that build their own documents.
    if (doc) world.stage.removeChild(doc.get());
  }
};

TEST_F(RootTest, SplashCoversTheStageUntilTheSplashTimeThenTheGameStarts) {
  launch();
  ASSERT_TRUE(doc->splash);
  EXPECT_EQ(doc->splash->name(), "splash");
  EXPECT_EQ(doc->splash->art(), "lib/splash");
  EXPECT_EQ(doc->splash->width(), 960);
  EXPECT_EQ(doc->splash->height(), 640);
  EXPECT_TRUE(doc->splash->onStage());
  EXPECT_EQ(doc->children().back(), doc->splash);
  // A game button under the splash takes no tap: the solid splash covers it.
  auto button = std::make_shared<rt::SimpleButton>();
  button->setSize(960, 640);
  // Index 0 puts the button beneath everything else, the splash included.
  doc->addChildAt(button, 0);
  EXPECT_EQ(world.stage.hitTest({480, 320}), doc.get());
  EXPECT_EQ(world.stage.findByName("splash"), doc->splash.get());

  // One millisecond short of the splash time, to pin the exact moment at which the splash goes.
  world.wait(4999);
  EXPECT_TRUE(doc->splash);
  EXPECT_TRUE(calls.empty());
  world.wait(1);
  EXPECT_FALSE(doc->splash);
  EXPECT_EQ(world.stage.findByName("splash"), nullptr);
  EXPECT_EQ(world.stage.hitTest({480, 320}), button.get());
  // Both waited SPLASH_TIME; the splash removal was scheduled first and ran first.
  EXPECT_EQ(calls, std::vector<std::string>{"init after splash"});
}

TEST_F(RootTest, StartUpNeedsTheSettingsFirst) {
  launch(false);
  EXPECT_EQ(libtest::logCount("Error Log:\tRoot.startUp: settings not filled before start-up: stage, root, "
                              "statistics, SHARED_OBJECT_NAME, APP_NAME_EN, APP_NAME_CN, APP_NAME_TW, APP_NAME_RU, "
                              "APP_NAME_IT, PLAY_APP_ID "),
            1);
  EXPECT_TRUE(doc->splash);  // the start-up still goes on
  platform::clearLogRecord();
  doc->startUp();
  EXPECT_EQ(libtest::logCount("Error Log:\tRoot.startUp: already started"), 1);
  EXPECT_EQ(world.player.timers().size(), 2u);  // the splash end and frame 1's call, nothing twice
}

TEST_F(RootTest, AFilledDocumentStartsWithoutComplaint) {
  launch();
  EXPECT_TRUE(doc->isStartedUp());
  EXPECT_EQ(libtest::logCount("Error Log:"), 0);
  EXPECT_EQ(LibConsts::root, doc.get());
}

TEST_F(RootTest, ActivationAsksForAnInterstitialAfterALongAbsence) {
  struct Case {
    const char* name;
    // Each step is a letter and a time; the time matters only for 'w'.
    std::vector<std::pair<char, std::int64_t>> steps;  // 'd' deactivate, 'a' activate, 'w' wait
    int interstitials;
  };
  // The limit is inclusive: 119999 ms away asks for nothing, 120000 ms asks once. Each absence is
  // measured alone, so two of 60000 ms do not reach it.
  const Case cases[] = {
      {"first activation", {{'a', 0}}, 0},
      {"back after 119999 ms", {{'d', 0}, {'w', 119999}, {'a', 0}}, 0},
      {"back after 120000 ms", {{'d', 0}, {'w', 120000}, {'a', 0}}, 1},
      {"twice after one absence", {{'d', 0}, {'w', 300000}, {'a', 0}, {'a', 0}}, 1},
      {"two long absences", {{'d', 0}, {'w', 120000}, {'a', 0}, {'d', 0}, {'w', 120000}, {'a', 0}}, 2},
      {"a short absence after a long one", {{'d', 0}, {'w', 120000}, {'a', 0}, {'d', 0}, {'w', 5}, {'a', 0}}, 1},
      {"absences do not add up", {{'d', 0}, {'w', 60000}, {'a', 0}, {'d', 0}, {'w', 60000}, {'a', 0}}, 0},
  };
  for (const Case& c : cases) {
    // Hides the fixture's world, so each case starts without an earlier deactivation or a counted
    // interstitial.
    LibWorld world;
    std::vector<std::string> calls;
    // This document is neither added to the stage nor started: startUp() in its constructor is
    // enough for it to hear the stage's activation events.
    auto doc = std::make_shared<TestDocument>(calls);
    for (auto [op, ms] : c.steps) {
      if (op == 'd') world.stage.deactivate();
      if (op == 'a') world.stage.activate();
      if (op == 'w') world.wait(ms);
    }
    EXPECT_EQ(world.ads.interstitials, c.interstitials) << c.name;
  }
}

TEST_F(RootTest, TheFirstActivationAsksForNothingEvenAfterALongUptime) {
  // Past the largest 32-bit millisecond count; frames are counted from the player's start.
  world.clock.set(3'000'000'000);
  // Made after the clock was moved and installed before launch(), so the document starts with a
  // player whose clock already reads three billion milliseconds.
  rt::Player late(world.stage, world.clock);
  lib::services().player = &late;
  launch();
  world.stage.activate();
  EXPECT_EQ(world.ads.interstitials, 0);
  world.stage.deactivate();
  EXPECT_EQ(doc->lastDeactiveTime(), 3'000'000'000);
  late.advance(world.clock, 120000);
  world.stage.activate();
  EXPECT_EQ(world.ads.interstitials, 1);
  // The stamp is cleared on activation, so a second activation without a new absence asks for
  // nothing.
  EXPECT_EQ(doc->lastDeactiveTime(), lib::Root::kNoDeactivation);
}

TEST_F(RootTest, DeactivationMutesAndActivationRestores) {
  launch();
  world.stage.deactivate();
  EXPECT_FALSE(LibConsts::isActvated);
  EXPECT_EQ(world.audio.volume(), 0);
  EXPECT_EQ(libtest::logCount("Traced Log:\tonDeactivate "), 1);
  world.stage.activate();
  EXPECT_TRUE(LibConsts::isActvated);
  EXPECT_EQ(world.audio.volume(), 1);
  EXPECT_EQ(libtest::logCount("Traced Log:\tonActivate "), 1);
}

TEST_F(RootTest, RootHandlersRunBeforeTheGamesOwn) {
  launch();
  world.stage.addEventListener(rt::EventType::ACTIVATE, "game", [&](rt::Event&) { world.audio.setVolume(0.6); });
  world.stage.deactivate();
  world.stage.activate();
  // Root sets the volume back to 1 on activation. The game's 0.6 survives only because its
  // listener runs afterwards.
  EXPECT_EQ(world.audio.volume(), 0.6);
  world.stage.removeEventListener(rt::EventType::ACTIVATE, "game");
}

TEST_F(RootTest, PlatformFlagsFromTheDevice) {
  struct Case {
    const char* manufacturer;
    const char* os;
    int w, h;
    bool ios, tablet;
    const char* osVersion;
    bool ios7;
  };
  // The version is the text after "iPhone OS", or empty when there is none, and it is read even
  // when the manufacturer is Android. A tablet needs iOS and a suitable screen: 2048 by 1536
  // counts under iOS but not under Android, and a screen of 0 by 0 does not count despite the iPad
  // model.
  const Case cases[] = {
      {"iOS", "iPhone OS 7.1 iPad4,1", 2048, 1536, true, true, "7.1", true},
      {"iOS", "iPhone OS 6.1 iPad2,5", 1024, 768, true, true, "6.1", false},
      {"iOS", "iPhone OS 10.3 iPhone9,1", 1136, 640, true, false, "10.3", false},
      {"iOS", "iPhone OS 8.0", 1136, 640, true, false, "8.0", true},
      {"iOS", "iPhone OS", 1136, 640, true, false, "", false},
      {"iOS", "iPhone OS x.1 iPhone6,1", 1136, 640, true, false, "x.1", false},
      {"iOS", "iPhone OS 7.0 iPad3,4", 0, 0, true, false, "7.0", true},
      {"Android", "Android 4.4.2", 2048, 1536, false, false, "", false},
      {"Android", "iPhone OS 7.1 iPhone6,1", 2048, 1536, false, false, "7.1", true},
  };
  for (const Case& c : cases) {
    LibWorld world;
    // Changed after the world is made and before the document is, because the flags are derived
    // during start-up.
    auto& d = lib::services().device;
    d.manufacturer = c.manufacturer;
    d.os = c.os;
    d.screenWidth = c.w;
    d.screenHeight = c.h;
    d.runtimeVersion = "AND 13";  // the version string says Android: the manufacturer decides
    std::vector<std::string> calls;
    auto doc = std::make_shared<TestDocument>(calls);
    EXPECT_EQ(LibConsts::isIOS, c.ios) << c.os;
    EXPECT_EQ(LibConsts::isTablet, c.tablet) << c.os;
    EXPECT_EQ(LibConsts::os_version, c.osVersion) << c.os;
    EXPECT_EQ(LibConsts::isIOS7, c.ios7) << c.os;
  }
}

TEST_F(RootTest, TheConfigurationLoaderIsStartedOnceDuringStartUp) {
  plugLoader();
  launch();
  ASSERT_TRUE(doc->manifest);
  // The root passes an empty argument, hence nothing between the brackets.
  EXPECT_EQ(calls, std::vector<std::string>{"initialize()"});
  world.wait(5000);
  EXPECT_EQ(calls, (std::vector<std::string>{"initialize()", "init after splash"}));
}

TEST_F(RootTest, SplashEndShowsWhatTheConfigurationAsksForOnce) {
  plugLoader();
  launch();
  // Possible only after launch(), since the fake loader creates the manifest during start-up. The
  // flags are read when the splash ends, so setting them now is early enough.
  LibConsts::manifest->is_show_promotion_on_start = true;
  LibConsts::manifest->is_show_banner_on_game_view = true;
  LibConsts::SCALE_Y_DEFAULT = 0.9;
  world.wait(5000);
  // The promotion is requested without force, and before the game's own initialisation runs.
  EXPECT_EQ(calls, (std::vector<std::string>{"initialize()", "tryPromotion", "init after splash"}));
  EXPECT_EQ(world.ads.banners, std::vector<bool>{true});
  EXPECT_TRUE(ManifestLoader::is_already_show_banner_at_first);
  EXPECT_EQ(LibConsts::SCALE_Y, 0.9);
  // The first banner also brings the default vertical scale into use, which shrinks the document
  // to 0.9 of its height.
  EXPECT_EQ(doc->scaleY(), 0.9);
}

TEST_F(RootTest, AFirstBannerAlreadyAskedForIsNotAskedAgain) {
  plugLoader();
  launch();
  LibConsts::manifest->is_show_banner_on_game_view = true;
  // Marks the first banner as done, so the splash end must neither request another nor change the
  // scale.
  ManifestLoader::is_already_show_banner_at_first = true;
  world.wait(5000);
  EXPECT_TRUE(world.ads.banners.empty());
  EXPECT_EQ(doc->scaleY(), 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"initialize()", "init after splash"}));
}

TEST_F(RootTest, WithoutLoaderOrAdManagerTheSplashStillEnds) {
  lib::services().ads = nullptr;
  launch();
  world.wait(5000);
  EXPECT_FALSE(doc->splash);
  world.stage.deactivate();
  // Long enough to call for an interstitial, so the activation below reaches the code that has to
  // cope with a null ad manager.
  world.wait(120000);
  world.stage.activate();
  EXPECT_EQ(libtest::logCount("Error Log:"), 0);
}

TEST_F(RootTest, ADocumentGoneBeforeTheSplashEndsLeavesNothingBehind) {
  launch();
  world.stage.removeChild(doc.get());
  // Drops the test's own reference after the stage has let go of the document, while its splash
  // and game timers are still pending.
  doc.reset();
  world.wait(5000);  // the splash timer finds no document
  world.stage.activate();
  calls.clear();
  launch();  // a new document hears activation again
  platform::clearLogRecord();
  world.stage.deactivate();
  // Exactly one line: the new document listens, and the old one left no second listener on the
  // stage.
  EXPECT_EQ(libtest::logCount("onDeactivate"), 1);
}

}  // namespace
