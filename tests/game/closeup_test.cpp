// The close-up view: its close button on every frame, the frames rooms add, and the rule that
// a puzzle clip inside it starts again only when the view arrives from another frame.
#include <gtest/gtest.h>

#include "game_world.h"

namespace {

using gametest::GameWorld;

TEST(Closeup, CloseButtonClosesFromEveryFrameAndKeepsTheSelection) {
  GameWorld w;
  game::GameDocument& doc = w.started();
  doc.golevel(13);
  doc.showIcon("s01_knife", true);
  w.tap("s01_knife");
  for (int frame = 2; frame <= game::GameDocument::kCloseupFrames; ++frame) {
    doc.showCloseup(frame);
    w.tap("close1_btn");
    ASSERT_FALSE(doc.examine().visible()) << "close-up frame " << frame;
    ASSERT_EQ(doc.examine().currentFrame(), 1) << "close-up frame " << frame;
  }
  EXPECT_TRUE(doc.flag("knife_foc_01"));
}

TEST(Closeup, ThePanelTakesTapsMeantForTheRoomBehindIt) {
  GameWorld w;
  game::GameDocument& doc = w.started();
  doc.golevel(2);
  doc.showCloseup(78);
  // Near its corners and in its middle, wherever the hud puts it.
  rt::DisplayObject* panel = doc.examine().getChildByName("closeup_panel");
  ASSERT_NE(panel, nullptr);
  const rt::Point a = panel->localToStage({20, 20}), b = panel->localToStage({panel->width() - 20, panel->height() - 20});
  for (rt::Point p : {a, rt::Point{(a.x + b.x) / 2, (a.y + b.y) / 2}, b}) {
    bool inView = false;
    for (rt::DisplayObject* o = w.stage.hitTest(p); o; o = o->parent()) inView = inView || o == &doc.examine();
    EXPECT_TRUE(inView) << p.x << ", " << p.y;
  }
}

// A room's close-up frame with an in-view button and a puzzle clip, as a room brings them.
nlohmann::json roomCloseup() {
  return nlohmann::json::parse(R"({
    "symbols": {
      "test_puzzle": {"frames": 3, "placements": [
        {"kind": "button", "name": "test_puzzle_step", "x": 300, "y": 200, "w": 80, "h": 80}]},
      "examine_mc_184+shelltest": {"frames": 80, "placements": [
        {"kind": "button", "name": "test_use", "frame": 78, "x": 260, "y": 300, "w": 100, "h": 100},
        {"kind": "clip", "name": "test_puzzle_mc", "frame": 79, "symbol": "test_puzzle"}]}
    }
  })");
}

TEST(Closeup, RoomsAddFramesAndPuzzleClipsRestartOnlyWhenArrivingFromAnotherFrame) {
  GameWorld w;
  lib::Services s;
  s.stage = &w.stage;
  s.player = &w.player;
  s.storage = &w.memory;
  s.audio = &w.audio;
  lib::installServices(s);
  game::Content content = gametest::loadContent();
  rt::loadContent(roomCloseup(), "test room", *content.library, *content.timeline);
  w.document = game::makeGameDocument(std::move(content));
  w.doc = game::gameDocumentOf(*w.document);
  game::GameDocument& doc = *w.doc;
  int uses = 0;
  doc.setCloseupFrame(78, {{"test_use", "test_use_fnc", [&] { ++uses; }}});
  w.wait(5000);
  doc.golevel(2);

  doc.showCloseup(78);
  w.tap("test_use");
  doc.hideCloseup();
  doc.showCloseup(78);  // wired again on its entry: still one run per tap
  w.tap("test_use");
  EXPECT_EQ(uses, 2);
  // The close button stays above the room's pictures.
  EXPECT_EQ(w.hitAt("close1_btn"), doc.find("close1_btn"));

  doc.showCloseup(79);
  auto* puzzle = doc.find<rt::Clip>("test_puzzle_mc");
  ASSERT_NE(puzzle, nullptr);
  puzzle->gotoAndStop(3);
  doc.hideCloseup();
  doc.showCloseup(79);
  EXPECT_EQ(doc.find<rt::Clip>("test_puzzle_mc"), puzzle);
  EXPECT_EQ(puzzle->currentFrame(), 3) << "hidden and shown at the same frame keeps the clip";
  doc.showCloseup(78);
  doc.showCloseup(79);
  ASSERT_NE(doc.find<rt::Clip>("test_puzzle_mc"), nullptr);
  EXPECT_EQ(doc.find<rt::Clip>("test_puzzle_mc")->currentFrame(), 1) << "arriving from frame 78 starts it afresh";
}

TEST(Closeup, TheLevelResetClosesTheView) {
  GameWorld w;
  game::GameDocument& doc = w.started();
  doc.golevel(2);
  doc.showCloseup(79);
  doc.golevel(3);
  EXPECT_FALSE(doc.examine().visible());
  EXPECT_EQ(doc.examine().currentFrame(), 1);
}

}  // namespace
