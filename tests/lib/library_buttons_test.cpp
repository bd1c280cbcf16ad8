/*
 * Drives the rate, video and share buttons from outside, with pointer taps on the stage and with
 * events on the shared video dispatcher. ButtonWorld fills the library settings and puts a default
 * configuration record in place, which the tests then alter through m(). Results are read from the
 * visibility of the buttons, the opened links, the dialogs and the calls recorded by the video
 * adapter and the share bridge. Timing matters: the rate button reads its switch once at
 * construction, the video button when an event arrives.
 */
#include <gtest/gtest.h>

#include "app_library_world.h"
#include "lib/LibConsts.h"
#include "lib/MyShare.h"
#include "lib/RateBtn.h"
#include "lib/ShareBtn.h"
#include "lib/VideoBtn.h"
#include "lib/VideoMediation.h"

using lib::LibConsts;
using lib::VideoAdEvents;
using libtest::AppWorld;

namespace {

const std::string kWalkthrough = "https://walk.example.invalid/escape";

struct ButtonWorld : AppWorld {
  // fillSettings stores the address of this object in LibConsts::root, so it is a member and not a
  // local of the constructor.
  libtest::Doc doc;
  ButtonWorld() {
    libtest::fillSettings(doc);
    LibConsts::manifest = std::make_shared<lib::AdManifest>();
    LibConsts::manifest->walkthrough = kWalkthrough;
  }
  // Dereferences the shared record without a check, so it may not be called while the manifest is
  // reset, as at the start of the rate test.
  lib::AdManifest& m() { return *LibConsts::manifest; }
  // Puts a button on the stage and taps it through the hit testing.
  void tap(const std::shared_ptr<rt::DisplayObject>& button) {
    if (!button->parent()) stage.addChild(button);
    rt::Rect b = button->stageBounds();
    // The tap lands in the middle: a 100 by 50 button at the origin is hit at (50, 25). The button
    // or its art therefore needs a size before the tap.
    rt::Point p{b.x + b.w / 2, b.y + b.h / 2};
    stage.pointerDown(p);
    stage.pointerUp(p);
  }
  static void videoEvent(const char* event) { VideoAdEvents::eventDispatcher().dispatchEvent(event); }
};

TEST(RateBtn, VisibleOnlyWhenTheRecordTurnsTheIllegalRateOnAtConstruction) {
  ButtonWorld world;
  // Without any record the button must stay hidden and not fail.
  LibConsts::manifest.reset();
  EXPECT_FALSE(std::make_shared<lib::RateBtn>()->visible());
  LibConsts::manifest = std::make_shared<lib::AdManifest>();
  auto hidden = std::make_shared<lib::RateBtn>();
  EXPECT_FALSE(hidden->visible());
  world.m().is_enable_illegal_rate = true;
  EXPECT_FALSE(hidden->visible());  // decided once
  auto shown = std::make_shared<lib::RateBtn>("rate_up");
  shown->setSize(100, 50);
  EXPECT_TRUE(shown->visible());
  world.tap(shown);
  EXPECT_EQ(world.openedLinks(),
            std::vector<std::string>{"https://play.example.invalid/store/apps/details?id=com.example.escape&reviewId=0"});
}

TEST(VideoBtn, ShowsWhenAVideoIsReadyIfTheConfigurationAllows) {
  ButtonWorld world;
  // A local object is enough here, as events alone drive it. The click test needs a shared_ptr to
  // put the button on the stage.
  lib::VideoBtn button;
  EXPECT_FALSE(button.visible());
  ButtonWorld::videoEvent(VideoAdEvents::INTERSTITIAL_CACHE_READY);
  EXPECT_FALSE(button.visible());  // the default configuration never shows it
  // The switch is read when the event arrives: the button made before this line shows at the next
  // ready event, just like the later one.
  world.m().is_show_adcolony_video_icon_when_video_loaded = true;
  lib::VideoBtn late;
  ButtonWorld::videoEvent(VideoAdEvents::INTERSTITIAL_PLAY_START);
  EXPECT_FALSE(late.visible());  // made after a video became ready: waits for the next
  ButtonWorld::videoEvent(VideoAdEvents::INTERSTITIAL_CACHE_READY);
  EXPECT_TRUE(button.visible());
  EXPECT_TRUE(late.visible());

  // Hiding after a play is temporary. is_visible_able stays true, so the next ready event shows
  // the button again, whereas running out of plays clears it and later ready events change
  // nothing.
  world.m().is_hide_adcolony_video_icon_when_video_played_once = true;
  ButtonWorld::videoEvent(VideoAdEvents::INTERSTITIAL_PLAY_FINISHED);
  EXPECT_FALSE(button.visible());
  EXPECT_TRUE(button.is_visible_able);
  ButtonWorld::videoEvent(VideoAdEvents::INTERSTITIAL_CACHE_READY);
  EXPECT_TRUE(button.visible());

  // Out of plays: retired for the run.
  ButtonWorld::videoEvent(VideoAdEvents::FINISH_ALL_PLAYABLE_TIMES);
  EXPECT_FALSE(button.visible());
  EXPECT_FALSE(button.is_visible_able);
  ButtonWorld::videoEvent(VideoAdEvents::INTERSTITIAL_CACHE_READY);
  EXPECT_FALSE(button.visible());
}

TEST(VideoBtn, AFinishedVideoLeadsToTheWalkthrough) {
  struct Case {
    bool byDefault, byDialog;
    int dialogs;
    std::vector<std::string> opened;
  };
  // The default switch outranks the dialog: with both on, the link opens and no dialog appears.
  // With the dialog alone, one question is shown and nothing has opened yet.
  const Case cases[] = {
      {false, false, 0, {}},
      {true, false, 0, {kWalkthrough}},
      {true, true, 0, {kWalkthrough}},  // directly, no question
      {false, true, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.byDefault ? "by default" : "") + (c.byDialog ? " by dialog" : ""));
    ButtonWorld world;
    lib::VideoBtn button;
    world.m().is_show_walkthrough_after_adcolony_video_finish_by_default = c.byDefault;
    world.m().is_show_walkthrough_after_adcolony_video_finish_by_dialog_choose = c.byDialog;
    ButtonWorld::videoEvent(VideoAdEvents::INTERSTITIAL_PLAY_FINISHED);
    EXPECT_EQ(world.dialogCount(), c.dialogs);
    EXPECT_EQ(world.openedLinks(), c.opened);
    // Going straight to the walkthrough also marks the game as rated. Merely showing the dialog
    // does not.
    EXPECT_EQ(LibConsts::statistics->isRated(), c.byDefault);
  }
}

TEST(VideoBtn, AClickPlaysAVideoOnlyWhenTheAdapterHasOne) {
  struct Case {
    const char* name;
    bool manager, listed, avariable, ready;
    std::vector<std::string> calls;
  };
  // The checks run in a fixed order and stop at the first refusal. In the "capped" row the list
  // ends with isInterstitialAvariable, so readiness is not asked and show is not reached.
  const Case cases[] = {
      {"no manager", false, true, true, true, {}},
      {"not listed", true, false, true, true, {"getAdPlatformByName(adcolony)"}},
      {"capped", true, true, false, true, {"getAdPlatformByName(adcolony)", "isInterstitialAvariable"}},
      {"no video", true, true, true, false,
       {"getAdPlatformByName(adcolony)", "isInterstitialAvariable", "isInterstitialReady"}},
      {"ready", true, true, true, true,
       {"getAdPlatformByName(adcolony)", "isInterstitialAvariable", "isInterstitialReady", "show(adcolony)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ButtonWorld world;
    if (!c.manager) lib::services().video = nullptr;
    world.video.listed = c.listed, world.video.avariable = c.avariable, world.video.ready = c.ready;
    auto button = std::make_shared<lib::VideoBtn>();
    button->setSize(80, 80);
    // A new button is hidden and no ready event is sent here, so it is made visible by hand for
    // the tap to hit it.
    button->setVisible(true);
    world.tap(button);
    EXPECT_EQ(world.video.calls, c.calls);
  }
}

TEST(ShareBtn, ItsFirstFrameWiresTheShareOnce) {
  ButtonWorld world;
  auto button = std::make_shared<lib::ShareBtn>();
  auto art = std::make_shared<rt::Picture>();
  // The picture gives the button an area that a tap can hit, as the button itself is given no
  // size.
  art->setSize(80, 40);
  button->addChild(art);
  world.stage.addChild(button);
  button->start();
  // Enters the first frame again after start. If that wired a second handler, the single tap would
  // record two shareText calls instead of one.
  button->gotoAndStop(1);
  world.tap(button);
  auto share = world.bridges.context(lib::MyShare::BRIDGE_ID);
  ASSERT_TRUE(share);
  ASSERT_EQ(share->calls().size(), 1u);
  EXPECT_EQ(share->calls()[0].function, "shareText");
}

}  // namespace
