// The state model against the tables of the game's design: counts per family and per room,
// names that follow their family's pattern, and the fields the document declares.
#include <gtest/gtest.h>

#include <map>
#include <regex>

#include "game/room_tables.h"
#include "game_world.h"

namespace {

using game::roomTables;
using game::Toggle;

// One expected row for a room. The level is kept apart from the room number because the two
// differ: room 1 is level 13. Counters and working values share one number, which is compared with
// the sum of two lists.
struct RoomCounts {
  int room, level, icons, pieces, possession, selection, used, roomState, countersAndWorking;
};

// Room, level, icons, piece icons, possession, selection, used, room state, counters and
// working values.
const RoomCounts kCounts[] = {
    {1, 13, 11, 0, 8, 11, 4, 3, 0},  {2, 14, 9, 0, 9, 9, 6, 4, 3},    {3, 12, 6, 0, 6, 6, 4, 3, 3},
    {4, 6, 12, 0, 7, 12, 5, 3, 0},   {5, 3, 9, 0, 6, 9, 2, 2, 0},     {6, 5, 5, 0, 5, 5, 3, 3, 4},
    {7, 8, 11, 0, 7, 11, 3, 4, 1},   {8, 15, 11, 0, 9, 11, 6, 3, 3},  {9, 10, 8, 0, 8, 8, 8, 2, 0},
    {10, 11, 7, 0, 6, 7, 4, 3, 1},   {11, 9, 16, 3, 14, 16, 7, 2, 0}, {12, 16, 14, 0, 10, 14, 9, 2, 3},
    {13, 7, 6, 0, 5, 6, 5, 3, 4},    {14, 19, 7, 0, 7, 7, 7, 3, 4},   {15, 17, 7, 3, 9, 7, 2, 3, 0},
    {16, 18, 9, 4, 11, 9, 4, 6, 4},  {17, 20, 9, 0, 9, 9, 5, 6, 0},   {18, 1, 4, 0, 3, 4, 2, 0, 0},
    {19, 2, 4, 0, 3, 4, 2, 1, 0},    {20, 4, 8, 0, 7, 8, 7, 1, 0},
};

TEST(StateModel, CountsPerRoomAndFamily) {
  ASSERT_EQ(roomTables().size(), 20u);
  // The totals add up the expected rows, not the tables under test, so a mistyped row shows up
  // even when the table was changed to agree with it.
  RoomCounts total{};
  for (const RoomCounts& want : kCounts) {
    const game::RoomTable& t = game::roomTable(want.room);
    SCOPED_TRACE("room " + t.prefix());
    EXPECT_EQ(t.level, want.level);
    EXPECT_EQ(static_cast<int>(t.items.size()), want.icons);
    EXPECT_EQ(static_cast<int>(t.pieces.size()), want.pieces);
    EXPECT_EQ(static_cast<int>(t.possession.size()), want.possession);
    EXPECT_EQ(static_cast<int>(t.used.size()), want.used);
    EXPECT_EQ(static_cast<int>(t.roomState.size()), want.roomState);
    EXPECT_EQ(static_cast<int>(t.counters.size() + t.working.size()), want.countersAndWorking);
    total.icons += want.icons, total.pieces += want.pieces, total.possession += want.possession;
    total.used += want.used, total.roomState += want.roomState, total.countersAndWorking += want.countersAndWorking;
  }
  EXPECT_EQ(total.icons, 173);
  EXPECT_EQ(total.pieces, 10);
  EXPECT_EQ(total.possession, 149);
  EXPECT_EQ(total.used, 95);
  EXPECT_EQ(total.roomState, 57);
  EXPECT_EQ(total.countersAndWorking, 30);
}

TEST(StateModel, NamesFollowTheirFamily) {
  std::set<std::string> levels, entries;
  for (const game::RoomTable& t : roomTables()) {
    // Room numbers are padded to two digits in every name: room 5 gives "05", as in
    // pliers1_pos_05. regex_match must fit the whole name, so a suffix of another room or trailing
    // text fails.
    const std::string nn = game::twoDigits(t.room);
    SCOPED_TRACE("room " + nn);
    for (const auto& n : t.possession) EXPECT_TRUE(std::regex_match(n, std::regex("[a-z0-9]+_pos_" + nn))) << n;
    for (const auto& n : t.used) EXPECT_TRUE(std::regex_match(n, std::regex("[a-z0-9]+_test_" + nn))) << n;
    for (const auto& n : t.roomState) EXPECT_TRUE(std::regex_match(n, std::regex("i[a-z0-9]+_" + nn))) << n;
    for (const auto& n : t.counters) EXPECT_TRUE(std::regex_match(n, std::regex("is[1-4r]_" + nn))) << n;
    for (const auto& i : t.items) {
      EXPECT_TRUE(i.slot >= 1 && i.slot <= 6) << i.item;
      // An item called "key" in room 5 would have the icon s05_key and the focus clip key_foc_05.
      EXPECT_EQ(t.icon(i), "s" + nn + "_" + i.item);
      EXPECT_EQ(t.focus(i), i.item + "_foc_" + nn);
      // An empty name means the item has no used flag. When there is one it must be declared in
      // the same room, and likewise a nonzero close-up frame must be among the room's close-up
      // frames.
      if (!i.used.empty()) {
        EXPECT_NE(std::find(t.used.begin(), t.used.end(), i.used), t.used.end()) << i.used;
      }
      if (i.frame) {
        EXPECT_NE(std::find(t.closeupFrames.begin(), t.closeupFrames.end(), i.frame), t.closeupFrames.end());
      }
    }
    EXPECT_TRUE(t.firstFrame <= t.entryFrame && t.exitFrame <= t.lastFrame);
    levels.insert(t.label());
    entries.insert(std::to_string(t.entryFrame));
  }
  // Sets drop duplicates, so twenty entries mean that no two rooms share a label or an entry
  // frame.
  EXPECT_EQ(levels.size(), 20u);
  EXPECT_EQ(entries.size(), 20u);
}

TEST(StateModel, ToggleVariantsAsDesigned) {
  struct Tally {
    int hide = 0, hideThenOpen = 0, open = 0, byFlag = 0, unlessUsed = 0, keep = 0, sound = 0;
  };
  Tally low, high;
  for (const game::RoomTable& t : roomTables()) {
    // Rooms 1 to 10 and 11 to 20 are tallied apart, so a change in one half cannot be hidden by an
    // opposite change in the other.
    Tally& k = t.room <= 10 ? low : high;
    for (const auto& i : t.items) {
      switch (i.toggle) {
        case Toggle::Hide: ++k.hide; break;
        case Toggle::HideThenOpenUnlessUsed: ++k.hideThenOpen; break;
        case Toggle::Open: ++k.open; break;
        case Toggle::OpenByFlag: ++k.byFlag; break;
        case Toggle::OpenUnlessUsed: ++k.unlessUsed; break;
        case Toggle::Keep: ++k.keep; break;
      }
      // Sound is counted independently of the toggle kind, so these items are also in one of the
      // other counts.
      if (!i.sound.empty()) ++k.sound;
    }
  }
  // The five kinds checked for the low rooms make 46 + 23 + 4 + 1 + 15 = 89, which is the icon
  // total of rooms 1 to 10. No low item is left over for HideThenOpenUnlessUsed.
  EXPECT_EQ(low.hide, 46);
  EXPECT_EQ(low.open, 23);
  EXPECT_EQ(low.byFlag, 4);
  EXPECT_EQ(low.unlessUsed, 1);
  EXPECT_EQ(low.keep, 15);
  EXPECT_EQ(low.sound, 2);
  EXPECT_EQ(high.hide, 47);
  EXPECT_EQ(high.hideThenOpen, 2);
  // Two kinds are checked as one sum. With the others it gives 47 + 2 + 22 + 13 = 84, the
  // remaining icons of the 173, which leaves none for OpenByFlag.
  EXPECT_EQ(high.open + high.unlessUsed, 22);
  EXPECT_EQ(high.keep, 13);
  EXPECT_EQ(high.sound, 6);
}

TEST(StateModel, DocumentDeclaresEveryField) {
  gametest::GameWorld w;
  // The document is made but not run past the splash, because the initialisation would change the
  // starting values checked below.
  game::GameDocument& doc = w.make();
  const game::Fields& f = doc.fields();
  // 474 Booleans of the rooms and 42 of the shell; 28 ints (the win counter is the 29th);
  // x1_16 and soundVal; ch_10.
  EXPECT_EQ(f.flagCount(), 516u);
  // The room tables list 30 counters and working values. Taking away x1_16, a real, and ch_10, a
  // text, leaves these 28.
  EXPECT_EQ(f.intCount(), 28u);
  EXPECT_EQ(f.realCount(), 2u);
  EXPECT_EQ(f.textCount(), 1u);
  // The 173 item icons and the 10 piece icons together.
  EXPECT_EQ(doc.inventory().iconCount(), 183u);
  // Before the initialisation: Booleans false, ints 0, x1_16 not a number, ch_10 unset.
  EXPECT_EQ(doc.fieldValue("sd_pos_01"), nlohmann::json(false));
  EXPECT_EQ(doc.fieldValue("is1_02"), nlohmann::json(0));
  // A real that is not a number and a text that is unset both read as null, so null alone does not
  // tell the two types apart.
  EXPECT_EQ(doc.fieldValue("x1_16"), nlohmann::json(nullptr));
  EXPECT_EQ(doc.fieldValue("ch_10"), nlohmann::json(nullptr));
  EXPECT_EQ(doc.fieldValue("soundVal"), nlohmann::json(0.6));
  EXPECT_EQ(doc.fieldValue("wintimes"), nlohmann::json(0));
  // Reading an unknown name gives an empty result, while flag() throws. The name in the next check
  // lacks the padded zero of sd_pos_01, so a misspelt flag fails loudly and creates no new field.
  EXPECT_FALSE(doc.fieldValue("no_such_field"));
  EXPECT_THROW(doc.flag("sd_pos_1"), std::logic_error);
}

}  // namespace
