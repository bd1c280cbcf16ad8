// Room s20, level 4: the kitchen. The butter from drawer 2 goes into the pan and the lighter
// from the table lights the cooker; key1 comes out of the melting butter and opens drawer 1,
// which holds the tap. Fitted on the basin, the tap fills the cup from the rack; the water
// poured into the blender floats up the hint, whose drawing with the tomato crate gives the
// box's code 294. Key2 in the box opens the door.
#include "game/game_document.h"
#include "game/rooms/gamehost.h"

namespace game::rooms {

std::shared_ptr<Room> makeS20(GameDocument& doc) {
  for (const char* item : {"lighter", "cup", "cup2", "butter", "tap", "key1", "hint", "key2"})
    doc.inventory().setIconArt(std::string("s20_") + item, std::string("s20/icon_") + item);

  auto room = makeRoom(doc, 20);
  // The rack's views share their hotspots and overlays; the open drawer differs.
  const std::vector<std::string> rack = {"s20_back1", "s20_getcup", "s20_tomato", "s20_box", "s20_blender"};
  auto rackView = [&](int frame, std::vector<std::string> more) {
    std::vector<std::string> hotspots = rack;
    hotspots.insert(hotspots.end(), more.begin(), more.end());
    return View{.frame = frame,
                .hotspots = std::move(hotspots),
                .overlays = {hideIf("s20_msk3", {"cup_pos_20"}), hideIf("s20_msk4", {"!cup2_test_20"})}};
  };
  room->views({
      {.frame = 695,
       .hotspots = {"s20_table", "s20_basin", "s20_cooker", "s20_rack", "s20_door"},
       .overlays = {hideIf("s20_msk1", {"tap_test_20"}), hideIf("s20_msk2", {"cup_pos_20"}),
                    hideIf("s20_lightersmall", {"lighter_pos_20"})},
       // The filled cup comes back however the player left the basin.
       .icons = {{"cup2", {"cup_test_20", "!cup2_test_20"}}}},
      {.frame = 696, .hotspots = {"s20_back1", "s20_getlighter"}},
      {.frame = 697, .hotspots = {"s20_back1"}},
      {.frame = 698, .hotspots = {"s20_back1", "s20_usetap"}},
      {.frame = 699, .hotspots = {"s20_back1", "s20_usetap2"}},
      {.frame = 700, .hotspots = {"s20_back1", "s20_usecup"}},
      {.frame = 701, .hotspots = {"s20_back1b", "s20_getcup2"}},
      {.frame = 702, .hotspots = {"s20_back1", "s20_usebutter"}},
      {.frame = 703, .hotspots = {"s20_back1", "s20_uselighter"}},
      {.frame = 704, .hotspots = {"s20_back1", "s20_getkey1"}},
      {.frame = 705, .hotspots = {"s20_back1"}},
      {.frame = 706, .hotspots = {"s20_back1", "s20_getkey1b"}},
      {.frame = 707, .hotspots = {"s20_back1"}},
      rackView(708, {"s20_drwr2", "s20_drwr1"}),
      rackView(709, {"s20_drwr2", "s20_drwrx", "s20_gettap"}),
      rackView(710, {"s20_drwr2", "s20_drwrx"}),
      rackView(711, {"s20_drwr1", "s20_drwrx", "s20_getbutter"}),
      rackView(712, {"s20_drwr1", "s20_drwrx"}),
      {.frame = 713, .hotspots = {"s20_back2"}},
      {.frame = 714, .hotspots = {"s20_back2", "s20_usecup2"}},
      {.frame = 715, .hotspots = {"s20_back2", "s20_gethint"}},
      {.frame = 716, .hotspots = {"s20_back2"}},
      {.frame = 717, .hotspots = {"s20_back2", "s20_box1"}},
      // The wheels are placed on this frame only: every visit starts them at their placed digits.
      {.frame = 718, .hotspots = {"s20_back2", "s20_enter1", "s20_lock1", "s20_lock2", "s20_lock3"}},
      {.frame = 719, .hotspots = {"s20_back2", "s20_getkey2", "s20_box2"}},
      {.frame = 720, .hotspots = {"s20_back2", "s20_box2"}},
      {.frame = 721, .hotspots = {"s20_back1", "s20_opendoor"}},
      {.frame = 722, .hotspots = {"s20_back1", "s20_endlevel"}},
  });
  room->closeups({{.frame = 80}});

  room->navs({
      {.handler = "f20_table", .to = {{{"lighter_pos_20"}, 697}, {{}, 696}}},
      {.handler = "f20_basin", .to = {{{"tap_test_20"}, 699}, {{}, 698}}},
      // Key1 taken decides before the cooker's state: once taken, the cooker shows it gone.
      {.handler = "f20_cooker",
       .to = {{{"key1_pos_20"}, 705}, {{"lighter_test_20"}, 704}, {{"butter_test_20"}, 703}, {{}, 702}}},
      {.handler = "f20_rack", .to = {{{}, 708}}},
      {.handler = "f20_door", .to = {{{}, 721}}},
      {.handler = "f20_tomato", .to = {{{}, 713}}},
      {.handler = "f20_box", .to = {{{}, 717}}},
      {.handler = "f20_blender", .to = {{{"hint_pos_20"}, 716}, {{"cup2_test_20"}, 715}, {{}, 714}}},
      {.handler = "f20_usetap2", .sound = "sndWater1", .to = {{{}, 700}}},
      {.handler = "f20_drwr2", .sound = "sndOpendrwr1", .to = {{{"butter_pos_20"}, 712}, {{}, 711}}},
      {.handler = "f20_drwrx", .sound = "sndClosedrwr1", .to = {{{}, 708}}},
      {.handler = "f20_box2", .sound = "sndClosebox", .to = {{{}, 717}}},
  });
  room->containers({{.handler = "f20_box1",
                     .state = "ibox_20",
                     .sound = "sndOpenbox",
                     .full = 719,
                     .empty = 720,
                     .content = "key2",
                     .lock = 718}});
  room->backs({
      {.handler = "f20_back1", .to = {{{}, 695}}},
      {.handler = "f20_back1b", .to = {{{}, 695}}, .gives = "cup2"},
      {.handler = "f20_back2", .to = {{{}, 708}}},
  });
  room->pickups({
      {.handler = "f20_getlighter", .item = "lighter", .frame = 697},
      {.handler = "f20_getkey1", .item = "key1", .frame = 705},
      {.handler = "f20_getkey1b", .item = "key1", .frame = 707},
      {.handler = "f20_gettap", .item = "tap", .frame = 710},
      {.handler = "f20_getbutter", .item = "butter", .frame = 712},
      {.handler = "f20_gethint", .item = "hint", .frame = 716},
      {.handler = "f20_getkey2", .item = "key2", .frame = 720},
      {.handler = "f20_getcup", .item = "cup", .overlays = {hideIf("s20_msk3")}},
      // The filled cup has no possession flag: it is held from the fill to the pour.
      {.handler = "f20_getcup2", .item = "cup2", .frame = 699, .flag = false},
  });
  room->uses({
      {.handler = "f20_usetap", .item = "tap", .sound = "sndTick", .frame = 699},
      // Without the cup the running water is turned off again.
      {.handler = "f20_usecup", .item = "cup", .sound = "sndWater2", .frame = 701, .elseSound = "sndBlade",
       .elseFrame = 699},
      {.handler = "f20_usebutter", .item = "butter", .sound = "sndClosefridge", .frame = 703},
      {.handler = "f20_uselighter", .item = "lighter", .sound = "sndLighter", .frame = 706},
      {.handler = "f20_usecup2", .item = "cup2", .sound = "sndWater1", .frame = 715},
  });
  room->keys({
      {.handler = "f20_drwr1", .key = "key1", .sound = "sndOpendrwr1", .open = {{{"tap_pos_20"}, 710}, {{}, 709}}},
      {.handler = "f20_opendoor", .key = "key2", .sound = "sndOpendoor", .open = {{{}, 722}}},
  });
  // The hint is spent when the box opens; its possession flag stays.
  room->lock(DigitLock{.view = 718,
                       .steps = {"f20_lock1", "f20_lock2", "f20_lock3"},
                       .fields = {"locktxt1_20", "locktxt2_20", "locktxt3_20"},
                       .stepSound = "sndLock",
                       .enter = "f20_enter1",
                       .codes = {"294"},
                       .success = {.flag = "ibox_20",
                                   .sounds = {"sndOpenbox"},
                                   .focreset = true,
                                   .hides = {"hint"},
                                   .frame = 719}});
  return room;
}

}  // namespace game::rooms
