// Room s03, level 12: the gallery. The torch from the showcase lights the prism from behind the
// third picture, and the lit prism shows the box's gears; the box holds the cloth, whose dots
// open the statue's plinth with key1. The wall behind the first two pictures shows the cage's
// bars; in the open cage key1 turns the laser off, and the statue's glass cutter then opens the
// glass case with the door key.
#include "game/game_document.h"
#include "game/rooms/gamehost.h"

namespace game::rooms {

std::shared_ptr<Room> makeS03(GameDocument& doc) {
  for (const char* item : {"cutter", "torch", "prism", "key1", "cloth", "key2"})
    doc.inventory().setIconArt(std::string("s03_") + item, std::string("s03/icon_") + item);

  auto room = makeRoom(doc, 3);
  room->views({
      // The laser's beams go once key1 has turned its switch.
      {.frame = 115,
       .hotspots = {"s03_vatrine", "s03_cage", "s03_box", "s03_pic1", "s03_pic2", "s03_pic3", "s03_statue", "s03_laser",
                    "s03_door"},
       .overlays = {hideIf("s03_msk1", {"key1_test_03"})}},
      {.frame = 116, .hotspots = {"s03_back1", "s03_openvatrine"}},
      {.frame = 117, .hotspots = {"s03_back1", "s03_openvatrine"}},
      {.frame = 118, .hotspots = {"s03_back1", "s03_closevatrine", "s03_gettorch"}},
      {.frame = 119, .hotspots = {"s03_back1", "s03_closevatrine"}},
      {.frame = 120, .hotspots = {"s03_back1", "s03_opencage"}},
      // The bars are placed on this frame only and set to their start height on every visit.
      {.frame = 121, .hotspots = {"s03_back1", "s03_enter1", "s03_lock1", "s03_lock2", "s03_lock3", "s03_lock4"}},
      {.frame = 122, .hotspots = {"s03_back1", "s03_usekey1", "s03_closecage"}},
      {.frame = 123, .hotspots = {"s03_back1", "s03_laseroff"}},
      {.frame = 124, .hotspots = {"s03_back1", "s03_closecage2"}},
      {.frame = 125, .hotspots = {"s03_back1", "s03_opencage2"}},
      {.frame = 126, .hotspots = {"s03_back1", "s03_openbox"}},
      // The gears keep their placed angles: every visit starts them pointing up.
      {.frame = 127, .hotspots = {"s03_back1", "s03_enter2", "s03_mgear1", "s03_mgear2", "s03_mgear3"}},
      {.frame = 128, .hotspots = {"s03_back1", "s03_closebox", "s03_getcloth"}},
      {.frame = 129, .hotspots = {"s03_back1", "s03_closebox"}},
      {.frame = 130, .hotspots = {"s03_back1", "s03_movepic1"}},
      {.frame = 131, .hotspots = {"s03_back1", "s03_backpic1", "s03_getprism"}},
      {.frame = 132, .hotspots = {"s03_back1", "s03_backpic1"}},
      {.frame = 133, .hotspots = {"s03_back1", "s03_movepic2"}},
      {.frame = 134, .hotspots = {"s03_back1", "s03_backpic2"}},
      {.frame = 135, .hotspots = {"s03_back1", "s03_movepic3"}},
      {.frame = 136, .hotspots = {"s03_back1", "s03_backpic3"}},
      {.frame = 137, .hotspots = {"s03_back1", "s03_getcutter", "s03_statue2"}},
      {.frame = 138, .hotspots = {"s03_back1", "s03_statue2"}},
      {.frame = 139, .hotspots = {"s03_back2", "s03_openstatue"}},
      {.frame = 140, .hotspots = {"s03_back2", "s03_enter3", "s03_swmr1", "s03_swmr2", "s03_swmr3"}},
      {.frame = 141, .hotspots = {"s03_back2", "s03_getkey1"}},
      {.frame = 142, .hotspots = {"s03_back2", "s03_closestatue"}},
      {.frame = 143, .hotspots = {"s03_back1"}},
      {.frame = 144, .hotspots = {"s03_back1", "s03_usecutter"}},
      {.frame = 145, .hotspots = {"s03_back1", "s03_getkey2"}},
      {.frame = 146, .hotspots = {"s03_back1"}},
      {.frame = 147, .hotspots = {"s03_back1", "s03_opendoor"}},
      {.frame = 148, .hotspots = {"s03_back1", "s03_endlevel"}},
  });
  room->closeups({{.frame = 12}, {.frame = 13, .hotspots = {"s03_usetorch"}}, {.frame = 14}});

  room->navs({
      {.handler = "f03_box", .to = {{{}, 126}}},
      {.handler = "f03_pic1", .to = {{{}, 135}}},
      {.handler = "f03_pic2", .to = {{{}, 133}}},
      {.handler = "f03_pic3", .to = {{{}, 130}}},
      {.handler = "f03_door", .to = {{{}, 147}}},
      {.handler = "f03_statue2", .to = {{{}, 139}}},
      {.handler = "f03_movepic2", .sound = "sndMove1", .to = {{{}, 134}}},
      {.handler = "f03_movepic3", .sound = "sndMove1", .to = {{{}, 136}}},
      // Putting a picture back leaves an open close-up as it is.
      {.handler = "f03_backpic1", .sound = "sndClosefridge", .to = {{{}, 130}}},
      {.handler = "f03_backpic2", .sound = "sndClosefridge", .to = {{{}, 133}}},
      {.handler = "f03_backpic3", .sound = "sndClosefridge", .to = {{{}, 135}}},
      {.handler = "f03_closecage", .sound = "sndClosebox", .to = {{{}, 120}}},
      {.handler = "f03_closecage2", .sound = "sndClosebox", .to = {{{}, 125}}},
      {.handler = "f03_closebox", .sound = "sndClosebox", .to = {{{}, 126}}},
      {.handler = "f03_closestatue", .sound = "sndClosebox", .to = {{{}, 139}}},
      {.handler = "f03_opencage2", .sound = "sndOpenbox", .to = {{{}, 124}}},
      {.handler = "f03_laseroff", .sound = "sndBeepreset", .to = {{{}, 124}}},
      {.handler = "f03_vatrine", .to = {{{"torch_pos_03"}, 117}, {{}, 116}}},
      {.handler = "f03_openvatrine", .sound = "sndOpenfridge", .to = {{{"torch_pos_03"}, 119}, {{}, 118}}},
      {.handler = "f03_closevatrine", .sound = "sndClosefridge", .to = {{{"torch_pos_03"}, 117}, {{}, 116}}},
      // The laser counts as off from the moment key1 turns its switch.
      {.handler = "f03_cage", .to = {{{"key1_test_03"}, 125}, {{}, 120}}},
      {.handler = "f03_movepic1", .sound = "sndMove1", .to = {{{"prism_pos_03"}, 132}, {{}, 131}}},
      {.handler = "f03_statue", .to = {{{"cutter_pos_03"}, 138}, {{}, 137}}},
      {.handler = "f03_laser",
       .to = {{{"key2_pos_03"}, 146}, {{"cutter_test_03"}, 145}, {{"key1_test_03"}, 144}, {{}, 143}}},
  });
  room->containers({
      {.handler = "f03_opencage", .state = "ilaser_03", .sound = "sndOpenbox", .full = 122, .lock = 121},
      {.handler = "f03_openbox", .state = "ibox_03", .sound = "sndOpenbox", .full = 128, .empty = 129,
       .content = "cloth", .lock = 127},
      {.handler = "f03_openstatue", .state = "istatue_03", .sound = "sndOpendrwr1", .full = 141, .empty = 142,
       .content = "key1", .lock = 140},
  });
  room->backs({
      {.handler = "f03_back1", .to = {{{}, 115}}},
      {.handler = "f03_back2", .to = {{{"cutter_pos_03"}, 138}, {{}, 137}}},
  });
  room->pickups({
      {.handler = "f03_gettorch", .item = "torch", .frame = 119},
      {.handler = "f03_getcloth", .item = "cloth", .frame = 129},
      {.handler = "f03_getprism", .item = "prism", .frame = 132},
      {.handler = "f03_getcutter", .item = "cutter", .frame = 138},
      {.handler = "f03_getkey1", .item = "key1", .frame = 142},
      {.handler = "f03_getkey2", .item = "key2", .frame = 146},
  });
  room->uses({
      {.handler = "f03_usekey1", .item = "key1", .sound = "sndTick", .frame = 123},
      {.handler = "f03_usecutter", .item = "cutter", .sound = "sndGlass", .frame = 145},
  });
  room->keys({{.handler = "f03_opendoor", .key = "key2", .sound = "sndOpendoor", .open = {{{}, 148}}}});
  // The torch, selected after the prism, shines on it in the prism's close-up.
  room->applies({{.handler = "f03_usetorch",
                  .item = "torch",
                  .sound = "sndClick",
                  .used = true,
                  .hides = {"torch"},
                  .frame = 14}});

  // The cage: four bars cycling 61.5, 119 and 4, judged by inequalities.
  room->lock(BarLock{.view = 121,
                     .steps = {"f03_lock1", "f03_lock2", "f03_lock3", "f03_lock4"},
                     .bars = {"s03_push1", "s03_push2", "s03_push3", "s03_push4"},
                     .stepSound = "sndBeep",
                     .limit = 100,
                     .add = 57.5,
                     .reset = 4,
                     .start = 61.5,
                     .enter = "f03_enter1",
                     .code = {{BarTest::AtMost, 5}, {BarTest::AtMost, 5}, {BarTest::AtLeast, 60}, {BarTest::AtLeast, 110}},
                     .success = {.flag = "ilaser_03", .sounds = {"sndOpenbox"}, .frame = 122}});
  // The box: three gears in twelfths; the prism is spent.
  room->lock(RotationLock{.view = 127,
                          .steps = {"f03_mgear1", "f03_mgear2", "f03_mgear3"},
                          .pointers = {"s03_gear1", "s03_gear2", "s03_gear3"},
                          .step = 30,
                          .stepSound = "sndClick",
                          .enter = "f03_enter2",
                          .code = {{120}, {90}, {30}},
                          .success = {.flag = "ibox_03",
                                      .sounds = {"sndOpenbox"},
                                      .focreset = true,
                                      .hides = {"prism"},
                                      .frame = 128}});
  // The statue: three windows of 0 to 6 dots; the cloth is spent.
  room->lock(SwitchLock{.view = 140,
                        .steps = {"f03_swmr1", "f03_swmr2", "f03_swmr3"},
                        .counters = {"is1_03", "is2_03", "is3_03"},
                        .clips = {"s03_mirmc1", "s03_mirmc2", "s03_mirmc3"},
                        .k = 7,
                        .stepSound = "sndClick",
                        .enter = "f03_enter3",
                        .code = {5, 3, 4},
                        .success = {.flag = "istatue_03",
                                    .sounds = {"sndOpendrwr1"},
                                    .focreset = true,
                                    .hides = {"cloth"},
                                    .frame = 141}});
  return room;
}


}  // namespace game::rooms
