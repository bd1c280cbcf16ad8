// The rooms that have landed. A room's issue adds its line here; every other room stands as
// a placeholder frame on its entry frame.
#include "game/room.h"
#include "game/rooms/s05.h"
#include "game/rooms/s14.h"
#include "game/rooms/s17.h"
#include "game/rooms/s18.h"
#include "game/rooms/s19.h"
#include "game/rooms/s20.h"

namespace game {

RoomInstaller roomInstaller(int room) {
  switch (room) {
    case 5: return rooms::installS05;
    case 14: return rooms::installS14;
    case 17: return rooms::installS17;
    case 18: return rooms::installS18;
    case 19: return rooms::installS19;
    case 20: return rooms::installS20;
    default:
      return {};
  }
}

}  // namespace game
