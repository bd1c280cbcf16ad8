// The inventory: the item toggle template over its variants, moving the selection, icons
// that share a slot, focreset and the level reset's side of it.
#include <gtest/gtest.h>

#include "game_world.h"

namespace {

using gametest::GameWorld;

// One tap on an item's icon: the state set up before it and the state expected after it. The
// item's own row (focus flag, slot) is looked up from the icon name, so a case holds only what
// differs between the variants.
struct ToggleCase {
  const char* what;
  int room;
  const char* icon;
  bool selectedBefore;
  int viewBefore;        // 0: closed; otherwise shown at that close-up frame
  const char* usedFlag;  // set before the tap, or null
  bool selectedAfter;
  bool viewShownAfter;
  // Checked for a hidden view too: a toggle that hides the view leaves it at its frame.
  int viewFrameAfter;
  const char* sound;  // played by the tap, or null
};

// Each label starts with the variant and then says what the tap does. For example, s14_torch
// tapped with the view at 58 moves it to 57 and keeps it shown, but with bat_test_14 set the view
// is hidden and still stands at 58, while the item becomes selected either way.
const ToggleCase kToggles[] = {
    {"hide: select hides an open view", 1, "s01_sd", false, 5, nullptr, true, false, 5, nullptr},
    {"hide: deselect hides it too", 1, "s01_sd", true, 5, nullptr, false, false, 5, nullptr},
    {"keep: select leaves the view", 1, "s01_knife", false, 2, nullptr, true, true, 2, nullptr},
    {"keep: deselect leaves the view", 1, "s01_knife", true, 2, nullptr, false, true, 2, nullptr},
    {"open: select shows its frame", 1, "s01_candle", false, 0, nullptr, true, true, 2, nullptr},
    {"open: deselect hides the view", 1, "s01_candle", true, 2, nullptr, false, false, 2, nullptr},
    {"open by flag: first frame", 2, "s02_ipod", false, 0, nullptr, true, true, 10, nullptr},
    {"open by flag: second frame once used", 2, "s02_ipod", false, 0, "sdcard_test_02", true, true, 11, nullptr},
    {"open by flag with its sound", 9, "s09_mobile", false, 0, nullptr, true, true, 36, "sndlap1"},
    {"open with its sound", 15, "s15_book", false, 0, nullptr, true, true, 60, "sndopenbook"},
    {"open unless used: opens", 2, "s02_remote", false, 0, nullptr, true, true, 7, nullptr},
    {"open unless used: used hides, still selected", 2, "s02_remote", false, 9, "bats_test_02", true, false, 9, nullptr},
    {"hide then open unless used: opens", 14, "s14_torch", false, 58, nullptr, true, true, 57, nullptr},
    {"hide then open unless used: used only hides", 14, "s14_torch", false, 58, "bat_test_14", true, false, 58, nullptr},
    {"hide then open unless used: deselect hides", 14, "s14_torch", true, 57, nullptr, false, false, 57, nullptr},
};

// The row of an icon in the shell's tables.
std::pair<const game::RoomTable*, const game::ItemRow*> rowOf(const std::string& icon) {
  // The full icon name is built from the table and the row, so the search compares whole names and
  // the first match wins.
  for (const auto& t : game::roomTables())
    for (const auto& i : t.items)
      if (t.icon(i) == icon) return {&t, &i};
  // Both pointers are null when no row has the icon, so a caller must check before following them.
  return {nullptr, nullptr};
}

// Enters the room's level with its icons listed shown.
game::GameDocument& inRoom(GameWorld& w, int room, std::initializer_list<const char*> icons) {
  game::GameDocument& doc = w.started();
  // golevel takes a place in the play order, not a room number, so the table translates it.
  doc.golevel(game::roomTable(room).level);
  if (room == 18) doc.gotoAndStop("level_1");
  // The icons are shown after golevel because entering a level resets the rooms.
  for (const char* icon : icons) doc.showIcon(icon, true);
  // Drops the sounds of getting here, so that a test hears only its own.
  w.sounds();
  return doc;
}

// Every case gets a world of its own, so no flag, selection or view frame carries over from the
// case before.
TEST(Inventory, ToggleTemplateOverItsVariants) {
  for (const ToggleCase& c : kToggles) {
    SCOPED_TRACE(c.what);
    GameWorld w;
    game::GameDocument& doc = inRoom(w, c.room, {c.icon});
    auto [table, row] = rowOf(c.icon);
    ASSERT_NE(row, nullptr);
    if (c.viewBefore) doc.showCloseup(c.viewBefore);
    if (c.usedFlag) doc.flag(c.usedFlag) = true;
    // The selection is set by hand, flag and dimmed slot together, because selecting with a tap
    // would run the toggle under test and could move or hide the view just set up.
    if (c.selectedBefore) {
      doc.flag(table->focus(*row)) = true;
      doc.slot(row->slot)->setAlpha(0.5);
    }
    // Opening the view above may play something; only the tap's sounds are to be compared.
    w.sounds();

    w.tap(c.icon);
    EXPECT_EQ(doc.flag(table->focus(*row)), c.selectedAfter);
    EXPECT_DOUBLE_EQ(doc.slot(row->slot)->alpha(), c.selectedAfter ? 0.5 : 1);
    EXPECT_EQ(doc.examine().visible(), c.viewShownAfter);
    EXPECT_EQ(doc.examine().currentFrame(), c.viewFrameAfter);
    auto played = w.sounds();
    // The whole list is compared, so a second sound or a repeat fails as well.
    if (c.sound) EXPECT_EQ(played, std::vector<std::string>{c.sound});
    else EXPECT_TRUE(played.empty());
  }
}

// Selecting the second item must deselect the first. With one shared slot both steps touch the
// same alpha: it has to end at 0.5, so restoring the slot after dimming it would fail here.
TEST(Inventory, SelectingAnotherItemMovesTheSelection) {
  struct Case {
    const char* what;
    int room;
    const char* first;
    const char* second;
  };
  const Case cases[] = {{"different slots", 1, "s01_knife", "s01_sd"},
                        {"one shared slot", 4, "s04_sol2", "s04_sample"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameWorld w;
    game::GameDocument& doc = inRoom(w, c.room, {c.first, c.second});
    auto [t1, r1] = rowOf(c.first);
    auto [t2, r2] = rowOf(c.second);
    w.tap(c.first);
    w.tap(c.second);
    EXPECT_FALSE(doc.flag(t1->focus(*r1)));
    EXPECT_TRUE(doc.flag(t2->focus(*r2)));
    int dimmed = 0;
    // Each comparison adds 0 or 1, giving the number of dimmed slots; 0.5 is exact in binary, so
    // plain equality is enough.
    for (int s = 1; s <= 6; ++s) dimmed += doc.slot(s)->alpha() == 0.5;
    EXPECT_EQ(dimmed, 1);
    EXPECT_DOUBLE_EQ(doc.slot(r2->slot)->alpha(), 0.5);
  }
}

struct SharedSlotCase {
  int room, slot;
  std::vector<const char*> icons;
};

// Two, three and four icons in one slot: a single row of two, then the grid's second row partly
// and completely filled.
const SharedSlotCase kSharedSlots[] = {
    {7, 1, {"s07_parts1", "s07_parts3"}},
    {7, 1, {"s07_parts1", "s07_parts3", "s07_parts5"}},
    {16, 6, {"s16_gun1", "s16_gun2", "s16_gun3"}},
    {16, 6, {"s16_gun1", "s16_gun2", "s16_gun3", "s16_gun4"}},
};

TEST(Inventory, IconsSharingASlotStayInsideItsFrameEachAsLargeAsTheGridAllows) {
  for (const SharedSlotCase& c : kSharedSlots) {
    GameWorld w;
    game::GameDocument& doc = inRoom(w, c.room, {});
    // All icons are shown before any is measured, since each one added can change the size and
    // place of the others.
    for (const char* icon : c.icons) doc.showIcon(icon, true);
    // The slot's frame lies around the square a lone icon fills; a shared slot's grid keeps to it.
    const rt::Rect slot = doc.slot(c.slot)->stageBounds();
    const double size = game::Inventory::kIconSize;
    // The square is centred in the slot. With a slot 100 wide at x = 0 and an icon size of 80, it
    // would run from 10 to 90 and a cell would be 40 wide.
    const rt::Rect square{slot.x + (slot.w - size) / 2, slot.y + (slot.h - size) / 2, size, size};
    const double cell = size / 2;  // two across, and two rows for three or four
    std::vector<rt::Rect> boxes;
    for (const char* icon : c.icons) {
      SCOPED_TRACE(std::string(icon) + " among " + std::to_string(c.icons.size()));
      const rt::Rect r = doc.find(icon)->stageBounds();
      // The 1e-9 allows for rounding in the scaled positions; touching the edge is fine.
      EXPECT_GE(r.x, square.x - 1e-9);
      EXPECT_LE(r.x + r.w, square.x + square.w + 1e-9);
      EXPECT_GE(r.y, square.y - 1e-9);
      EXPECT_LE(r.y + r.h, square.y + square.h + 1e-9);
      EXPECT_NEAR(r.w, cell, 1e-9) << "not the grid's cell";
      // Two boxes are apart when one ends before the other begins, across or down. Only earlier
      // boxes are compared, so each pair is tested once and no box meets itself.
      for (const rt::Rect& b : boxes)
        EXPECT_TRUE(b.x + b.w <= r.x + 1e-9 || r.x + r.w <= b.x + 1e-9 || b.y + b.h <= r.y + 1e-9 ||
                    r.y + r.h <= b.y + 1e-9)
            << "overlaps a neighbour";
      boxes.push_back(r);
      EXPECT_EQ(w.hitAt(icon), doc.find(icon));
    }
  }
}

TEST(Inventory, IconsOverOneSlotStandSideBySideAndEachTakesItsTaps) {
  GameWorld w;
  // Room 07 puts five items over slot 1; no order of play may leave one untappable.
  game::GameDocument& doc = inRoom(w, 7, {"s07_parts1", "s07_parts3", "s07_parts5"});
  const rt::Rect slot = doc.slot(1)->stageBounds();
  for (const char* icon : {"s07_parts1", "s07_parts3", "s07_parts5"}) EXPECT_EQ(w.hitAt(icon), doc.find(icon));
  w.tap("s07_parts3");
  EXPECT_TRUE(doc.flag("parts3_foc_07"));
  w.tap("s07_parts5");
  EXPECT_TRUE(doc.flag("parts5_foc_07"));
  EXPECT_FALSE(doc.flag("parts3_foc_07"));

  // Hidden again, the last one fills the slot on its own.
  doc.showIcon("s07_parts1", false);
  doc.showIcon("s07_parts3", false);
  // Measured with no wait in between: showIcon lays the slot out again at once.
  rt::Rect alone = doc.find("s07_parts5")->stageBounds();
  EXPECT_DOUBLE_EQ(alone.w, game::Inventory::kIconSize);
  EXPECT_DOUBLE_EQ(alone.x, slot.x + (slot.w - alone.w) / 2);
}

// setVisible bypasses showIcon, so the layout has to notice the change by itself while the player
// runs, and place the two icons side by side.
TEST(Inventory, IconsShownByADirectCallAreLaidOutBeforeTheNextFrame) {
  GameWorld w;
  game::GameDocument& doc = inRoom(w, 4, {"s04_sol2"});
  doc.find("s04_sample")->setVisible(true);
  w.wait(50);
  EXPECT_LE(doc.find("s04_sol2")->stageBounds().x + doc.find("s04_sol2")->stageBounds().w,
            doc.find("s04_sample")->stageBounds().x + 1e-9);
  w.tap("s04_sample");
  EXPECT_TRUE(doc.flag("sample_foc_04"));
}

// The layout that showIcon causes for slot 6 must not count the unnoticed change in slot 3 as
// handled, or sol2 would keep its lone size and cover sample.
TEST(Inventory, AnIconShownBehindOurBackIsLaidOutAlsoWhenAnotherIconChangesFirst) {
  GameWorld w;
  game::GameDocument& doc = inRoom(w, 4, {"s04_sol2"});
  doc.find("s04_sample")->setVisible(true);  // slot 3, beside sol2
  doc.showIcon("s04_key2", true);            // slot 6, before the next frame
  w.wait(50);
  const rt::Rect sol2 = doc.find("s04_sol2")->stageBounds(), sample = doc.find("s04_sample")->stageBounds();
  EXPECT_LE(sol2.x + sol2.w, sample.x + 1e-9) << "the two icons of slot 3 overlap";
  EXPECT_EQ(w.hitAt("s04_sol2"), doc.find("s04_sol2"));
  EXPECT_EQ(w.hitAt("s04_sample"), doc.find("s04_sample"));
}

TEST(Inventory, ARoomsCorrectedRowMovesItsIconToTheNewSlot) {
  GameWorld w;
  game::GameDocument& doc = w.make();
  // A copy, so the inventory changes only through setRow. The document is made but not yet
  // initialised here; the wait below does that with the corrected row in place.
  game::ItemRow knife = *doc.inventory().row(1, "knife");
  knife.slot = 6;
  doc.inventory().setRow(1, knife);
  w.wait(5000);
  doc.golevel(13);
  doc.showIcon("s01_knife", true);
  const rt::Rect icon = doc.find("s01_knife")->stageBounds(), slot = doc.slot(6)->stageBounds();
  EXPECT_GE(icon.x, slot.x);
  EXPECT_LE(icon.x + icon.w, slot.x + slot.w + 1e-9);
  w.tap("s01_knife");
  EXPECT_DOUBLE_EQ(doc.slot(6)->alpha(), 0.5);
  EXPECT_DOUBLE_EQ(doc.slot(4)->alpha(), 1);
}

TEST(Inventory, FocresetClearsOnlyItsRoomAndRestoresTheSlots) {
  GameWorld w;
  game::GameDocument& doc = inRoom(w, 1, {"s01_knife"});
  w.tap("s01_knife");
  // Set directly, as a selection left in another room. The suffix tells the rooms apart:
  // focreset(1) clears the _01 flag and must leave _18.
  doc.flag("stick_foc_18") = true;
  doc.focreset(1);
  EXPECT_FALSE(doc.flag("knife_foc_01"));
  EXPECT_TRUE(doc.flag("stick_foc_18"));
  for (int s = 1; s <= 6; ++s) EXPECT_DOUBLE_EQ(doc.slot(s)->alpha(), 1);
  // Only the selection goes; the item is still held.
  EXPECT_TRUE(doc.find("s01_knife")->visible());
}

TEST(Inventory, IconsWorkOnEveryFrameOfTheirRoomWithoutRewiring) {
  GameWorld w;
  game::GameDocument& doc = inRoom(w, 18, {"s18_key2"});
  doc.gotoAndStop(672);  // another view of the room: no script wires the icons
  w.tap("s18_key2");
  EXPECT_TRUE(doc.flag("key2_foc_18"));
  // The second tap must deselect, which also shows that one tap runs the toggle once: two runs
  // would cancel out.
  w.tap("s18_key2");
  EXPECT_FALSE(doc.flag("key2_foc_18"));
}

TEST(Inventory, TheInitialisationHidesRoomElevensIconsAndPieces) {
  GameWorld w;
  game::GameDocument& doc = w.make();
  // Made visible before the initialisation runs in the wait, so that the checks below prove it
  // hides them and not merely that they began hidden.
  for (const char* icon : {"s11_zip", "s11_cards", "s11_card1"}) doc.find(icon)->setVisible(true);
  w.wait(5000);
  for (const char* icon : {"s11_zip", "s11_cards", "s11_card1"}) EXPECT_FALSE(doc.find(icon)->visible()) << icon;
  // The sNN_ names cover both clips and buttons, so the name alone does not give the kind.
  EXPECT_EQ(doc.find("s11_card1")->kind(), rt::Kind::Clip);
  EXPECT_EQ(doc.find("s15_hint1")->kind(), rt::Kind::Button);
}

}  // namespace
