#pragma once
// The room kit over the game document: what a room's maker starts from.
//
//   std::shared_ptr<Room> makeS18(GameDocument& doc) {
//     auto room = makeRoom(doc, 18);
//     room->views({...});
//     ...
//     return room;  // the document installs it (index.inc registers the maker)
//   }
#include <memory>

#include "game/rooms/kit.h"

namespace game {
class GameDocument;
}

namespace game::rooms {

// Room NN of the game, with a host over `doc`. The room lives as long as the document's
// timeline holds the scripts that `install` sets.
std::shared_ptr<Room> makeRoom(GameDocument& doc, int room);

}  // namespace game::rooms
