// The scene mechanics of the room kit, on small rooms of the fake game: the key lock,
// give-back, navigation by flags, pick-ups, uses, in-view handlers, and how hotspots find
// their handlers.
#include <gtest/gtest.h>

#include <span>

#include "game/rooms/fake_host.h"
#include "game/rooms/kit.h"

namespace {

using namespace game::rooms;
using kit_test::FakeHost;
using rt::Kind;
using Sounds = std::vector<std::string>;

// Room 99 on frames 1..6, entry frame 1. Tests place their hotspots, write their tables and
// call start().
class KitRoom : public ::testing::Test {
protected:
  KitRoom() : host({1, 6, 1, {2, 3, 4, 5, 6}}), room(std::make_shared<Room>(host, 99)) {}

  // A hotspot on frames [from, to], the n-th of a grid.
  rt::Placement& hot(const std::string& name, int from, int to, int n) {
    return host.place(Kind::Button, name, from, to, 20 + (n % 10) * 90, 100 + (n / 10) * 90);
  }
  // install() comes before the host starts so that frame 1 already runs with its handlers, icons
  // and overlays in place; the tables must therefore be complete when a test calls this. Reading
  // the log at the end drops what the entry played.
  void start() {
    room->install();
    host.start();
    host.sounds();
  }
  void show(const std::string& icon) { host.showIcon(icon, true); }
  bool shown(const std::string& icon) { return host.iconShown(icon); }
  rt::DisplayObject* placed(const std::string& name) { return host.document().getChildByName(name); }

  FakeHost host;
  std::shared_ptr<Room> room;
};

TEST_F(KitRoom, KeyLockKeepsTheSelectionWithoutTheKeyAndOpensWithoutItAfterwards) {
  hot("s99_door", 1, 1, 0);
  hot("s99_back1", 2, 2, 0);
  host.icon("s99_key2", 1);
  host.icon("s99_coin", 2);
  host.flags({"key2_test_99"});
  room->views({{.frame = 1, .hotspots = {"s99_door"}}, {.frame = 2, .hotspots = {"s99_back1"}}});
  // The key has to be selected, not merely held. Its first use sets key2_test_99, hides the icon
  // and clears the selection; from then on that flag opens the door by the same routes, whatever
  // is selected.
  room->keys({{.handler = "f99_door", .key = "key2", .sound = "sndOpendoor", .open = {{{}, 2}}}});
  room->backs({{.handler = "f99_back1", .to = {{{}, 1}}}});
  start();
  show("s99_key2");
  show("s99_coin");

  host.tap("s99_door");
  EXPECT_EQ(host.sounds(), Sounds{"sndClosed"});
  host.tap("s99_coin");
  host.tap("s99_door");
  EXPECT_EQ(host.sounds(), Sounds{"sndClosed"});
  EXPECT_EQ(host.frame(), 1);
  EXPECT_TRUE(host.flag("coin_foc_99")) << "the wrong item stays selected";
  EXPECT_EQ(host.slotAlpha("s99_coin"), 0.5);
  EXPECT_EQ(host.focresets, 0);

  host.tap("s99_key2");
  host.tap("s99_door");
  EXPECT_EQ(host.sounds(), Sounds{"sndOpendoor"});
  EXPECT_EQ(host.frame(), 2);
  EXPECT_TRUE(host.flag("key2_test_99"));
  EXPECT_FALSE(shown("s99_key2")) << "the key is used up";
  EXPECT_FALSE(host.flag("key2_foc_99"));
  EXPECT_EQ(host.focresets, 1);

  // One round with nothing selected, one with the coin: the door was unlocked before, so neither
  // round needs an item or may reset the selection.
  for (const char* selected : {"", "s99_coin"}) {
    host.tap("s99_back1");
    if (*selected) host.tap(selected);
    host.tap("s99_door");
    EXPECT_EQ(host.sounds(), Sounds{"sndOpendoor"}) << "opens without the key";
    EXPECT_EQ(host.frame(), 2);
  }
  EXPECT_TRUE(host.flag("coin_foc_99")) << "opening without the key leaves the selection alone";
}

TEST_F(KitRoom, KeyLockVariants) {
  // A chest with content, a box whose first opening stays on its view, a TV silent without its remote.
  hot("s99_chest", 1, 1, 0);
  hot("s99_box", 1, 1, 1);
  hot("s99_tv", 1, 1, 2);
  host.place(Kind::Picture, "s99_msk3", 1, 1, 500, 400);
  hot("s99_back1", 2, 6, 9);
  for (const char* key : {"s99_key1", "s99_syringe", "s99_remote"}) host.icon(key, 1);
  host.flags({"key1_test_99", "syringe_test_99", "remote_test_99", "gem_pos_99", "itv_99"});
  // The unconditioned hideIf takes s99_msk3 away on entry to view 1, so when it is visible after
  // the syringe's use, that first use has shown it.
  room->views({{.frame = 1, .hotspots = {"s99_chest", "s99_box", "s99_tv"}, .overlays = {hideIf("s99_msk3")}},
               {.frame = 2, .hotspots = {"s99_back1"}},
               {.frame = 3, .hotspots = {"s99_back1"}},
               {.frame = 4, .hotspots = {"s99_back1"}},
               {.frame = 5, .hotspots = {"s99_back1"}},
               {.frame = 6, .hotspots = {"s99_back1"}}});
  // Routes are tried from the top and the one without a condition comes last as the fallback: with
  // gem_pos_99 set the chest shows 3, else 2. firstSounds replace sound when the key is used,
  // firstOverlays apply with it, and firstStays holds the route back until the next tap.
  // closedSound = false silences the refusal.
  room->keys({{.handler = "f99_chest", .key = "key1", .sound = "sndOpenbox", .open = {{{"gem_pos_99"}, 3}, {{}, 2}}},
              {.handler = "f99_box",
               .key = "syringe",
               .sound = "sndOpenbox",
               .open = {{{}, 4}},
               .firstSounds = {"sndSpill"},
               .firstOverlays = {showIf("s99_msk3")},
               .firstStays = true},
              {.handler = "f99_tv",
               .key = "remote",
               .sound = "sndLap1",
               .open = {{{"itv_99"}, 6}, {{}, 5}},
               .firstSounds = {"sndClick", "sndLap1"},
               .closedSound = false}});
  room->backs({{.handler = "f99_back1", .to = {{{}, 1}}}});
  start();

  host.tap("s99_tv");
  EXPECT_EQ(host.sounds(), Sounds{}) << "the TV says nothing without its remote";

  show("s99_key1");
  host.tap("s99_key1");
  host.tap("s99_chest");
  EXPECT_EQ(host.frame(), 2) << "with its content";
  host.setFlag("gem_pos_99", true);
  host.tap("s99_back1");
  host.tap("s99_chest");
  EXPECT_EQ(host.frame(), 3) << "empty once the content was taken";
  EXPECT_EQ(host.sounds(), (Sounds{"sndOpenbox", "sndOpenbox"}));
  host.tap("s99_back1");

  show("s99_syringe");
  host.tap("s99_syringe");
  host.tap("s99_box");
  EXPECT_EQ(host.sounds(), Sounds{"sndSpill"});
  EXPECT_EQ(host.frame(), 1) << "the first use stays on its view";
  EXPECT_TRUE(placed("s99_msk3")->visible());
  host.tap("s99_box");
  EXPECT_EQ(host.sounds(), Sounds{"sndOpenbox"});
  EXPECT_EQ(host.frame(), 4);
  host.tap("s99_back1");

  // The remote's row has first sounds but no firstStays, so both sounds play and the first use
  // goes straight on; itv_99 is false, which leads to 5 and not 6.
  show("s99_remote");
  host.tap("s99_remote");
  host.tap("s99_tv");
  EXPECT_EQ(host.sounds(), (Sounds{"sndClick", "sndLap1"}));
  EXPECT_EQ(host.frame(), 5);
}

TEST_F(KitRoom, GiveBackByTheBackHandlerAndByTheEntryFrame) {
  hot("s99_table", 1, 1, 0);
  hot("s99_usetool", 2, 2, 1);
  hot("s99_back2", 3, 3, 0);
  hot("s99_back3", 3, 3, 1);
  host.icon("s99_tool", 3);
  host.icon("s99_toast", 4);
  host.flags({"tool_pos_99", "ifixed_99", "toast_pos_99"});
  // An icon row is judged on entry to its view: the tool shows while tool_pos_99 is set and
  // ifixed_99 is not ("!" negates). This covers ways back to frame 1 that pass no back handler.
  room->views({{.frame = 1, .hotspots = {"s99_table"}, .icons = {{"tool", {"tool_pos_99", "!ifixed_99"}}}},
               {.frame = 2, .hotspots = {"s99_usetool"}},
               {.frame = 3, .hotspots = {"s99_back2", "s99_back3"}}});
  room->navs({{.handler = "f99_table", .to = {{{}, 2}}}});
  // used = false makes this a loan: the icon is hidden and the room moves on, but the tool is not
  // marked as used, so it can be given back and applied again. No tool_test_99 is declared for it.
  room->uses({{.handler = "f99_usetool", .item = "tool", .sound = "sndClick", .frame = 3, .used = false}});
  // gives shows an item's icon on leaving. For the tool that is enough, as tool_pos_99 is still
  // set; the toast is new, so its row also sets toast_pos_99 and plays a sound.
  room->backs({{.handler = "f99_back2", .to = {{{}, 1}}, .gives = "tool"},
               {.handler = "f99_back3", .to = {{{}, 1}}, .gives = "toast", .sound = "sndGetitem", .flag = true}});
  start();
  host.setFlag("tool_pos_99", true);
  show("s99_tool");

  // Expects frame 1 with the tool's icon showing and ends on frame 3 with it hidden, so a further
  // call works only if the tool came back after the one before. A failed ASSERT returns from the
  // lambda only.
  auto useTool = [&] {
    host.tap("s99_tool");
    host.tap("s99_table");
    host.tap("s99_usetool");
    ASSERT_EQ(host.frame(), 3);
    ASSERT_FALSE(shown("s99_tool")) << "hidden while in use";
  };
  useTool();
  host.showCloseup(4);
  host.tap("s99_back2");
  EXPECT_TRUE(shown("s99_tool")) << "the back handler gives it back";
  EXPECT_EQ(host.closeupShown(), 1) << "and closes the close-up view";
  EXPECT_EQ(host.frame(), 1);

  useTool();
  // The jump runs no back handler, so it is frame 1's icon row that brings the tool back.
  host.document().gotoAndStop(1);  // left by the menu, back by resume
  EXPECT_TRUE(shown("s99_tool")) << "the entry frame gives it back";

  useTool();
  // Now the row's second condition fails, and the same jump leaves the tool hidden; without that
  // condition a consumed item would reappear.
  host.setFlag("ifixed_99", true);  // the step that finally consumes it
  host.document().gotoAndStop(1);
  EXPECT_FALSE(shown("s99_tool"));

  host.document().gotoAndStop(3);
  host.sounds();
  host.tap("s99_back3");
  EXPECT_EQ(host.sounds(), Sounds{"sndGetitem"});
  EXPECT_TRUE(host.flag("toast_pos_99")) << "a new item handed out on the way back";
  EXPECT_TRUE(shown("s99_toast"));
}

TEST_F(KitRoom, NavigationTestsFlagsInOrder) {
  hot("s99_laser", 1, 1, 0);
  hot("s99_safe", 1, 1, 1);
  host.flags({"key2_pos_99", "cutter_test_99", "key1_test_99", "isafe_99", "gem_pos_99"});
  room->views({{.frame = 1, .hotspots = {"s99_laser", "s99_safe"}}});
  // The first route whose flags are all set wins, so the order is a priority: key1 and cutter
  // together give 5, cutter and key2 give 6. A third value in a route is its own sound, played in
  // place of the row's.
  room->navs({{.handler = "f99_laser",
               .sound = "sndMove1",
               .to = {{{"key2_pos_99"}, 6}, {{"cutter_test_99"}, 5, "sndBlade"}, {{"key1_test_99"}, 4}, {{}, 3}}}});
  // A container asks two questions in turn: while isafe_99 is not set the tap leads silently to
  // the lock view 2, and after that gem_pos_99 decides between full (4) and empty (5).
  room->containers(
      {{.handler = "f99_safe", .state = "isafe_99", .sound = "sndOpenfridge", .full = 4, .empty = 5, .content = "gem", .lock = 2}});
  start();

  struct Case {
    std::vector<const char*> set;
    int frame;
    Sounds sounds;
  };
  const Case laser[] = {{{}, 3, {"sndMove1"}},
                        {{"key1_test_99"}, 4, {"sndMove1"}},
                        {{"key1_test_99", "cutter_test_99"}, 5, {"sndBlade"}},
                        {{"cutter_test_99", "key2_pos_99"}, 6, {"sndMove1"}}};
  const Case safe[] = {{{}, 2, {}}, {{"isafe_99"}, 4, {"sndOpenfridge"}}, {{"isafe_99", "gem_pos_99"}, 5, {"sndOpenfridge"}}};
  for (auto [hotspot, cases] : {std::pair{"s99_laser", std::span<const Case>(laser)}, std::pair{"s99_safe", std::span<const Case>(safe)}})
    for (const Case& c : cases) {
      // The cases share one host: flags left from the case before could open a different route, so
      // they are cleared, and the room returns to frame 1 where both hotspots are.
      for (const char* f : {"key2_pos_99", "cutter_test_99", "key1_test_99", "isafe_99", "gem_pos_99"}) host.setFlag(f, false);
      for (const char* f : c.set) host.setFlag(f, true);
      host.document().gotoAndStop(1);
      host.sounds();
      host.tap(hotspot);
      EXPECT_EQ(host.frame(), c.frame) << hotspot << " with " << c.set.size() << " flags";
      EXPECT_EQ(host.sounds(), c.sounds) << hotspot;
    }
}

TEST_F(KitRoom, PickUps) {
  hot("s99_getkey", 1, 1, 0);
  hot("s99_getcoin", 1, 1, 1);
  host.place(Kind::Picture, "s99_msk1", 1, 1, 600, 400);
  hot("s99_gettube2", 1, 1, 2);
  hot("s99_getwire", 1, 1, 3);
  host.icon("s99_key", 1);
  host.icon("s99_coin", 2);
  host.icon("s99_tube2", 3);
  host.icon("s99_cutter", 4);
  // Wire and cutter share slot 4, which works because taking the wire uses up the cutter: one icon
  // is hidden as the other appears.
  host.icon("s99_wire", 4);
  host.flags({"key_pos_99", "coin_pos_99", "wire_pos_99"});
  room->views({{.frame = 1, .hotspots = {"s99_getkey", "s99_getcoin", "s99_gettube2", "s99_getwire"}}});
  // A pick-up shows the icon, sets the possession flag unless flag = false, and moves to its frame
  // if it has one. The coin has none, so its hotspot stays within reach on frame 1 and a second
  // pick-up has to be refused. The wire's tool must be selected, as a key must be for its lock.
  room->pickups({{.handler = "f99_getkey", .item = "key", .frame = 2},
                 {.handler = "f99_getcoin", .item = "coin", .overlays = {hideIf("s99_msk1")}},
                 {.handler = "f99_gettube2", .item = "tube2", .frame = 3, .flag = false},
                 {.handler = "f99_getwire", .item = "wire", .frame = 4, .tool = "cutter", .toolSound = "sndClick"}});
  start();

  host.tap("s99_getkey");
  EXPECT_EQ(host.sounds(), Sounds{"sndGetitem"});
  EXPECT_TRUE(host.flag("key_pos_99"));
  EXPECT_TRUE(shown("s99_key"));
  EXPECT_EQ(host.frame(), 2);

  host.document().gotoAndStop(1);
  host.tap("s99_getcoin");
  EXPECT_EQ(host.sounds(), Sounds{"sndGetitem"});
  EXPECT_EQ(host.frame(), 1) << "in place";
  EXPECT_FALSE(placed("s99_msk1")->visible()) << "the overlay that pictured it goes";
  host.tap("s99_getcoin");
  EXPECT_EQ(host.sounds(), Sounds{}) << "a second tap does nothing";

  host.tap("s99_gettube2");
  EXPECT_TRUE(shown("s99_tube2"));
  EXPECT_EQ(host.frame(), 3) << "a take-back, without a possession flag";

  host.document().gotoAndStop(1);
  host.sounds();
  host.tap("s99_getwire");
  EXPECT_EQ(host.sounds(), Sounds{}) << "a tool pick-up does nothing without its tool";
  show("s99_cutter");
  host.tap("s99_cutter");
  host.tap("s99_getwire");
  EXPECT_EQ(host.sounds(), (Sounds{"sndClick", "sndGetitem"}));
  EXPECT_FALSE(shown("s99_cutter")) << "the tool is used up";
  EXPECT_FALSE(host.flag("cutter_foc_99"));
  EXPECT_TRUE(shown("s99_wire"));
  EXPECT_EQ(host.frame(), 4);
}

TEST_F(KitRoom, PiecesMakeTheWholeInAnyOrder) {
  for (int i = 1; i <= 3; ++i) hot("s99_getcard" + std::to_string(i), 1, 1, i);
  for (int i = 1; i <= 3; ++i) hot("s99_getpart" + std::to_string(i), 1, 1, 10 + i);
  for (int i = 1; i <= 3; ++i) host.icon("s99_card" + std::to_string(i), i);
  host.icon("s99_cards", 4);
  // The five stages of the part icon share slot 5, so no two of them may show at once.
  for (int i = 1; i <= 5; ++i) host.icon("s99_parts" + std::to_string(i), 5);
  host.flags({"card1_pos_99", "card2_pos_99", "card3_pos_99", "part1_pos_99", "part2_pos_99", "part3_pos_99"});
  std::vector<Pickup> rows;
  for (int i = 1; i <= 3; ++i) {
    const std::string n = std::to_string(i);
    // Cards have no partials, so each held card shows its own icon until the set is complete and
    // the whole replaces them.
    rows.push_back({.handler = "f99_getcard" + n, .item = "card" + n, .pieces = {"card1", "card2", "card3"}, .whole = "cards"});
    // Partials are tried in order, so pairs must stand before single parts: holding parts 2 and 3
    // also satisfies the row for part 3 alone, which would give parts2 instead of parts4. With the
    // set complete the whole, parts5, wins over the partials.
    rows.push_back({.handler = "f99_getpart" + n,
                    .item = "part" + n,
                    .pieces = {"part1", "part2", "part3"},
                    .whole = "parts5",
                    .partials = {{{"part1_pos_99", "part2_pos_99"}, "parts3"},
                                 {{"part3_pos_99", "part1_pos_99"}, "parts4"},
                                 {{"part3_pos_99", "part2_pos_99"}, "parts4"},
                                 {{"part3_pos_99"}, "parts2"},
                                 {{"part1_pos_99"}, "parts1"},
                                 {{"part2_pos_99"}, "parts1"}}});
  }
  std::vector<std::string> hotspots;
  // Handler f99_getcard1 belongs to hotspot s99_getcard1: swapping the first letter is how a
  // hotspot finds its handler by name.
  for (const auto& r : rows) hotspots.push_back("s" + r.handler.substr(1));
  room->views({{.frame = 1, .hotspots = hotspots}});
  room->pickups(rows);
  start();
  // Lists the showing icons without their "s99_" prefix, in the order of the argument and not of
  // the taps: card 2 is taken first, yet "card1 card2" is expected.
  auto visible = [&](const std::vector<std::string>& icons) {
    std::string out;
    for (const auto& i : icons)
      if (shown(i)) out += (out.empty() ? "" : " ") + i.substr(4);
    return out;
  };
  const std::vector<std::string> cards = {"s99_card1", "s99_card2", "s99_card3", "s99_cards"};
  const std::vector<std::string> parts = {"s99_parts1", "s99_parts2", "s99_parts3", "s99_parts4", "s99_parts5"};

  host.tap("s99_getcard2");
  host.tap("s99_getcard1");
  EXPECT_EQ(visible(cards), "card1 card2") << "each held piece shows";
  // Selects a piece that is about to vanish; if its flag stayed set, an item no longer in the
  // inventory would still count as selected.
  host.tap("s99_card1");
  ASSERT_TRUE(host.flag("card1_foc_99"));
  host.tap("s99_getcard3");
  EXPECT_EQ(visible(cards), "cards") << "the last piece shows only the whole";
  EXPECT_FALSE(host.flag("card1_foc_99")) << "a selected piece leaves deselected";
  EXPECT_EQ(host.slotAlpha("s99_card1"), 1.0);

  const std::pair<const char*, const char*> road[] = {
      {"s99_getpart3", "parts2"}, {"s99_getpart2", "parts4"}, {"s99_getpart1", "parts5"}};
  for (auto [hotspot, icon] : road) {
    host.tap(hotspot);
    EXPECT_EQ(visible(parts), icon) << "after " << hotspot;
  }
}

TEST_F(KitRoom, Uses) {
  hot("s99_usepliers", 1, 1, 0);
  hot("s99_usegrid", 1, 1, 1);
  hot("s99_panel", 1, 1, 2);
  hot("s99_usetube", 1, 1, 3);
  host.place(Kind::Picture, "s99_msk2", 1, 1, 600, 400).design.visible = false;
  int slot = 0;
  for (const char* i : {"s99_pliers", "s99_grid", "s99_magnet", "s99_bat", "s99_tube"}) host.icon(i, ++slot);
  host.flags({"pliers_test_99", "grid_test_99", "magnet_test_99", "bat_test_99", "tube_test_99", "ipower_99"});
  room->views({{.frame = 1, .hotspots = {"s99_usepliers", "s99_usegrid", "s99_panel", "s99_usetube"}}});
  // Rows may share a handler: on f99_panel the selected item picks the row. The grid's row has a
  // fallback for a tap without it. also lists flags that must hold besides the selection. The
  // tube's row has no frame, so the room stays where it is and shows the overlay.
  room->uses({{.handler = "f99_usepliers", .item = "pliers", .sound = "sndBlade", .frame = 2},
              {.handler = "f99_usegrid", .item = "grid", .sound = "sndClick", .frame = 3, .elseSound = "sndLap1", .elseFrame = 4},
              {.handler = "f99_panel", .item = "magnet", .sound = "sndLock", .frame = 5},
              {.handler = "f99_panel", .item = "bat", .sound = "sndClick", .frame = 6},
              {.handler = "f99_usetube", .item = "tube", .sound = "sndSpill", .overlays = {showIf("s99_msk2")}, .also = {"ipower_99"}}});
  start();
  for (const char* i : {"s99_pliers", "s99_grid", "s99_magnet", "s99_bat", "s99_tube"}) show(i);
  auto reset = [&] {
    host.document().gotoAndStop(1);
    host.sounds();
  };

  host.tap("s99_usepliers");
  host.tap("s99_grid");
  host.tap("s99_usepliers");
  EXPECT_EQ(host.sounds(), Sounds{}) << "nothing, or another item, selected: nothing at all";
  EXPECT_EQ(host.frame(), 1);
  // Goes over from the grid to the pliers. Their use then clears the selection, which is why the
  // grid's hotspot below finds nothing selected and takes its fallback.
  host.tap("s99_pliers");
  host.tap("s99_usepliers");
  EXPECT_EQ(host.sounds(), Sounds{"sndBlade"});
  EXPECT_TRUE(host.flag("pliers_test_99"));
  EXPECT_FALSE(shown("s99_pliers"));
  EXPECT_FALSE(host.flag("pliers_foc_99"));
  EXPECT_EQ(host.focresets, 1);
  EXPECT_EQ(host.frame(), 2);

  reset();
  host.tap("s99_usegrid");
  EXPECT_EQ(host.sounds(), Sounds{"sndLap1"}) << "the fallback without the grid";
  EXPECT_EQ(host.frame(), 4);
  reset();
  host.tap("s99_grid");
  host.tap("s99_usegrid");
  EXPECT_EQ(host.frame(), 3);

  for (auto [item, sound, frame] : {std::tuple{"s99_bat", "sndClick", 6}, std::tuple{"s99_magnet", "sndLock", 5}}) {
    reset();
    host.tap(item);
    host.tap("s99_panel");
    EXPECT_EQ(host.sounds(), Sounds{sound}) << item << " on the panel";
    EXPECT_EQ(host.frame(), frame);
  }

  // With ipower_99 unset the tap neither uses nor deselects the tube: once the flag is set, the
  // next tap works without selecting it again.
  reset();
  host.tap("s99_tube");
  host.tap("s99_usetube");
  EXPECT_EQ(host.sounds(), Sounds{}) << "the use needs its second flag";
  host.setFlag("ipower_99", true);
  host.tap("s99_usetube");
  EXPECT_EQ(host.sounds(), Sounds{"sndSpill"});
  EXPECT_EQ(host.frame(), 1) << "in place";
  EXPECT_TRUE(placed("s99_msk2")->visible());
}

TEST_F(KitRoom, InViewHandlers) {
  host.placeInCloseup(Kind::Button, "close1_btn", 2, 700, 100);
  host.placeInCloseup(Kind::Button, "s99_usestick2", 2);
  host.placeInCloseup(Kind::Button, "s99_getkey", 3);
  host.placeInCloseup(Kind::Button, "s99_opengift", 4);
  for (const char* i : {"s99_stick1", "s99_stick2", "s99_stick", "s99_box", "s99_key", "s99_gift"}) host.icon(i, 1);
  host.flags({"igift_99"});
  room->views({{.frame = 1}});
  room->closeups({{.frame = 2, .hotspots = {"s99_usestick2"}}, {.frame = 3, .hotspots = {"s99_getkey"}},
                  {.frame = 4, .hotspots = {"s99_opengift"}}});
  // Applying needs stick2 selected, while stick1 is merely named among the icons to hide. The
  // result's icon appears and the close-up moves to frame 5.
  room->applies({{.handler = "f99_usestick2", .item = "stick2", .sound = "sndClosebox", .hides = {"stick2", "stick1"},
                  .result = "stick", .frame = 5}});
  // Taking the key empties its container: the box's icon goes and the view closes, which the test
  // reads as close-up frame 1.
  room->takes({{.handler = "f99_getkey", .item = "key", .from = "box"}});
  // The first route that holds wins here too, but the numbers are close-up frames, and 1 stands
  // for the closed view.
  room->moves({{.handler = "f99_opengift", .sound = "sndPaper", .to = {{{"igift_99"}, 1}, {{}, 6}}}});
  start();
  for (const char* i : {"s99_stick1", "s99_stick2", "s99_box", "s99_gift"}) show(i);

  host.showCloseup(2);
  host.tap("s99_usestick2");
  EXPECT_EQ(host.sounds(), Sounds{}) << "nothing without the applied item selected";
  host.select("s99_stick2");
  host.showCloseup(2);
  host.tap("s99_usestick2");
  EXPECT_EQ(host.sounds(), Sounds{"sndClosebox"});
  EXPECT_FALSE(host.flag("stick2_foc_99"));
  EXPECT_EQ(host.focresets, 0) << "combining clears only its own selection";
  EXPECT_FALSE(shown("s99_stick1"));
  EXPECT_FALSE(shown("s99_stick2"));
  EXPECT_TRUE(shown("s99_stick"));
  EXPECT_EQ(host.slotAlpha("s99_stick2"), 1);
  EXPECT_EQ(host.closeupShown(), 5);

  host.select("s99_box");
  host.showCloseup(3);
  host.tap("s99_getkey");
  EXPECT_EQ(host.sounds(), Sounds{"sndGetitem"});
  EXPECT_TRUE(shown("s99_key"));
  EXPECT_FALSE(shown("s99_box"));
  EXPECT_FALSE(host.flag("box_foc_99")) << "the emptied container is not left selected";
  EXPECT_EQ(host.slotAlpha("s99_box"), 1);
  EXPECT_EQ(host.closeupShown(), 1) << "the view closes";

  host.showCloseup(4);
  host.tap("s99_opengift");
  EXPECT_EQ(host.sounds(), Sounds{"sndPaper"});
  EXPECT_EQ(host.closeupShown(), 6);
  host.setFlag("igift_99", true);
  host.showCloseup(4);
  host.tap("s99_opengift");
  EXPECT_EQ(host.closeupShown(), 1) << "close-up frame 1 closes the view";

  // No row above names close1_btn, yet it closes the view, so the tables can leave it out.
  host.showCloseup(2);
  host.tap("close1_btn");
  EXPECT_EQ(host.closeupShown(), 1);
}

TEST_F(KitRoom, HotspotsRunTheirHandlerOnceByNameOrAsShared) {
  hot("s99_vase", 1, 3, 0);  // one object on frames 1 to 3: wired on every visit
  hot("s99_vaseb", 2, 2, 1);
  hot("s99_closewardrobe1", 3, 3, 2);
  hot("s99_closewardrobe2", 3, 3, 3);
  hot("s99_next", 1, 3, 9);
  // By default a hotspot's own name gives its handler. share() names another one, so that
  // s99_vaseb runs the vase's handler and the two closewardrobe hotspots run one between them.
  room->share({{"s99_vaseb", "f99_vase"}, {"s99_closewardrobe1", "f99_closewardrobe"}, {"s99_closewardrobe2", "f99_closewardrobe"}});
  room->views({{.frame = 1, .hotspots = {"s99_vase", "s99_next"}},
               {.frame = 2, .hotspots = {"s99_vase", "s99_vaseb", "s99_next"}},
               {.frame = 3, .hotspots = {"s99_vase", "s99_closewardrobe1", "s99_closewardrobe2", "s99_next"}}});
  int vase = 0, wardrobe = 0;
  room->handler("f99_vase", [&](rt::DisplayObject*) { ++vase; });
  room->handler("f99_closewardrobe", [&](rt::DisplayObject* tapped) {
    ++wardrobe;
    EXPECT_TRUE(tapped && tapped->name().starts_with("s99_closewardrobe"));
  });
  // Goes 1, 2, 3, 1: ten taps from frame 1 are three rounds and one step, ending on 2. The vase
  // stays in place throughout, so a room that added a listener per visit would count several taps
  // for one.
  room->handler("f99_next", [&](rt::DisplayObject*) { room->go(host.frame() % 3 + 1); });
  EXPECT_EQ(room->handlerOf("s99_vase"), "f99_vase");
  EXPECT_EQ(room->handlerOf("s99_vaseb"), "f99_vase");
  start();

  for (int i = 0; i < 10; ++i) host.tap("s99_next");  // round the three views, ending on 2
  ASSERT_EQ(host.frame(), 2);
  host.tap("s99_vase");
  EXPECT_EQ(vase, 1) << "wired on every visit, run once per tap";
  host.tap("s99_vaseb");
  EXPECT_EQ(vase, 2);
  host.tap("s99_next");
  host.tap("s99_closewardrobe1");
  host.tap("s99_closewardrobe2");
  EXPECT_EQ(wardrobe, 2);
}

TEST_F(KitRoom, EntryFrameAndLevelEnd) {
  hot("s99_endlevel", 6, 6, 0);
  host.numbers({"is1_99"});
  std::vector<int> order;
  // A lock without enter or code just keeps its counters and clips; here it serves to show when
  // its reset runs. The counter is set to 2 before start(), and the view's own entry function must
  // already read 0.
  room->lock(SwitchLock{.view = 1, .steps = {"f99_swmr1"}, .counters = {"is1_99"}, .clips = {"s99_mirmc1"}, .k = 3});
  host.library().define("kit_empty");
  host.place(Kind::Clip, "s99_mirmc1", 1, 1).design.symbol = "kit_empty";
  room->views({{.frame = 1, .entry = [&](rt::Container&) { order.push_back(static_cast<int>(host.number("is1_99"))); }},
               {.frame = 6, .hotspots = {"s99_endlevel"}}});
  host.setNumber("is1_99", 2);
  start();
  EXPECT_EQ(host.entries, 1) << "the entry frame starts with the shell's part";
  EXPECT_EQ(order, std::vector<int>{0}) << "the lock's working state is set before the view's own entry";
  host.document().gotoAndStop(6);
  // No table above gives f99_endlevel a handler; the room supplies it and passes its own number to
  // the host.
  host.tap("s99_endlevel");
  EXPECT_EQ(host.levelEnds, std::vector<int>{99});
}

TEST_F(KitRoom, InstallFindsFaultsInTheTables) {
  struct Case {
    const char* what;
    std::function<void(Room&)> tables;
  };
  // Each row holds one fault against a room of frames 1 to 6 with close-up frames 2 and 3: 7 and
  // 40 lie past the views, 9 past the close-ups, and f05_ is another room's prefix.
  const Case cases[] = {
      {"a hotspot without its handler", [](Room& r) { r.views({{.frame = 1, .hotspots = {"s99_nowhere"}}}); }},
      {"a view outside the room", [](Room& r) { r.views({{.frame = 7}}); }},
      {"a handler that shows a frame outside the room", [](Room& r) { r.navs({{.handler = "f99_far", .to = {{{}, 40}}}}); }},
      {"a handler of another room", [](Room& r) { r.handler("f05_vase", {}); }},
      {"a handler made twice",
       [](Room& r) {
         r.handler("f99_vase", {});
         r.navs({{.handler = "f99_vase"}});
       }},
      {"a lock view without its view row",
       [](Room& r) { r.lock(SwitchLock{.view = 2, .steps = {"f99_b1"}, .counters = {"is1_99"}, .clips = {"c"}}); }},
      {"a hotspot given two handlers", [](Room& r) { r.share({{"s99_a", "f99_a"}, {"s99_a", "f99_b"}}); }},
      {"a close-up frame of another room", [](Room& r) { r.closeups({{.frame = 9}}); }},
      {"a move to a close-up frame of another room", [](Room& r) { r.moves({{.handler = "f99_m", .to = {{{}, 9}}}}); }},
  };
  // A fresh host and room per case, so that no case starts from what a failed install left. The
  // tables are filled inside the checked block because a fault may show in the table call or in
  // install().
  for (const Case& c : cases) {
    FakeHost fresh({1, 6, 1, {2, 3}});
    auto r = std::make_shared<Room>(fresh, 99);
    EXPECT_THROW(
        {
          c.tables(*r);
          r->install();
        },
        std::logic_error)
        << c.what;
  }
}

TEST_F(KitRoom, CheckFindsWhatTheDataLacks) {
  hot("s99_door", 1, 1, 0);
  host.icon("s99_key2", 1);
  host.flags({"key2_test_99"});
  // install() accepts these tables, for they agree with one another; what is lacking is on the
  // host's side: s99_back1 and s99_msk1 are not placed, ihole_99 is not declared, the ruler has no
  // icon. check() compares the two and returns its findings as text instead of throwing.
  room->views({{.frame = 1, .hotspots = {"s99_door"}}, {.frame = 2, .hotspots = {"s99_back1"}, .overlays = {hideIf("s99_msk1", {"ihole_99"})}}});
  room->keys({{.handler = "f99_door", .key = "key2", .sound = "sndOpendoor", .open = {{{}, 2}}}});
  room->backs({{.handler = "f99_back1", .to = {{{}, 1}}, .gives = "ruler"}});
  start();
  const std::vector<std::string> want = {"s99: hotspot s99_back1 is not placed on frame 2",
                                         "s99: overlay s99_msk1 is not placed on frame 2", "s99: no field ihole_99",
                                         "s99: no icon s99_ruler"};
  EXPECT_EQ(room->check(), want);
}

}  // namespace

// Fixture rooms on frames 1..6 (entry 1, close-up frames 2 and 3, the items opening 2): each
// breaks one path, and check() names it.
TEST(KitCheck, FollowsEveryPathFromTheEntryFrame) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, std::vector<std::string>>> placed;  // frame -> hotspots
    std::function<void(Room&)> tables;
    std::vector<std::string> want;
    std::vector<std::pair<int, std::string>> inCloseup{};  // close-up frame -> hotspot
  };
  // The way from the entry frame to view 2, shared by many of the cases. Another navs() call in
  // the same room adds rows to this one.
  const auto door = [](Room& r) { r.navs({{.handler = "f99_door", .to = {{{}, 2}}}}); };
  const Case cases[] = {
      {"every view reached",
       {{1, {"s99_door"}}, {2, {"s99_back1"}}},
       [&](Room& r) {
         r.views({{.frame = 1, .hotspots = {"s99_door"}}, {.frame = 2, .hotspots = {"s99_back1"}}});
         door(r);
         r.backs({{.handler = "f99_back1", .to = {{{}, 1}}}});
       },
       {}},
      {"a hotspot the data lacks",
       {{1, {"s99_door"}}},
       [&](Room& r) {
         r.views({{.frame = 1, .hotspots = {"s99_door"}}, {.frame = 2, .hotspots = {"s99_back1"}}});
         door(r);
         r.backs({{.handler = "f99_back1", .to = {{{}, 1}}}});
       },
       {"s99: hotspot s99_back1 is not placed on frame 2"}},
      {"a view no path reaches, and one reached only from it",
       {{1, {"s99_door"}}, {3, {"s99_shelf"}}},
       [&](Room& r) {
         // View 4 has a way in, but it starts on view 3, which nothing shows: a view counts as
         // reached when a chain of handlers leads to it from frame 1.
         r.views({{.frame = 1, .hotspots = {"s99_door"}}, {.frame = 2}, {.frame = 3, .hotspots = {"s99_shelf"}}, {.frame = 4}});
         door(r);
         r.navs({{.handler = "f99_shelf", .to = {{{}, 4}}}});
       },
       {"s99: view 3 cannot be reached from the entry frame 1", "s99: view 4 cannot be reached from the entry frame 1"}},
      {"a frame with a script that no handler shows, marked as such",
       {{1, {"s99_door"}}, {3, {"s99_back1"}}},
       [&](Room& r) {
         // View 3 is as cut off as in the case before; neverShown says that this is meant, so
         // nothing is reported.
         r.views({{.frame = 1, .hotspots = {"s99_door"}}, {.frame = 2}, {.frame = 3, .hotspots = {"s99_back1"}, .neverShown = true}});
         door(r);
         r.backs({{.handler = "f99_back1", .to = {{{}, 1}}}});
       },
       {}},
      {"a frame shown without its view row",
       {{1, {"s99_door"}}},
       [&](Room& r) {
         r.views({{.frame = 1, .hotspots = {"s99_door"}}});
         door(r);
       },
       {"s99: f99_door shows frame 2, which has no view row"}},
      {"a hotspot without its handler",
       {{1, {"s99_door", "s99_vase"}}, {2, {"s99_vase"}}},
       [&](Room& r) {
         r.views({{.frame = 1, .hotspots = {"s99_door", "s99_vase"}}, {.frame = 2, .hotspots = {"s99_vase"}}});
         door(r);
       },
       {"s99: hotspot s99_vase (f99_vase) has no handler"}},
      {"a handler by hand that names where it goes, and a lock's success view",
       {{1, {"s99_door", "s99_safe"}}, {4, {"s99_enter", "s99_numtxt"}}},
       [&](Room& r) {
         r.views({{.frame = 1, .hotspots = {"s99_door", "s99_safe"}}, {.frame = 2}, {.frame = 4, .hotspots = {"s99_enter"}},
                  {.frame = 5}});
         // check() does not run handlers, so empty functions will do; the third argument lists the
         // frames each may show. A lock needs no such list: its success frame, 5, counts as a way
         // from its view.
         r.handler("f99_door", {}, {2});
         r.handler("f99_safe", {}, {4});
         r.lock(KeypadLock{.view = 4, .display = "s99_numtxt", .keys = "f99_no", .reset = "f99_reset", .enter = "f99_enter",
                           .code = "1", .success = {.frame = 5}});
       },
       {}},
      {"a handler by hand that does not say where it goes",
       {{1, {"s99_door"}}},
       [&](Room& r) {
         r.views({{.frame = 1, .hotspots = {"s99_door"}}, {.frame = 2}});
         // The function does go to 2, but nothing in the tables says so, and check() cannot look
         // inside it.
         r.handler("f99_door", [&r](rt::DisplayObject*) { r.go(2); });
       },
       {"s99: view 2 cannot be reached from the entry frame 1"}},
      {"a close-up frame shown by an in-view handler written by hand",
       {{1, {"s99_door"}}, {2, {}}},
       [&](Room& r) {
         r.views({{.frame = 1, .hotspots = {"s99_door"}}, {.frame = 2}});
         door(r);
         r.closeups({{.frame = 2, .hotspots = {"s99_lid"}}, {.frame = 3}});
         // The fourth argument lists close-up frames. The items open 2, whose lid leads to 3, so
         // both are reached.
         r.handler("f99_lid", {}, {}, {3});
       },
       {},
       {{2, "s99_lid"}}},
      {"a close-up frame no item or in-view handler opens",
       {{1, {"s99_door"}}, {2, {}}},
       [&](Room& r) {
         r.views({{.frame = 1, .hotspots = {"s99_door"}}, {.frame = 2}});
         door(r);
         r.closeups({{.frame = 2}, {.frame = 3}});
       },
       {"s99: close-up frame 3 cannot be reached"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeHost host({1, 6, 1, {2, 3}, {2}});
    for (const auto& [frame, names] : c.placed)
      for (std::size_t i = 0; i < names.size(); ++i) host.place(Kind::Button, names[i], frame, frame, 20 + 90.0 * i, 100);
    for (const auto& [frame, name] : c.inCloseup) host.placeInCloseup(Kind::Button, name, frame);
    auto room = std::make_shared<Room>(host, 99);
    c.tables(*room);
    // check() runs without install(), which would throw for some of these tables, such as the one
    // with a hotspot that has no handler.
    EXPECT_EQ(room->check(), c.want);
  }
}

// A desk with a drawer and a closet behind a key: the ways into each view carry what held on the
// view they leave, what their route tested and what their handler set.
TEST(KitCheck, ListsWhatHoldsAndWhatDiffersOnTheWaysIntoEachView) {
  FakeHost host({1, 9, 1, {}, {}});
  auto r = std::make_shared<Room>(host, 99);
  // Frame 5 has no view row, so eight views are described and view 6 is the fifth of them.
  r->views({{.frame = 1, .hotspots = {"s99_desk"}},
            {.frame = 2, .hotspots = {"s99_back1", "s99_opendrwr", "s99_opencloset"}},
            {.frame = 3, .hotspots = {"s99_back1", "s99_getkey", "s99_opencloset"}},
            {.frame = 4, .hotspots = {"s99_back1", "s99_opencloset"}},
            {.frame = 6, .hotspots = {"s99_back1"}},
            {.frame = 7, .hotspots = {"s99_back1", "s99_peek", "s99_look"}},
            {.frame = 8, .hotspots = {"s99_back1"}, .overlays = {hideIf("s99_note", {"note_pos_99"})}},
            {.frame = 9, .hotspots = {"s99_back1"}}});
  // Peek and look show the same frame whatever note_pos_99 is: their two routes differ just in
  // what they tested, which gives two ways with opposite facts into 8 and into 9.
  r->navs({{.handler = "f99_desk", .to = {{{}, 2}}},
           {.handler = "f99_opendrwr", .to = {{{"key_pos_99"}, 4}, {{}, 3}}},
           {.handler = "f99_peek", .to = {{{"note_pos_99"}, 8}, {{}, 8}}},
           {.handler = "f99_look", .to = {{{"note_pos_99"}, 9}, {{}, 9}}}});
  r->pickups({{.handler = "f99_getkey", .item = "key", .frame = 4}});
  r->keys({{.handler = "f99_opencloset", .key = "key", .open = {{{}, 6}}}});
  r->backs({{.handler = "f99_back1", .to = {{{}, 1}}}});
  r->handler("f99_lamp", {}, {7});

  struct Want {
    int view;
    Cond holds;
    std::vector<std::string> differ;
  };
  // A fallback route tells something too: it is taken when the one above it failed, so view 3 is
  // entered with !key_pos_99. View 6 is entered from 3 with that fact and from 4 with its
  // opposite, so the flag lands in differ, while key_test_99 was tested or set on each way in and
  // lands in holds.
  const Want wants[] = {
      {2, {}, {}},
      {3, {"!key_pos_99"}, {}},
      {4, {"key_pos_99"}, {}},  // by the drawer once the key is taken, or by taking it
      // The closet opens from the drawer shut, or open with the key in it or taken: its view
      // draws the drawer so that it holds either way.
      {6, {"key_test_99"}, {"key_pos_99"}},
      {7, {}, {}},  // shown by a handler written by hand, which may change anything
      {8, {}, {}},  // note_pos_99 differs, but the view's overlay draws it
      {9, {}, {"note_pos_99"}},
  };
  const auto ways = r->waysIn();
  for (const Want& w : wants) {
    SCOPED_TRACE("view " + std::to_string(w.view));
    ASSERT_TRUE(ways.count(w.view));
    EXPECT_EQ(ways.at(w.view).holds, w.holds);
    EXPECT_EQ(ways.at(w.view).differ, w.differ);
  }
  ASSERT_TRUE(ways.count(1));
  EXPECT_EQ(ways.at(1).ways.front().from, -1) << "the entry frame is also reached from the room's start";
  const auto lines = r->describeWaysIn();
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[4], "s99 view 6: from 2 by f99_opencloset, 3 by f99_opencloset, 4 by f99_opencloset; "
                      "holds key_test_99; differs key_pos_99");
}
