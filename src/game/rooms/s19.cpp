// Room s19, level 2: a painter's studio. The screwdriver's shaft lies under the ball by the
// bike and its handle under the pillow on the chair; joined in the handle's close-up, the
// screwdriver opens the cover on the back of the painting on the easel. Behind it a keypad
// safe (code 468, read from the two balloon pictures) holds the door key.
#include "game/game_document.h"
#include "game/rooms/gamehost.h"

namespace game::rooms {

std::shared_ptr<Room> makeS19(GameDocument& doc) {
  for (const char* item : {"sd1", "sd2", "sd", "key2"})
    doc.inventory().setIconArt(std::string("s19_") + item, std::string("s19/icon_") + item);

  auto room = makeRoom(doc, 19);
  room->views({
      {.frame = 675, .hotspots = {"s19_bike", "s19_pic2", "s19_pic1", "s19_chair", "s19_easel", "s19_door"}},
      {.frame = 676, .hotspots = {"s19_back1", "s19_ball1"}},
      {.frame = 677, .hotspots = {"s19_back1", "s19_ball2", "s19_getsd1"}},
      {.frame = 678, .hotspots = {"s19_back1", "s19_ball2"}},
      {.frame = 679, .hotspots = {"s19_back1"}},
      {.frame = 680, .hotspots = {"s19_back1"}},
      {.frame = 681, .hotspots = {"s19_back1", "s19_pillow1"}},
      {.frame = 682, .hotspots = {"s19_back1", "s19_pillow2", "s19_getsd2"}},
      {.frame = 683, .hotspots = {"s19_back1", "s19_pillow2"}},
      {.frame = 684, .hotspots = {"s19_back1", "s19_bee1"}},
      {.frame = 685, .hotspots = {"s19_back1", "s19_bee2", "s19_usesd"}},
      {.frame = 686, .hotspots = {"s19_back1", "s19_bee2", "s19_usesd2"}},
      {.frame = 687, .hotspots = {"s19_back1", "s19_bee2", "s19_usesd3", "s19_safe"}},
      // The keypad's display is placed on this frame only, so every visit starts it empty.
      {.frame = 688,
       .hotspots = {"s19_back2", "s19_enter1", "s19_reset", "s19_no1", "s19_no2", "s19_no3", "s19_no4", "s19_no5",
                    "s19_no6", "s19_no7", "s19_no8", "s19_no9", "s19_no0"}},
      {.frame = 689, .hotspots = {"s19_back2", "s19_safe1"}},
      {.frame = 690, .hotspots = {"s19_back2", "s19_getkey2", "s19_safe2"}},
      {.frame = 691, .hotspots = {"s19_back2", "s19_safe2"}},
      {.frame = 692, .hotspots = {"s19_back1", "s19_opendoor"}},
      {.frame = 693, .hotspots = {"s19_back1", "s19_endlevel"}},
  });
  room->closeups({{.frame = 78, .hotspots = {"s19_usesd1"}}, {.frame = 79}});

  room->navs({
      {.handler = "f19_bike", .to = {{{}, 676}}},
      {.handler = "f19_pic2", .to = {{{}, 679}}},
      {.handler = "f19_pic1", .to = {{{}, 680}}},
      {.handler = "f19_chair", .to = {{{}, 681}}},
      {.handler = "f19_easel", .to = {{{}, 684}}},
      {.handler = "f19_door", .to = {{{}, 692}}},
      {.handler = "f19_ball1", .sound = "sndMove1", .to = {{{"sd1_pos_19"}, 678}, {{}, 677}}},
      {.handler = "f19_ball2", .sound = "sndBall", .to = {{{}, 676}}},
      {.handler = "f19_pillow1", .sound = "sndMove1", .to = {{{"sd2_pos_19"}, 683}, {{}, 682}}},
      {.handler = "f19_pillow2", .to = {{{}, 681}}},
      // Once unscrewed, the cover always shows closed when the painting is turned again.
      {.handler = "f19_bee1", .sound = "sndPaperflip", .to = {{{"sd_test_19"}, 686}, {{}, 685}}},
      {.handler = "f19_bee2", .sound = "sndPaperflip", .to = {{{}, 684}}},
      {.handler = "f19_usesd2", .sound = "sndOpenbox", .to = {{{}, 687}}},
      {.handler = "f19_usesd3", .sound = "sndClosebox", .to = {{{}, 686}}},
      {.handler = "f19_safe", .to = {{{"isafe_19"}, 689}, {{}, 688}}},
      {.handler = "f19_safe1", .sound = "sndOpenbox", .to = {{{"key2_pos_19"}, 691}, {{}, 690}}},
      {.handler = "f19_safe2", .sound = "sndClosebox", .to = {{{}, 689}}},
  });
  room->backs({
      {.handler = "f19_back1", .to = {{{}, 675}}},
      {.handler = "f19_back2", .to = {{{}, 687}}},
  });
  room->pickups({
      {.handler = "f19_getsd1", .item = "sd1", .frame = 678},
      {.handler = "f19_getsd2", .item = "sd2", .frame = 683},
      {.handler = "f19_getkey2", .item = "key2", .frame = 691},
  });
  room->uses({{.handler = "f19_usesd", .item = "sd", .sound = "sndTick", .frame = 686}});
  room->keys({{.handler = "f19_opendoor", .key = "key2", .sound = "sndOpendoor", .open = {{{}, 693}}}});

  // The shaft (slot 1) goes into the handle shown in the close-up; the screwdriver takes the
  // handle's place over slot 2. The shaft's slot is the one that was selected.
  room->applies({{.handler = "f19_usesd1",
                  .item = "sd1",
                  .sound = "sndBlade",
                  .hides = {"sd1", "sd2"},
                  .result = "sd",
                  .frame = 79}});

  room->lock(KeypadLock{.view = 688,
                        .display = "s19_numtxt",
                        .keys = "f19_no",
                        .reset = "f19_reset",
                        .enter = "f19_enter1",
                        .code = "468",
                        .success = {.flag = "isafe_19", .sounds = {"sndOpenbox"}, .frame = 690}});
  return room;
}

}  // namespace game::rooms
