#pragma once
// Room s14, level 19.
#include <memory>

#include "game/rooms/kit.h"

namespace game {
class GameDocument;
}

namespace game::rooms {

// The room's tables on the kit, not yet installed (the tests check them against the data).
std::shared_ptr<Room> makeS14(GameDocument& doc);
// The installer the document calls while it builds its frames.
void installS14(GameDocument& doc);

}  // namespace game::rooms
