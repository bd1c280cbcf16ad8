#pragma once
// Room s09, level 10.
#include <memory>

#include "game/rooms/kit.h"

namespace game {
class GameDocument;
}

namespace game::rooms {

// The room's tables on the kit, not yet installed (the tests check them against the data).
std::shared_ptr<Room> makeS09(GameDocument& doc);
// The installer the document calls while it builds its frames.
void installS09(GameDocument& doc);

}  // namespace game::rooms
