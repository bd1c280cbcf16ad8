#include <gtest/gtest.h>

#include <algorithm>

#include "runtime/dialog_layer.h"
#include "runtime/stage.h"

using namespace rt;

namespace {

ObjectSpec button(const std::string& name, double x, double y, double w = 100, double h = 50) {
  ObjectSpec s;
  s.kind = Kind::Button;
  s.name = name;
  s.x = x, s.y = y, s.w = w, s.h = h;
  return s;
}

// A document of five frames: "door" lives on frames 1-3, "lock" only on 4, a nested clip on 5.
struct Doc {
  Library lib;
  std::shared_ptr<Clip> doc;
  Stage stage;
  std::vector<std::string> trace;

  Doc() {
    auto& inner = lib.define("inner");
    inner.frameCount = 3;
    inner.labels["open"] = 3;
    inner.placements.push_back({button("knob", 0, 0), 1, 3});
    inner.setScript(1, [this](Clip& c) { trace.push_back("inner1:" + std::to_string(c.numChildren())); });

    auto& d = lib.define("document");
    d.frameCount = 5;
    d.labels["start"] = 1;
    d.labels["lockview"] = 4;
    d.placements.push_back({button("door", 10, 10), 1, 3});
    d.placements.push_back({button("lock", 10, 10), 4, 4});
    ObjectSpec clip;
    clip.kind = Kind::Clip;
    clip.name = "box";
    clip.symbol = "inner";
    d.placements.push_back({clip, 5, 5});
    for (int f = 1; f <= 5; ++f)
      d.setScript(f, [this, f](Clip& c) {
        // The script sees the frame's objects already made.
        trace.push_back("frame" + std::to_string(f) + ":" + std::to_string(c.numChildren()));
      });
    doc = std::make_shared<Clip>(lib.symbols().at("document"), &lib);
    stage.addChild(doc);
    doc->start();
  }
};

TEST(Timeline, SpanKeepsLiveObjectAndEntryFromOutsideMakesItFresh) {
  Doc d;
  auto* door = d.doc->getChildByName("door");
  ASSERT_NE(door, nullptr);
  door->setAlpha(0.25);
  door->setTint(0x00FF00);
  d.doc->gotoAndStop(3);  // inside the span: same object, state kept
  EXPECT_EQ(d.doc->getChildByName("door"), door);
  EXPECT_EQ(door->alpha(), 0.25);

  d.doc->gotoAndStop("lockview");  // leaves the span
  EXPECT_EQ(d.doc->getChildByName("door"), nullptr);
  EXPECT_NE(d.doc->getChildByName("lock"), nullptr);

  d.doc->gotoAndStop(2);  // enters from outside: fresh, designed state
  auto* again = d.doc->getChildByName("door");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->alpha(), 1.0);
  EXPECT_FALSE(again->tint().has_value());
}

TEST(Timeline, FrameScriptRunsAfterObjectsAndNotOnSameFrame) {
  Doc d;
  EXPECT_EQ(d.trace, (std::vector<std::string>{"frame1:1"}));
  d.doc->gotoAndStop(1);  // already there: nothing runs again
  EXPECT_EQ(d.trace.size(), 1u);
  d.doc->gotoAndStop(4);
  EXPECT_EQ(d.trace.back(), "frame4:1");
  EXPECT_EQ(d.doc->currentFrame(), 4);
  EXPECT_EQ(d.doc->currentLabel(), "lockview");
  d.doc->gotoAndStop("no-such-label");
  EXPECT_EQ(d.doc->currentFrame(), 4);
  d.doc->gotoAndStop(99);
  EXPECT_EQ(d.doc->currentFrame(), 4);
}

TEST(Timeline, NestedClipStartsAtFrameOneWithItsOwnTimeline) {
  Doc d;
  d.doc->gotoAndStop(5);
  auto* box = dynamic_cast<Clip*>(d.doc->getChildByName("box"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->currentFrame(), 1);
  // Child script ran first (its objects there), then the parent's.
  ASSERT_GE(d.trace.size(), 2u);
  EXPECT_EQ(d.trace[d.trace.size() - 2], "inner1:1");
  EXPECT_EQ(d.trace.back(), "frame5:1");
  box->gotoAndStop("open");
  EXPECT_EQ(box->currentFrame(), 3);
  EXPECT_EQ(d.doc->currentFrame(), 5);
  d.doc->gotoAndStop(4);
  d.doc->gotoAndStop(5);
  box = dynamic_cast<Clip*>(d.doc->getChildByName("box"));
  EXPECT_EQ(box->currentFrame(), 1);
}

TEST(Timeline, PlayingClipAdvancesAndLoopsOnTicks) {
  Doc d;
  d.doc->gotoAndPlay(4);
  d.stage.tick();
  EXPECT_EQ(d.doc->currentFrame(), 5);
  d.stage.tick();
  EXPECT_EQ(d.doc->currentFrame(), 1);
  d.doc->stop();
  d.stage.tick();
  EXPECT_EQ(d.doc->currentFrame(), 1);
}

TEST(Timeline, ListenerOfALeavingObjectMayMoveTheClipOn) {
  Library lib;
  auto& def = lib.define("doc");
  def.frameCount = 4;
  for (const char* name : {"a", "b", "c"}) def.placements.push_back({button(name, 0, 0), 1, name[0] == 'b' ? 2 : 1});
  def.placements.push_back({button("d", 0, 0), 4, 4});
  Stage stage;
  auto doc = std::make_shared<Clip>(lib.symbols().at("doc"), &lib);
  stage.addChild(doc);
  doc->start();
  doc->getChildByName("a")->addEventListener(EventType::REMOVED_FROM_STAGE, "away",
                                             [&](Event&) { doc->gotoAndStop(4); });
  doc->gotoAndStop(2);
  EXPECT_EQ(doc->currentFrame(), 4);
  ASSERT_EQ(doc->numChildren(), 1u);
  EXPECT_EQ(doc->children()[0]->name(), "d");
}

TEST(Events, SameListenerTwiceLeavesOneAndRemovalWorks) {
  EventDispatcher ev;
  int calls = 0;
  ev.addEventListener("x", "h", [&](Event&) { ++calls; });
  ev.addEventListener("x", "h", [&](Event&) { calls += 100; });
  ev.dispatchEvent("x");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(ev.listenerCount("x"), 1u);
  ev.addEventListener("x", "other", [&](Event&) { calls += 10; });
  ev.dispatchEvent("x");
  EXPECT_EQ(calls, 12);
  ev.removeEventListener("x", "h");
  ev.dispatchEvent("x");
  EXPECT_EQ(calls, 22);
  EXPECT_FALSE(ev.hasListener("x", "h"));
}

TEST(Events, ListenerRemovedDuringDispatchDoesNotRun) {
  EventDispatcher ev;
  std::vector<std::string> ran;
  ev.addEventListener("x", "a", [&](Event&) {
    ran.push_back("a");
    ev.removeEventListener("x", "b");
  });
  ev.addEventListener("x", "b", [&](Event&) { ran.push_back("b"); });
  ev.dispatchEvent("x");
  EXPECT_EQ(ran, (std::vector<std::string>{"a"}));
}

TEST(Display, RotationIsKeptInHalfOpenRangeAndTintExactly) {
  struct Case {
    double set, read;
  } cases[] = {{0, 0}, {180, 180}, {-180, 180}, {210, -150}, {180 + 30, -150}, {-190, 170},
               {360, 0}, {540, 180}, {-30, -30}, {725, 5}, {90, 90}};
  for (auto c : cases) {
    Picture p;
    p.setRotation(c.set);
    EXPECT_EQ(p.rotation(), c.read) << "set " << c.set;
  }
  Picture p;
  EXPECT_FALSE(p.tint().has_value());
  p.setTint(0xFF0000);
  EXPECT_EQ(*p.tint(), 0xFF0000u);
  p.setTint(0x12ABEF);
  EXPECT_EQ(*p.tint(), 0x12ABEFu);
  p.clearTint();
  EXPECT_FALSE(p.tint().has_value());
}

TEST(Display, ChildListStaysATree) {
  Stage stage;
  auto outer = std::make_shared<Container>();
  auto inner = std::make_shared<Container>();
  auto other = std::make_shared<Container>();
  stage.addChild(outer);
  stage.addChild(other);
  outer->addChild(inner);
  // An ancestor cannot become a child: the list would be a loop.
  inner->addChild(outer);
  outer->addChild(outer);
  EXPECT_EQ(outer->parent(), &stage);
  EXPECT_EQ(inner->numChildren(), 0u);
  EXPECT_TRUE(inner->onStage());

  // A listener that moves a leaving object elsewhere, or back, decides where it ends up.
  struct Case {
    Container* moveTo;
    Container* expected;
  } cases[] = {{other.get(), other.get()}, {outer.get(), outer.get()}, {nullptr, nullptr}};
  for (const auto& c : cases) {
    auto pic = std::make_shared<Picture>();
    outer->addChild(pic);
    pic->addEventListener(EventType::REMOVED_FROM_STAGE, "move", [&c, p = pic.get()](Event&) {
      p->removeEventListener(EventType::REMOVED_FROM_STAGE, "move");
      if (c.moveTo) c.moveTo->addChild(p->shared_from_this());
    });
    outer->removeChild(pic.get());
    EXPECT_EQ(pic->parent(), c.expected);
    if (c.expected) {
      const auto& kids = c.expected->children();
      EXPECT_NE(std::find(kids.begin(), kids.end(), pic), kids.end());
      EXPECT_TRUE(pic->onStage());
      c.expected->removeChild(pic.get());
    }
  }
}

struct HitFixture : ::testing::Test {
  Stage stage;
  std::shared_ptr<SimpleButton> add(const std::string& name, double x, double y, double w, double h,
                                    Container* parent = nullptr) {
    auto b = std::make_shared<SimpleButton>();
    b->setName(name);
    b->setX(x), b->setY(y), b->setSize(w, h);
    (parent ? *parent : static_cast<Container&>(stage)).addChild(b);
    return b;
  }
  std::string hit(double x, double y) {
    auto* o = stage.hitTest({x, y});
    return o ? o->name() : "";
  }
};

TEST_F(HitFixture, TopmostVisibleMouseEnabledObjectTakesTheTap) {
  auto low = add("low", 0, 0, 200, 200);
  auto high = add("high", 50, 50, 100, 100);
  EXPECT_EQ(hit(75, 75), "high");
  EXPECT_EQ(hit(10, 10), "low");
  high->setVisible(false);
  EXPECT_EQ(hit(75, 75), "low");
  high->setVisible(true);
  high->setMouseEnabled(false);
  EXPECT_EQ(hit(75, 75), "low");
  low->setVisible(false);
  EXPECT_EQ(hit(10, 10), "");
}

TEST_F(HitFixture, HitTestingFollowsRotationAndNesting) {
  auto holder = std::make_shared<Container>();
  holder->setName("holder");
  holder->setX(300), holder->setY(300);
  stage.addChild(holder);
  // A 100 x 20 bar turned 90 degrees about its origin covers x in (-20, 0], y in [0, 100).
  auto bar = add("bar", 0, 0, 100, 20, holder.get());
  bar->setRotation(90);
  EXPECT_EQ(hit(290, 350), "bar");
  EXPECT_EQ(hit(350, 310), "");  // where it lay unrotated
  holder->setRotation(180);     // turns the whole group about (300, 300)
  EXPECT_EQ(hit(310, 250), "bar");
  EXPECT_EQ(hit(290, 350), "");
  holder->setVisible(false);  // an invisible parent hides its children from taps
  EXPECT_EQ(hit(310, 250), "");
}

TEST_F(HitFixture, PictureTapsGoToTheirContainer) {
  auto icon = std::make_shared<Container>();
  icon->setName("icon");
  auto pic = std::make_shared<Picture>();
  pic->setSize(64, 64);
  icon->addChild(pic);
  stage.addChild(icon);
  EXPECT_EQ(hit(10, 10), "icon");
}

TEST_F(HitFixture, ClickNeedsPressAndReleaseOnTheSameObject) {
  auto a = add("a", 0, 0, 100, 100);
  auto b = add("b", 200, 0, 100, 100);
  std::vector<std::string> got;
  for (auto* o : {a.get(), b.get()}) {
    o->addEventListener(EventType::CLICK, "t", [&got, o](Event&) { got.push_back("click " + o->name()); });
    o->addEventListener(EventType::MOUSE_DOWN, "t", [&got, o](Event&) { got.push_back("down " + o->name()); });
  }
  stage.pointerDown({10, 10});
  stage.pointerUp({210, 10});
  EXPECT_EQ(got, (std::vector<std::string>{"down a"}));
  got.clear();
  stage.pointerDown({210, 10});
  stage.pointerUp({220, 20});
  EXPECT_EQ(got, (std::vector<std::string>{"down b", "click b"}));
}

TEST_F(HitFixture, HandlerMayRemoveTheObjectItRunsOn) {
  auto a = add("a", 0, 0, 100, 100);
  int clicks = 0;
  a->addEventListener(EventType::CLICK, "t", [&](Event&) {
    ++clicks;
    stage.removeChild(a.get());
    a.reset();
  });
  stage.pointerDown({10, 10});
  stage.pointerUp({10, 10});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(stage.numChildren(), 2u);  // only the overlay and the screen layer are left
}

// The window shows the screen stretched exactly; the stage stands in its viewport there.
TEST_F(HitFixture, WindowPointsMapToStageStretchedExactly) {
  struct Case {
    int w, h;
    double bottomStrip;
    Point window, onStage;
  };
  const Case cases[] = {
      {1920, 1080, 0, {960, 540}, {480, 320}},
      {1920, 1080, 0, {1920, 1080}, {960, 640}},
      {1920, 1280, 160, {1680, 960}, {960, 640}},  // the stage's corner above the strip
      {1920, 1280, 160, {240, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    stage.setWindowSize(c.w, c.h);
    stage.setScreenStrips(0, c.bottomStrip);
    Point p = stage.windowToStage(c.window);
    EXPECT_DOUBLE_EQ(p.x, c.onStage.x);
    EXPECT_DOUBLE_EQ(p.y, c.onStage.y);
    Point q = stage.stageToWindow(c.onStage);
    EXPECT_DOUBLE_EQ(q.x, c.window.x);
    EXPECT_DOUBLE_EQ(q.y, c.window.y);
  }
}

// Strips kept free along the screen's edges: the stage is scaled to fit between them, whole
// and undistorted, centred across; the screen layer and hit tests follow it.
TEST_F(HitFixture, StripsBesideTheStageScaleItIntoWhatIsLeft) {
  struct Case {
    double top, bottom;
    Rect viewport;
  };
  const Case cases[] = {
      {0, 0, {0, 0, 960, 640}},
      {0, 160, {120, 0, 720, 480}},
      {64, 0, {48, 64, 864, 576}},
      {100, 60, {120, 100, 720, 480}},
      {-5, 1e9, {479.25, 0, 1.5, 1}},  // nonsense is clamped: one unit of height is left
  };
  for (const Case& c : cases) {
    const Rect v = Stage::viewportFor(c.top, c.bottom);
    EXPECT_DOUBLE_EQ(v.x, c.viewport.x) << c.top << " " << c.bottom;
    EXPECT_DOUBLE_EQ(v.y, c.viewport.y) << c.top << " " << c.bottom;
    EXPECT_DOUBLE_EQ(v.w, c.viewport.w) << c.top << " " << c.bottom;
    EXPECT_DOUBLE_EQ(v.h, c.viewport.h) << c.top << " " << c.bottom;
  }
  stage.setWindowSize(1920, 1280);
  stage.setScreenStrips(0, 160);
  // A view on the screen layer keeps screen units, and takes the taps on the strip.
  auto view = std::make_shared<SimpleButton>();
  view->setSize(960, 160), view->setY(480);
  stage.screen().addChild(view);
  EXPECT_EQ(stage.hitTest(stage.windowToStage({960, 1200})), view.get());
  Rect r = view->stageBounds();
  EXPECT_DOUBLE_EQ(r.y, 640);
  EXPECT_DOUBLE_EQ(r.h, 640.0 / 3);
  stage.setScreenStrips(0, 0);
  EXPECT_DOUBLE_EQ(stage.windowToStage({1920, 1280}).y, 640);
  EXPECT_DOUBLE_EQ(view->stageBounds().y, 480);
}

// A view on the screen layer that listens for keys hears them first; when it stops one, the
// stage's listeners do not hear it. Hidden views and views without a key listener are passed.
TEST(StageEvents, TheTopmostScreenViewHasTheKeysFirst) {
  Stage stage;
  std::vector<std::string> got;
  stage.addEventListener(EventType::KEY_DOWN, "app", [&](Event&) { got.push_back("app"); });
  auto view = [&](const char* name, bool stops) {
    auto v = std::make_shared<Container>();
    v->addEventListener(EventType::KEY_DOWN, "k", [&got, name, stops](Event& e) {
      got.push_back(name);
      if (stops && e.key == Key::Back) e.stopPropagation(), e.preventDefault();
    });
    stage.screen().addChild(v);
    return v;
  };
  auto under = view("under", true);
  auto top = view("top", true);
  stage.screen().addChild(std::make_shared<Container>());  // listens for nothing
  EXPECT_TRUE(stage.keyDown(Key::Back));
  EXPECT_FALSE(stage.keyDown(Key::Menu));
  top->setVisible(false);
  stage.keyDown(Key::Back);
  stage.screen().removeChild(under.get());
  EXPECT_FALSE(stage.keyDown(Key::Back));
  EXPECT_EQ(got, (std::vector<std::string>{"top", "top", "app", "under", "app"}));
}

TEST(StageEvents, KeysActivationAndEnterFrameReachListeners) {
  Stage stage;
  std::vector<std::string> got;
  stage.addEventListener(EventType::KEY_DOWN, "k", [&](Event& e) {
    got.push_back(e.key == Key::Back ? "back" : "menu");
    if (e.key == Key::Back) e.preventDefault();
  });
  stage.addEventListener(EventType::ACTIVATE, "a", [&](Event&) { got.push_back("activate"); });
  stage.addEventListener(EventType::DEACTIVATE, "d", [&](Event&) { got.push_back("deactivate"); });
  auto pic = std::make_shared<Picture>();
  pic->addEventListener(EventType::ENTER_FRAME, "f", [&](Event&) { got.push_back("frame"); });
  stage.addChild(pic);
  EXPECT_TRUE(stage.keyDown(Key::Back));
  EXPECT_FALSE(stage.keyDown(Key::Menu));
  stage.deactivate();
  EXPECT_FALSE(stage.active());
  stage.activate();
  stage.tick();
  stage.removeChild(pic.get());
  stage.tick();  // off the stage: no more enter-frame
  EXPECT_EQ(got, (std::vector<std::string>{"back", "menu", "deactivate", "activate", "frame"}));
}

TEST(StageEvents, AddedAndRemovedFromStageReachTheWholeSubtree) {
  Stage stage;
  auto outer = std::make_shared<Container>();
  auto inner = std::make_shared<Picture>();
  outer->addChild(inner);
  std::vector<std::string> got;
  inner->addEventListener(EventType::ADDED_TO_STAGE, "a", [&](Event&) { got.push_back("added"); });
  inner->addEventListener(EventType::REMOVED_FROM_STAGE, "r", [&](Event&) { got.push_back("removed"); });
  stage.addChild(outer);
  stage.removeChild(outer.get());
  EXPECT_EQ(got, (std::vector<std::string>{"added", "removed"}));
  EXPECT_FALSE(inner->onStage());
}

TEST(Timers, EqualDueTimesFireInSchedulingOrder) {
  VirtualClock clock;
  TimerQueue q(clock);
  std::vector<int> order;
  q.once(5000, [&] { order.push_back(1); });
  q.once(3000, [&] { order.push_back(0); });
  q.once(5000, [&] { order.push_back(2); });
  q.once(5000, [&] { order.push_back(3); });
  clock.set(4999);
  q.runDue();
  EXPECT_EQ(order, (std::vector<int>{0}));
  clock.set(5000);
  q.runDue();
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(q.size(), 0u);
}

TEST(Timers, RepeatingTimerFiresUntilCancelledAndMayCancelItself) {
  VirtualClock clock;
  TimerQueue q(clock);
  int ticks = 0;
  TimerQueue::Id id = 0;
  id = q.every(100, [&] {
    if (++ticks == 3) q.cancel(id);
  });
  for (int t = 100; t <= 1000; t += 100) {
    clock.set(t);
    q.runDue();
  }
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(q.active(id));
}

TEST(Timers, CancelledTimerNeverFiresAndZeroDelayFiresOnNextRun) {
  VirtualClock clock;
  TimerQueue q(clock);
  bool fired = false, zero = false;
  auto id = q.once(10, [&] { fired = true; });
  q.once(0, [&] { zero = true; });
  q.cancel(id);
  q.runDue();
  EXPECT_TRUE(zero);
  clock.set(100);
  q.runDue();
  EXPECT_FALSE(fired);
}

TEST(PlayerLoop, AdvanceRunsTimersAndFramesInTimeOrder) {
  VirtualClock clock;
  Stage stage;
  Player player(stage, clock);
  std::vector<std::string> got;
  auto pic = std::make_shared<Picture>();
  pic->addEventListener(EventType::ENTER_FRAME, "f", [&](Event&) { got.push_back("f@" + std::to_string(clock.nowMs())); });
  stage.addChild(pic);
  player.timers().once(50, [&] { got.push_back("t@" + std::to_string(clock.nowMs())); });
  player.advance(clock, 100);
  // Frames at 24 fps: 41 ms and 83 ms.
  EXPECT_EQ(got, (std::vector<std::string>{"f@41", "t@50", "f@83"}));
  EXPECT_EQ(clock.nowMs(), 100);
}

// One step of the player at a frame's time, in the order docs/runtime.md gives: pollers, due
// timers, then the tick: every playing clip advances (its new frame's script runs), then the
// enter-frame listeners of the objects on the stage when the tick began and still on it.
TEST(PlayerLoop, OneTickRunsInItsStatedOrder) {
  VirtualClock clock;
  Doc d;
  Player player(d.stage, clock);
  std::vector<std::string>& got = d.trace;
  d.doc->gotoAndPlay(1);
  got.clear();
  auto early = std::make_shared<Picture>(), late = std::make_shared<Picture>();
  d.stage.addChild(early);
  d.stage.addChild(late);
  auto added = std::make_shared<Picture>();
  added->addEventListener(EventType::ENTER_FRAME, "f", [&](Event&) { got.push_back("added enter-frame"); });
  early->addEventListener(EventType::ENTER_FRAME, "f", [&](Event&) {
    got.push_back("enter-frame");
    d.stage.removeChild(late.get());  // removed in this tick: it hears nothing more
    d.stage.addChild(added);          // added in this tick: it hears the next one
  });
  late->addEventListener(EventType::ENTER_FRAME, "f", [&](Event&) { got.push_back("late enter-frame"); });
  player.addPoller([&] { got.push_back("poll"); });
  player.timers().once(41, [&] { got.push_back("timer"); });
  player.advance(clock, 41);  // the first frame is due at 41 ms
  EXPECT_EQ(got, (std::vector<std::string>{"poll", "poll", "timer", "frame2:1", "enter-frame", "poll"}));
  got.clear();
  player.advance(clock, 42);
  EXPECT_EQ(got, (std::vector<std::string>{"poll", "poll", "frame3:1", "enter-frame", "added enter-frame", "poll"}));
}

// On the real clock an idle stage asks for no frames: the loop may sleep until a timer.
TEST(PlayerLoop, StepWaitsForFramesOnlyWhileSomethingNeedsThem) {
  VirtualClock clock;
  Stage stage;
  Player player(stage, clock);
  auto pic = std::make_shared<Picture>();
  stage.addChild(pic);
  EXPECT_EQ(player.step(), -1);
  auto id = player.timers().once(500, [] {});
  EXPECT_EQ(player.step(), 500);
  player.timers().cancel(id);

  int frames = 0;
  clock.set(1000);
  EXPECT_EQ(player.step(), -1);
  pic->addEventListener(EventType::ENTER_FRAME, "f", [&](Event&) { ++frames; });
  // The first tick comes at the next frame time, not at once for the idle time.
  EXPECT_EQ(player.step(), 1041);
  EXPECT_EQ(frames, 0);
  clock.set(1041);
  EXPECT_EQ(player.step(), 1083);
  EXPECT_EQ(frames, 1);
  pic->removeEventListener(EventType::ENTER_FRAME, "f");
  EXPECT_EQ(player.step(), -1);

  // A clip that plays needs frames; a stopped one does not.
  auto def = std::make_shared<TimelineDef>();
  def->frameCount = 3;
  auto clip = std::make_shared<Clip>(def, nullptr);
  stage.addChild(clip);
  clip->start();
  clip->play();
  EXPECT_EQ(player.step(), 1083);
  clip->stop();
  EXPECT_EQ(player.step(), -1);
}

// A settler follows display changes at the end of a step and after each tick, yet asks for
// no frames: a still screen keeps sleeping.
TEST(PlayerLoop, SettlersRunAfterTheTickOnlyWhenTheDisplayChangedAndAskForNoFrames) {
  VirtualClock clock;
  Stage stage;
  Player player(stage, clock);
  auto pic = std::make_shared<Picture>();
  stage.addChild(pic);
  std::vector<std::string> got;
  pic->addEventListener(EventType::ENTER_FRAME, "f", [&](Event&) {
    got.push_back("enter-frame");
    pic->setX(pic->x() + 1);
  });
  const auto id = player.addSettler([&] { got.push_back("settle at x " + std::to_string(int(pic->x()))); });
  player.advance(clock, 41);
  EXPECT_EQ(got, (std::vector<std::string>{"enter-frame", "settle at x 1"}));

  pic->removeEventListener(EventType::ENTER_FRAME, "f");
  got.clear();
  clock.set(1000);
  EXPECT_EQ(player.step(), -1);  // nothing changed: the settler stays quiet and wants no frame
  EXPECT_TRUE(got.empty());
  pic->setVisible(false);  // a change made between steps (a tap's handler)
  EXPECT_EQ(player.step(), -1);
  EXPECT_EQ(got, (std::vector<std::string>{"settle at x 1"}));

  player.removeSettler(id);
  pic->setVisible(true);
  player.step();
  EXPECT_EQ(got.size(), 1u);
}

TEST(Dialogs, ModalListAnswersWithTheIndexAndSwallowsOtherTaps) {
  Stage stage;
  auto under = std::make_shared<SimpleButton>();
  under->setSize(960, 640);
  int underClicks = 0;
  under->addEventListener(EventType::CLICK, "u", [&](Event&) { ++underClicks; });
  stage.addChild(under);
  DialogLayer dialogs(stage);
  int answer = -1;
  dialogs.list("Quit Game", "", {"More", "Quit", "Stay"}, [&](int i) { answer = i; });
  EXPECT_TRUE(dialogs.isOpen());
  EXPECT_EQ(dialogs.buttons(), (std::vector<std::string>{"More", "Quit", "Stay"}));
  stage.pointerDown({5, 5});
  stage.pointerUp({5, 5});
  EXPECT_EQ(underClicks, 0);
  auto* third = stage.overlay().findByName("dialog_button3");
  ASSERT_NE(third, nullptr);
  Rect r = third->stageBounds();
  stage.pointerDown({r.x + r.w / 2, r.y + r.h / 2});
  stage.pointerUp({r.x + r.w / 2, r.y + r.h / 2});
  EXPECT_EQ(answer, 2);
  EXPECT_FALSE(dialogs.isOpen());
  // Something added to the stage later still stays below a new dialog, which stays below
  // the screen layer.
  dialogs.alert("t", "m", "Yes", nullptr, "No", nullptr);
  stage.addChild(std::make_shared<Picture>());
  const auto& kids = stage.children();
  ASSERT_GE(kids.size(), 2u);
  EXPECT_EQ(kids[kids.size() - 2].get(), &stage.overlay());
  EXPECT_EQ(kids.back().get(), &stage.screen());
}

}  // namespace
