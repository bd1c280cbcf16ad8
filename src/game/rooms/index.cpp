// The registry of rooms, made from the list in index.inc.
#include <memory>

#include "game/room.h"

namespace game {

class GameDocument;

namespace rooms {
#define ROOM(nn, name) std::shared_ptr<Room> make##name(GameDocument& doc);
#include "game/rooms/index.inc"
#undef ROOM
}  // namespace rooms

std::span<const LandedRoom> landedRooms() {
  static const LandedRoom rooms[] = {
#define ROOM(nn, name) {nn, rooms::make##name},
#include "game/rooms/index.inc"
#undef ROOM
  };
  return rooms;
}

RoomMaker roomMaker(int room) {
  for (const LandedRoom& r : landedRooms())
    if (r.room == room) return r.make;
  return nullptr;
}

}  // namespace game
