#pragma once
// Room s16, level 18.
#include <memory>

#include "game/rooms/kit.h"

namespace game {
class GameDocument;
}

namespace game::rooms {

// The room's tables on the kit, not yet installed (the tests check them against the data).
std::shared_ptr<Room> makeS16(GameDocument& doc);
// The installer the document calls while it builds its frames.
void installS16(GameDocument& doc);

}  // namespace game::rooms
