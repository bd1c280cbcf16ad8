// The room kit's host over the game document: fields of every kind, icons and slots, the
// room's frames and the shell calls, as a room sees them.
#include <gtest/gtest.h>

#include "game/rooms/gamehost.h"
#include "game_world.h"

namespace {

using game::rooms::makeRoom;

TEST(KitGameHost, FieldsIconsAndFrames) {
  gametest::GameWorld world;
  game::GameDocument& doc = world.started();
  auto room = makeRoom(doc, 5);
  game::rooms::RoomHost& host = room->host();

  host.setFlag("pliers1_pos_05", true);
  EXPECT_TRUE(doc.flag("pliers1_pos_05"));
  EXPECT_TRUE(host.flag("pliers1_pos_05"));
  EXPECT_THROW(host.flag("pliers9_pos_05"), std::logic_error) << "a misspelt flag shows at once";

  // The host has one setter for numbers while the document keeps two kinds, so the same call must
  // land 5 in an integer field and 12.5, undamaged, in a real one. Reading a flag through number()
  // throws rather than giving 0 or 1.
  host.setNumber("is1_02", 5);
  EXPECT_EQ(doc.integer("is1_02"), 5) << "a counter is an int";
  host.setNumber("x1_16", 12.5);
  EXPECT_EQ(doc.real("x1_16"), 12.5) << "a working value may be a real";
  EXPECT_EQ(host.number("x1_16"), 12.5);
  EXPECT_THROW(host.number("pliers1_pos_05"), std::logic_error);
  EXPECT_EQ(host.text("ch_10"), "");
  host.setText("ch_10", "a");
  EXPECT_EQ(doc.text("ch_10"), "a");
  EXPECT_TRUE(host.hasField("ilvl3"));
  EXPECT_FALSE(host.hasField("ilvl21"));

  EXPECT_TRUE(host.isIcon("s05_pliers1"));
  EXPECT_FALSE(host.isIcon("s05_pliers9"));
  host.showIcon("s05_pliers1", true);
  EXPECT_TRUE(host.iconShown("s05_pliers1"));
  const game::ItemRow* row = doc.inventory().row(5, "pliers1");
  ASSERT_NE(row, nullptr);
  // The slot is dimmed directly on the document, as a selected item's slot looks, so that
  // releaseSlot has something to undo. The row, found by room number and bare item name, tells
  // which slot that is.
  doc.slot(row->slot)->setAlpha(0.5);
  host.releaseSlot("s05_pliers1");
  EXPECT_EQ(doc.slot(row->slot)->alpha(), 1);

  const game::rooms::RoomFrames f = host.frames(18);
  EXPECT_EQ(f.first, 670);
  EXPECT_EQ(f.last, 674);
  EXPECT_EQ(f.entry, 670);
  // Compared by address: a room must act on the document and its close-up view themselves, not on
  // copies.
  EXPECT_EQ(&host.timeline(), static_cast<rt::Clip*>(&doc));
  EXPECT_EQ(&host.closeup(), &doc.examine());

  host.showCloseup(19);
  EXPECT_TRUE(doc.examine().visible());
  EXPECT_EQ(doc.examine().currentFrame(), 19);
  host.closeCloseup();
  EXPECT_FALSE(doc.examine().visible());
  EXPECT_EQ(doc.examine().currentFrame(), 1);
}

TEST(KitGameHost, LevelEndOfTheRoomsLevel) {
  gametest::GameWorld world;
  game::GameDocument& doc = world.started();
  auto room = makeRoom(doc, 5);  // room s05 is level 3
  // The argument is the room's number, not the level's: 5 belongs to level 3, so the game moves on
  // to level 4 and marks it.
  room->host().levelEnd(5);
  EXPECT_EQ(doc.currentLabel(), "level_4");
  EXPECT_TRUE(doc.flag("testLevel4"));
}

}  // namespace
