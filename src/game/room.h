#pragma once
// How a room plugs into the document.
//
// A room brings two things:
//  - data: content/rooms/sNN.json (any file under content/ is loaded) with the placements of
//    its frames on the document timeline (frames firstFrame..lastFrame of its RoomTable) and,
//    for its close-up frames, a symbol named "examine_mc_184+sNN" of 80 frames whose
//    placements stand on the room's close-up frames; the document merges it into the
//    close-up view (below the close button).
//  - code: src/game/rooms/sNN.cpp, whose `makeSNN(GameDocument&)` writes the room's tables with
//    the kit (game/rooms/kit.h) and returns them, not yet installed; one line in
//    src/game/rooms/index.inc registers it. The document installs every registered room while
//    it builds its frames; tests make the same tables to check them against the data.
//
// The entry frame's script starts with doc.enterRoom(level); the exit hotspot runs
// doc.levelEnd(level). Every room of the room table is registered.
#include <memory>
#include <span>

namespace game {

class GameDocument;
namespace rooms {
class Room;
}

using RoomMaker = std::shared_ptr<rooms::Room> (*)(GameDocument&);
struct LandedRoom {
  int room = 0;  // NN
  RoomMaker make = nullptr;
};

// The rooms that have landed, in the order of the index.
std::span<const LandedRoom> landedRooms();
// The maker of room NN (1..20), or null while the room has not landed.
RoomMaker roomMaker(int room);

}  // namespace game
