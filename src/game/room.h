#pragma once
// How a room plugs into the document.
//
// A room brings two things:
//  - data: content/rooms/sNN.json (any file under content/ is loaded) with the placements of
//    its frames on the document timeline (frames firstFrame..lastFrame of its RoomTable) and,
//    for its close-up frames, a symbol named "examine_mc_184+sNN" of 80 frames whose
//    placements stand on the room's close-up frames; the document merges it into the
//    close-up view (below the close button).
//  - code: an installer, listed in src/game/rooms/index.cpp, that the document calls while it
//    builds its frames. It registers the frame scripts of the room's frames with
//    doc.timeline().setScript(frame, ...), its close-up frames with doc.setCloseupFrame(...),
//    and may correct its item rows with doc.inventory().setRow(...) or give its icons art
//    with doc.inventory().setIconArt(...).
//
// The entry frame's script starts with doc.enterRoom(level); the exit hotspot runs
// doc.levelEnd(level). A room without an installer stands as a placeholder frame on its
// entry frame (placeholder_room.cpp) until it lands.
#include <functional>

namespace game {

class GameDocument;

using RoomInstaller = std::function<void(GameDocument&)>;

// The installer of room NN (1..20), or an empty function while the room has not landed.
RoomInstaller roomInstaller(int room);

}  // namespace game
