#pragma once
// Room s17, level 20, the last.
#include <memory>

#include "game/rooms/kit.h"

namespace game {
class GameDocument;
}

namespace game::rooms {

// The room's tables on the kit, not yet installed (the tests check them against the data).
std::shared_ptr<Room> makeS17(GameDocument& doc);
// The installer the document calls while it builds its frames.
void installS17(GameDocument& doc);

}  // namespace game::rooms
