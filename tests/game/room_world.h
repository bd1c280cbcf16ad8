#pragma once
// The game at a room's entry view, reached from the level select with the room's level
// unlocked: where the room tests start.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "game/progress_store.h"
#include "game/room_tables.h"
#include "game_world.h"

namespace gametest {

struct RoomWorld {
  GameWorld world;
  game::GameDocument* doc = nullptr;
  const game::RoomTable& room;

  explicit RoomWorld(int nn) : room(game::roomTable(nn)) {
    const std::string level = std::to_string(room.level);
    world.memory.set(game::ProgressStore::kName, "level" + level, true);
    doc = &world.started();
    taps({"play_btn", ("selectlvl_btn" + level).c_str()});
    EXPECT_EQ(world.frame(), room.entryFrame);
    world.sounds();
  }
  // Taps in a row: a braced list of names, or any list of them.
  template <class Names = std::initializer_list<std::string>>
  void taps(const Names& names) {
    for (const auto& n : names) world.tap(n);
  }
  void tapTimes(const std::string& name, int n) {
    for (int i = 0; i < n; ++i) world.tap(name);
  }
  // An item as if picked up: its possession flag (where it has one) and its icon.
  void hold(const std::string& item, bool flag = true) {
    if (flag) doc->flag(item + "_pos" + room.suffix()) = true;
    doc->showIcon(room.prefix() + "_" + item, true);
  }
  bool& flag(const std::string& name) { return doc->flag(name); }
  int clipFrame(const std::string& name) { return doc->find<rt::Clip>(name)->currentFrame(); }
  // The close-up view's frame; 1 while it is closed.
  int closeup() { return doc->examine().visible() ? doc->examine().currentFrame() : 1; }
};

}  // namespace gametest
