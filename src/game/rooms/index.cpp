// The rooms that have landed. A room's issue adds its line here; every other room stands as
// a placeholder frame on its entry frame.
#include "game/room.h"
#include "game/rooms/s04.h"
#include "game/rooms/s05.h"
#include "game/rooms/s06.h"
#include "game/rooms/s07.h"
#include "game/rooms/s13.h"
#include "game/rooms/s09.h"
#include "game/rooms/s11.h"
#include "game/rooms/s03.h"
#include "game/rooms/s10.h"
#include "game/rooms/s18.h"
#include "game/rooms/s19.h"
#include "game/rooms/s20.h"

namespace game {

RoomInstaller roomInstaller(int room) {
  switch (room) {
    case 4: return rooms::installS04;
    case 5: return rooms::installS05;
    case 6: return rooms::installS06;
    case 7: return rooms::installS07;
    case 13: return rooms::installS13;
    case 9: return rooms::installS09;
    case 11: return rooms::installS11;
    case 3: return rooms::installS03;
    case 10: return rooms::installS10;
    case 18: return rooms::installS18;
    case 19: return rooms::installS19;
    case 20: return rooms::installS20;
    default:
      return {};
  }
}

}  // namespace game
