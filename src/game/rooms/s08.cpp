// Room s08, level 15: a sitting room. The pencil from the vase, rubbed on the paper from the
// sofa, brings out the drawer's code; the cd from the commode shows the clock's hands, and the
// clock holds key1 for the closet, where the box is. The chessboard gives the safe's switches;
// the safe holds the pot. Sprayed, lit and with the pot on it, the fire gives the hot water
// that, poured into the box, frees key2 for the door.
#include "game/game_document.h"
#include "game/rooms/gamehost.h"

namespace game::rooms {

std::shared_ptr<Room> makeS08(GameDocument& doc) {
  for (const char* item :
       {"pencil", "paper", "paper2", "lighter", "cd", "key1", "box", "spray", "pot", "pot2", "key2"})
    doc.inventory().setIconArt(std::string("s08_") + item, std::string("s08/icon_") + item);

  auto room = makeRoom(doc, 8);
  const std::vector<Vis> commode = {hideIf("s08_msk2", {"!cd_pos_08"})};
  // The spray stands on the coffee table, seen from the room and from the sofa, until it is taken.
  const std::vector<Vis> table = {hideIf("s08_msk1", {"spray_pos_08"})};
  room->views({
      {.frame = 275,
       .hotspots = {"s08_sofa", "s08_table", "s08_vase", "s08_clock", "s08_fireplace", "s08_rack", "s08_commode",
                    "s08_door"},
       .overlays = table,
       // The hot pot comes back however the player left the fire, until it is poured.
       .icons = {{"pot2", {"pot_test_08", "!pot2_test_08"}}}},
      {.frame = 276, .hotspots = {"s08_back1", "s08_table", "s08_chess", "s08_getpaper"}, .overlays = table},
      {.frame = 277, .hotspots = {"s08_back1", "s08_table", "s08_chess"}, .overlays = table},
      {.frame = 278, .hotspots = {"s08_back2"}},
      {.frame = 279, .hotspots = {"s08_back1", "s08_getcd", "s08_opendrwr"}, .overlays = commode},
      // The wheels are placed on this frame only: every visit starts them at their placed digits.
      {.frame = 280, .hotspots = {"s08_back1", "s08_enter1", "s08_lock1", "s08_lock2", "s08_lock3"}},
      {.frame = 281, .hotspots = {"s08_back1", "s08_getcd", "s08_getlighter", "s08_closedrwr"}, .overlays = commode},
      {.frame = 282, .hotspots = {"s08_back1", "s08_getcd", "s08_closedrwr"}, .overlays = commode},
      {.frame = 283, .hotspots = {"s08_back1", "s08_getpencil"}},
      {.frame = 284, .hotspots = {"s08_back1"}},
      {.frame = 285, .hotspots = {"s08_back1", "s08_ptr1", "s08_ptr2"}},
      {.frame = 286, .hotspots = {"s08_back1", "s08_openclock"}},
      {.frame = 287, .hotspots = {"s08_back1", "s08_closeclock", "s08_getkey1"}},
      {.frame = 288, .hotspots = {"s08_back1", "s08_closeclock"}},
      {.frame = 289, .hotspots = {"s08_back1", "s08_opencloset", "s08_openrack"}},
      {.frame = 290, .hotspots = {"s08_back1", "s08_openrack", "s08_closecloset", "s08_getbox"}},
      {.frame = 291, .hotspots = {"s08_back1", "s08_openrack", "s08_closecloset"}},
      {.frame = 292, .hotspots = {"s08_back1", "s08_opencloset", "s08_opensafe", "s08_closecloset"}},
      {.frame = 293, .hotspots = {"s08_back1", "s08_enter2", "s08_swmr1", "s08_swmr2", "s08_swmr3"}},
      {.frame = 294,
       .hotspots = {"s08_back1", "s08_opencloset", "s08_closesafe", "s08_getpot", "s08_closecloset"}},
      {.frame = 295, .hotspots = {"s08_back1", "s08_opencloset", "s08_closesafe", "s08_closecloset"}},
      {.frame = 296, .hotspots = {"s08_back1", "s08_usespray"}},
      {.frame = 297, .hotspots = {"s08_back1", "s08_uselighter"}},
      {.frame = 298, .hotspots = {"s08_back1", "s08_usepot"}},
      {.frame = 299, .hotspots = {"s08_back3", "s08_getpot2"}},
      {.frame = 300, .hotspots = {"s08_back1", "s08_getspray"}},
      {.frame = 301, .hotspots = {"s08_back1"}},
      {.frame = 302, .hotspots = {"s08_back1", "s08_opendoor"}},
      {.frame = 303, .hotspots = {"s08_back1", "s08_endlevel"}},
  });
  room->closeups({{.frame = 27, .hotspots = {"s08_usepencil"}},
                  {.frame = 28},
                  {.frame = 29},
                  {.frame = 30, .hotspots = {"s08_openbox"}},
                  {.frame = 31, .hotspots = {"s08_usepot2"}},
                  {.frame = 32, .hotspots = {"s08_closebox"}},
                  {.frame = 33, .hotspots = {"s08_getkey2"}}});

  room->navs({
      {.handler = "f08_sofa", .to = {{{"paper_pos_08"}, 277}, {{}, 276}}},
      {.handler = "f08_chess", .to = {{{}, 278}}},
      {.handler = "f08_table", .to = {{{"spray_pos_08"}, 301}, {{}, 300}}},
      {.handler = "f08_vase", .to = {{{"pencil_pos_08"}, 284}, {{}, 283}}},
      {.handler = "f08_commode", .to = {{{}, 279}}},
      {.handler = "f08_closedrwr", .sound = "sndClosedrwr1", .to = {{{}, 279}}},
      {.handler = "f08_clock", .to = {{{"iclock_08"}, 286}, {{}, 285}}},
      {.handler = "f08_openclock", .sound = "sndMove1", .to = {{{"key1_pos_08"}, 288}, {{}, 287}}},
      {.handler = "f08_closeclock", .sound = "sndClosebox", .to = {{{}, 286}}},
      {.handler = "f08_rack", .to = {{{}, 289}}},
      // The rack's second door has no lock.
      {.handler = "f08_openrack", .sound = "sndOpencloset", .to = {{{}, 292}}},
      {.handler = "f08_closecloset", .sound = "sndClosecloset", .to = {{{}, 289}}},
      {.handler = "f08_closesafe", .sound = "sndClosefridge", .to = {{{}, 292}}},
      {.handler = "f08_fireplace", .to = {{{"lighter_test_08"}, 298}, {{"spray_test_08"}, 297}, {{}, 296}}},
      {.handler = "f08_door", .to = {{{}, 302}}},
  });
  room->containers({
      {.handler = "f08_opendrwr", .state = "idrwr_08", .sound = "sndOpendrwr1", .full = 281, .empty = 282,
       .content = "lighter", .lock = 280},
      {.handler = "f08_opensafe", .state = "isafe_08", .sound = "sndOpenfridge", .full = 294, .empty = 295,
       .content = "pot", .lock = 293},
  });
  room->backs({
      {.handler = "f08_back1", .to = {{{}, 275}}},
      {.handler = "f08_back2", .to = {{{"paper_pos_08"}, 277}, {{}, 276}}},
      // Handed over whether or not it was picked up; it has no possession flag.
      {.handler = "f08_back3", .to = {{{}, 275}}, .gives = "pot2"},
  });
  room->pickups({
      {.handler = "f08_getpaper", .item = "paper", .frame = 277},
      {.handler = "f08_getpencil", .item = "pencil", .frame = 284},
      {.handler = "f08_getlighter", .item = "lighter", .frame = 282},
      {.handler = "f08_getkey1", .item = "key1", .frame = 288},
      {.handler = "f08_getbox", .item = "box", .frame = 291},
      {.handler = "f08_getpot", .item = "pot", .frame = 295},
      {.handler = "f08_getspray", .item = "spray", .frame = 301},
      // In place, once: the cd's spot on the commode shows bare from then on.
      {.handler = "f08_getcd", .item = "cd", .overlays = {showIf("s08_msk2")}},
      {.handler = "f08_getpot2", .item = "pot2", .frame = 298, .flag = false},
  });
  room->uses({
      {.handler = "f08_usespray", .item = "spray", .sound = "sndSpray", .frame = 297},
      {.handler = "f08_uselighter", .item = "lighter", .sound = "sndLighter", .frame = 298},
      {.handler = "f08_usepot", .item = "pot", .sound = "sndSpill", .frame = 299},
  });
  room->keys({
      {.handler = "f08_opencloset", .key = "key1", .sound = "sndOpencloset",
       .open = {{{"box_pos_08"}, 291}, {{}, 290}}},
      {.handler = "f08_opendoor", .key = "key2", .sound = "sndOpendoor", .open = {{{}, 303}}},
  });

  // The paper's close-up: the pencil rubbed on it brings out the drawer's code.
  room->applies({{.handler = "f08_usepencil", .item = "pencil", .sound = "sndScratch", .hides = {"pencil", "paper"},
                  .result = "paper2", .frame = 28}});
  // The box's close-up: shut, open and dry, open with the hot water in it, open with key2.
  room->moves({
      {.handler = "f08_openbox", .sound = "sndOpenbox", .to = {{{"pot2_test_08"}, 33}, {{}, 31}}},
      {.handler = "f08_closebox", .sound = "sndClosebox", .to = {{{}, 30}}},
  });
  // The open box takes the hot water while pot2 is selected; tapped otherwise it shuts again,
  // which no combination row of the kit does.
  room->handler("f08_usepot2", [&r = *room](rt::DisplayObject*) {
    RoomHost& host = r.host();
    if (host.flag("pot2_foc_08")) {
      host.play("sndSpill");
      host.setFlag("pot2_foc_08", false);
      host.setFlag("pot2_test_08", true);
      host.showIcon("s08_pot2", false);
      host.releaseSlot("s08_pot2");
      host.showCloseup(32);
    } else {
      host.play("sndClosebox");
      host.showCloseup(30);
    }
  }, {}, {30, 32});
  // The one take-out that also sets the taken item's possession flag; the box is used up
  // for key2. Otherwise the kit's take-out: the box leaves deselected, the view closes.
  room->handler("f08_getkey2", [&r = *room](rt::DisplayObject*) {
    RoomHost& host = r.host();
    host.play("sndGetitem");
    host.setFlag("key2_pos_08", true);
    host.showIcon("s08_key2", true);
    host.showIcon("s08_box", false);
    host.setFlag("box_foc_08", false);
    host.releaseSlot("s08_box");
    host.closeCloseup();
  });

  // The drawer: the paper in either form is its clue and is spent when it opens.
  room->lock(DigitLock{.view = 280,
                       .steps = {"f08_lock1", "f08_lock2", "f08_lock3"},
                       .fields = {"locktxt1_08", "locktxt2_08", "locktxt3_08"},
                       .stepSound = "sndClick",
                       .enter = "f08_enter1",
                       .codes = {"613"},
                       .success = {.flag = "idrwr_08", .sounds = {"sndOpendrwr1"}, .focreset = true,
                                   .hides = {"paper", "paper2"}, .frame = 281}});
  // The clock: both hands turn in twelfths and are judged after every tap; a miss is silent.
  // Each visit starts them at 0 and 30.
  room->lock(RotationLock{.view = 285,
                          .steps = {"f08_ptr"},
                          .pointers = {"s08_ptr1", "s08_ptr2"},
                          .step = 30,
                          .stepSound = "sndTick",
                          .code = {{60}, {-60}},
                          .start = {0, 30},
                          .success = {.flag = "iclock_08", .sounds = {"sndBeepreset"}, .focreset = true,
                                      .hides = {"cd"}, .frame = 286},
                          .failure = {}});
  // The safe: three switches of six positions each.
  room->lock(SwitchLock{.view = 293,
                        .steps = {"f08_swmr1", "f08_swmr2", "f08_swmr3"},
                        .counters = {"is1_08", "is2_08", "is3_08"},
                        .clips = {"s08_mirmc1", "s08_mirmc2", "s08_mirmc3"},
                        .k = 6,
                        .stepSound = "sndBeep",
                        .enter = "f08_enter2",
                        .code = {2, 4, 5},
                        .success = {.flag = "isafe_08", .sounds = {"sndBeepreset", "sndOpenfridge"}, .focreset = true,
                                    .frame = 294}});
  return room;
}


}  // namespace game::rooms
