// Every registered room against its data: the kit's check (hotspots, overlays and lock parts
// placed where the tables use them, fields and icons declared, frames in the room, handlers
// made, every view and close-up frame reached), and the level labels the data gives. A room
// needs no test file of its own for this; its own tests keep its edge cases.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <regex>

#include "game/room.h"
#include "game/room_tables.h"
#include "game/rooms/kit.h"
#include "game_world.h"

namespace {

class EveryRoom : public ::testing::TestWithParam<game::LandedRoom> {};

TEST_P(EveryRoom, TablesMatchTheData) {
  gametest::GameWorld w;
  game::GameDocument& doc = w.started();
  auto room = GetParam().make(doc);
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->number(), GetParam().room) << "the index names the room by its own number";
  EXPECT_EQ(room->check(), std::vector<std::string>{});
}

// The ways into each view, worked out from the tables: every view row that a handler shows has
// them (a row marked as never shown has none), and no view holds a flag both ways.
// ESC_VIEW_WAYS=1 prints what holds on each view and what differs between the ways in, for
// whoever draws the views.
TEST_P(EveryRoom, KnowsTheWaysIntoEachView) {
  gametest::GameWorld w;
  game::GameDocument& doc = w.started();
  auto room = GetParam().make(doc);
  const auto ways = room->waysIn();
  EXPECT_TRUE(ways.count(game::roomTable(GetParam().room).entryFrame));
  for (const game::rooms::View& v : room->viewRows()) {
    if (v.neverShown)
      EXPECT_FALSE(ways.count(v.frame)) << "view " << v.frame << " is marked as never shown, but is entered";
    else
      EXPECT_TRUE(ways.count(v.frame)) << "view " << v.frame << ": no way into it is known";
  }
  for (const auto& [frame, in] : ways) {
    for (const auto& t : in.holds)
      EXPECT_EQ(std::count(in.holds.begin(), in.holds.end(), t[0] == '!' ? t.substr(1) : "!" + t), 0)
          << "view " << frame << " cannot hold both ways of " << t;
  }
  if (std::getenv("ESC_VIEW_WAYS"))
    for (const auto& line : room->describeWaysIn()) std::cout << line << "\n";
}

INSTANTIATE_TEST_SUITE_P(Index, EveryRoom, ::testing::ValuesIn(game::landedRooms().begin(), game::landedRooms().end()),
                         [](const auto& info) { return "s" + game::twoDigits(info.param.room); });

// The room table gives the level labels; a data file that still carries one must agree.
TEST(EveryRoomData, LevelLabelsAgreeWithTheRoomTable) {
  const std::regex level("level_([0-9]+)");
  for (const auto& [source, data] : gametest::contentFiles()) {
    if (!data.contains("timeline") || !data["timeline"].contains("labels")) continue;
    for (const auto& [label, frame] : data["timeline"]["labels"].items()) {
      std::smatch m;
      if (!std::regex_match(label, m, level)) continue;
      const game::RoomTable& t = game::roomOfLevel(std::stoi(m[1]));
      EXPECT_EQ(frame.get<int>(), t.entryFrame) << source << ": " << label << " is the entry frame of " << t.prefix();
    }
  }
}

}  // namespace
