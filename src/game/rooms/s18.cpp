// Room s18, level 1: the first and smallest room. Take the stick on the floor, find the second
// stick in the plants, join them in the close-up, lift the door key off its high hook with the
// long stick, and open the door. No lock.
#include "game/game_document.h"
#include "game/rooms/gamehost.h"

namespace game::rooms {

std::shared_ptr<Room> makeS18(GameDocument& doc) {
  for (const char* item : {"stick1", "stick2", "stick", "key2"})
    doc.inventory().setIconArt(std::string("s18_") + item, std::string("s18/icon_") + item);

  auto room = makeRoom(doc, 18);
  room->views({
      // The key's pictures, on its hook and on the stick, go once it is taken; so does the
      // stake in the plant.
      {.frame = 670,
       .hotspots = {"s18_plants", "s18_usestick", "s18_getstick1", "s18_door"},
       .overlays = {hideIf("s18_msk1", {"stick1_pos_18"}), hideIf("s18_msk2", {"key2_pos_18"}),
                    hideIf("s18_stakesmall", {"stick2_pos_18"})},
       .icons = {{"stick", {"stick_test_18", "!key2_pos_18"}}}},
      {.frame = 671,
       .hotspots = {"s18_plants", "s18_door", "s18_getkey2"},
       .overlays = {hideIf("s18_msk3", {"key2_pos_18"})}},
      {.frame = 672, .hotspots = {"s18_back1", "s18_getstick2"}},
      {.frame = 673, .hotspots = {"s18_back1"}},
      {.frame = 674, .hotspots = {"s18_plants", "s18_endlevel"}},
  });
  room->closeups({{.frame = 76, .hotspots = {"s18_usestick2"}}, {.frame = 77}});

  room->navs({{.handler = "f18_plants", .to = {{{"stick2_pos_18"}, 673}, {{}, 672}}}});
  room->pickups({
      {.handler = "f18_getstick1", .item = "stick1", .overlays = {hideIf("s18_msk1")}},
      {.handler = "f18_getstick2", .item = "stick2", .frame = 673},
  });
  room->uses({{.handler = "f18_usestick", .item = "stick", .sound = "sndClick", .frame = 671}});
  room->keys({{.handler = "f18_door", .key = "key2", .sound = "sndOpendoor", .open = {{{}, 674}}}});
  // Out of the plants: to the open door, to the stick in use while the key still hangs on it,
  // else to the room.
  room->backs({{.handler = "f18_back1",
                .to = {{{"key2_test_18"}, 674}, {{"stick_test_18", "!key2_pos_18"}, 671}, {{}, 670}}}});
  room->applies({{.handler = "f18_usestick2",
                  .item = "stick2",
                  .sound = "sndClosebox",
                  .hides = {"stick2", "stick1"},
                  .result = "stick",
                  .frame = 77}});

  // The key is taken once. A stick handed back on entry stays held when the plants lead back
  // to the use view, so the use view can come again after the key was taken (and used).
  room->handler("f18_getkey2", [&r = *room](rt::DisplayObject*) {
    RoomHost& host = r.host();
    if (host.flag("key2_pos_18")) return;
    host.play("sndGetitem");
    host.setFlag("key2_pos_18", true);
    host.showIcon("s18_key2", true);
    r.go(670);
  }, {670});
  return room;
}

}  // namespace game::rooms
