// Room s05, level 3: a child's bedroom. The doll and the pillow hide the two halves of a note,
// the drawer and the bike the two halves of a pair of pliers. The pliers free the wardrobe, whose
// drawing opens the bed base; its milk brings out the hands on the note, and the hands open the
// alarm clock, which holds the door key.
#include "game/game_document.h"
#include "game/rooms/gamehost.h"

namespace game::rooms {

std::shared_ptr<Room> makeS05(GameDocument& doc) {
  for (const char* item : {"pliers1", "pliers2", "pliers3", "hint1", "hint2", "hint3", "hint4", "milk", "key2"})
    doc.inventory().setIconArt(std::string("s05_") + item, std::string("s05/icon_") + item);

  auto room = makeRoom(doc, 5);
  room->share({{"s05_closewardrobe1", "f05_closewardrobe"}, {"s05_closewardrobe2", "f05_closewardrobe"}});
  room->views({
      // The wire round the wardrobe's handles shows until the pliers cut it.
      {.frame = 185,
       .hotspots = {"s05_mirror", "s05_bed", "s05_bedb", "s05_bike", "s05_wardrobe", "s05_door"},
       .overlays = {hideIf("s05_wardrobewire", {"pliers3_test_05"})}},
      // The mirror corner: the drawer and the doll.
      {.frame = 186, .hotspots = {"s05_back1", "s05_opendrwr", "s05_doll1"}},
      {.frame = 187, .hotspots = {"s05_back1", "s05_doll1", "s05_closedrwr", "s05_getpliers1"}},
      {.frame = 188, .hotspots = {"s05_back1", "s05_closedrwr", "s05_doll1"}},
      {.frame = 189, .hotspots = {"s05_back1", "s05_opendrwr", "s05_doll2", "s05_gethint1"}},
      {.frame = 190, .hotspots = {"s05_back1", "s05_opendrwr", "s05_doll2"}},
      // The bed: the pillow and the alarm clock.
      {.frame = 191, .hotspots = {"s05_back1", "s05_pillow1", "s05_alarm"}},
      {.frame = 192, .hotspots = {"s05_back1", "s05_pillow2", "s05_alarm", "s05_gethint2"}},
      {.frame = 193, .hotspots = {"s05_back1", "s05_pillow2", "s05_alarm"}},
      // The alarm clock: emptied (from the bed), its hands, open with the key, just emptied.
      {.frame = 194, .hotspots = {"s05_back2"}},
      {.frame = 195, .hotspots = {"s05_back2", "s05_enter1", "s05_ptr1", "s05_ptr2"}},
      {.frame = 196, .hotspots = {"s05_back2", "s05_getkey2"}},
      {.frame = 197, .hotspots = {"s05_back2"}},
      // The bed base: shut, its wheels, open with the milk, open and empty.
      {.frame = 198, .hotspots = {"s05_back1", "s05_openbed"}},
      {.frame = 199, .hotspots = {"s05_back1", "s05_enter2", "s05_rot1", "s05_rot2", "s05_rot3", "s05_rot4"}},
      {.frame = 200, .hotspots = {"s05_back1", "s05_getmilk"}},
      {.frame = 201, .hotspots = {"s05_back1", "s05_closebed"}},
      {.frame = 202, .hotspots = {"s05_back1", "s05_getpliers2"}},
      {.frame = 203, .hotspots = {"s05_back1"}},
      {.frame = 204, .hotspots = {"s05_back1", "s05_usepliers3"}},
      {.frame = 205, .hotspots = {"s05_back1", "s05_openwardrobe"}},
      {.frame = 206, .hotspots = {"s05_back1", "s05_closewardrobe1", "s05_closewardrobe2"}},
      {.frame = 207, .hotspots = {"s05_back1", "s05_opendoor"}},
      {.frame = 208, .hotspots = {"s05_back1", "s05_endlevel"}},
  });
  room->closeups({{.frame = 19, .hotspots = {"s05_usepliers2"}},
                  {.frame = 20},
                  {.frame = 21, .hotspots = {"s05_usemilk"}},
                  {.frame = 22}});

  room->navs({
      {.handler = "f05_mirror", .to = {{{}, 186}}},
      {.handler = "f05_bed", .to = {{{}, 191}}},
      {.handler = "f05_bedb", .to = {{{}, 198}}},
      {.handler = "f05_bike", .to = {{{"pliers2_pos_05"}, 203}, {{}, 202}}},
      {.handler = "f05_wardrobe", .to = {{{"pliers3_test_05"}, 205}, {{}, 204}}},
      {.handler = "f05_door", .to = {{{}, 207}}},
      {.handler = "f05_opendrwr", .sound = "sndOpencloset", .to = {{{"pliers1_pos_05"}, 188}, {{}, 187}}},
      {.handler = "f05_closedrwr", .sound = "sndClosecloset", .to = {{{}, 186}}},
      {.handler = "f05_doll1", .sound = "sndMove1", .to = {{{"hint1_pos_05"}, 190}, {{}, 189}}},
      {.handler = "f05_doll2", .to = {{{}, 186}}},
      {.handler = "f05_pillow1", .sound = "sndMove1", .to = {{{"hint2_pos_05"}, 193}, {{}, 192}}},
      {.handler = "f05_pillow2", .to = {{{}, 191}}},
      {.handler = "f05_alarm", .to = {{{"key2_pos_05"}, 194}, {{"ialarm_05"}, 196}, {{}, 195}}},
      {.handler = "f05_closebed", .sound = "sndTick", .to = {{{}, 198}}},
      {.handler = "f05_openwardrobe", .sound = "sndOpenwardrobe", .to = {{{}, 206}}},
      {.handler = "f05_closewardrobe", .sound = "sndClosewardrobe", .to = {{{}, 205}}},
  });
  room->containers({{.handler = "f05_openbed", .state = "ibed_05", .sound = "sndMove1",
                     .full = 200, .empty = 201, .content = "milk", .lock = 199}});
  // The two halves of the note make hint3, whichever is picked up second.
  room->pickups({
      {.handler = "f05_getpliers1", .item = "pliers1", .frame = 188},
      {.handler = "f05_gethint1", .item = "hint1", .frame = 190, .pieces = {"hint1", "hint2"}, .whole = "hint3"},
      {.handler = "f05_gethint2", .item = "hint2", .frame = 193, .pieces = {"hint1", "hint2"}, .whole = "hint3"},
      {.handler = "f05_getkey2", .item = "key2", .frame = 197},
      {.handler = "f05_getmilk", .item = "milk", .frame = 201},
      {.handler = "f05_getpliers2", .item = "pliers2", .frame = 203},
  });
  room->uses({{.handler = "f05_usepliers3", .item = "pliers3", .sound = "sndBlade", .frame = 205}});
  room->keys({{.handler = "f05_opendoor", .key = "key2", .sound = "sndOpendoor", .open = {{{}, 208}}}});
  room->backs({{.handler = "f05_back1", .to = {{{}, 185}}}, {.handler = "f05_back2", .to = {{{}, 191}}}});
  room->applies({
      {.handler = "f05_usepliers2", .item = "pliers2", .sound = "sndTick", .hides = {"pliers2", "pliers1"},
       .result = "pliers3", .frame = 20},
      {.handler = "f05_usemilk", .item = "milk", .sound = "sndSpill", .hides = {"milk", "hint3"},
       .result = "hint4", .frame = 22},
  });

  // The alarm clock: both hands turn in twelfths and are judged after every tap; a tap that
  // does not open it sounds closed. Each visit starts them at ten past ten.
  room->lock(RotationLock{.view = 195,
                          .steps = {"f05_ptr"},
                          .pointers = {"s05_ptr1", "s05_ptr2"},
                          .step = 30,
                          .stepSound = "sndClick",
                          .code = {{-150}, {-90}},
                          .start = {-60, 60},
                          .success = {.flag = "ialarm_05", .sounds = {"sndLock"}, .focreset = true,
                                      .hides = {"hint4"}, .frame = 196}});
  // The clock's stop button: the hands alone open it.
  room->handler("f05_enter1", {});
  // The bed base: four wheels in sixths, tested by its OPEN button; they keep their placed angles.
  room->lock(RotationLock{.view = 199,
                          .steps = {"f05_rot1", "f05_rot2", "f05_rot3", "f05_rot4"},
                          .pointers = {"s05_wheel1", "s05_wheel2", "s05_wheel3", "s05_wheel4"},
                          .step = 60,
                          .stepSound = "sndLock",
                          .enter = "f05_enter2",
                          .code = {{0}, {60}, {180}, {-60}},
                          .success = {.flag = "ibed_05", .sounds = {"sndClick"}, .frame = 200}});
  return room;
}

}  // namespace game::rooms
