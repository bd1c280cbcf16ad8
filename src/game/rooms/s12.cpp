// Room s12, level 16: a lounge bar with a bathroom. The bag on the sofa holds the mirror; the
// hint under the tender's bottle, read in the mirror, gives the closet's code. The ladder from
// behind the sofa, lengthened under the counter, reaches the closet up on the loft, which holds
// the barrel's tap. The jar filled at the barrel and poured into the cups shows the speaker
// box's switches; its key1 opens the bathroom. The cutter cuts the fan's wire, the toilet
// hides the stick, and wire and stick bring key2 out of the cistern for the door.
#include "game/game_document.h"
#include "game/rooms/gamehost.h"

namespace game::rooms {

std::shared_ptr<Room> makeS12(GameDocument& doc) {
  for (const char* item : {"bag", "mirror", "mirror2", "ladder1", "ladder2", "jar", "jar2", "key1", "hint", "tap",
                           "cutter", "wire", "stick", "key2"})
    doc.inventory().setIconArt(std::string("s12_") + item, std::string("s12/icon_") + item);

  auto room = makeRoom(doc, 12);
  // The tender's views share their hotspots and overlays; the bottle and the hint differ.
  const std::vector<Vis> tender = {hideIf("s12_msk1", {"jar_pos_12"}), hideIf("s12_msk2", {"ladder2_test_12"})};
  auto tenderView = [&](int frame, std::vector<std::string> more) {
    std::vector<std::string> hotspots = {"s12_back1", "s12_getjar", "s12_under", "s12_up", "s12_drinks"};
    hotspots.insert(hotspots.end(), more.begin(), more.end());
    return View{.frame = frame, .hotspots = std::move(hotspots), .overlays = tender};
  };
  room->views({
      {.frame = 410,
       .hotspots = {"s12_sofa1", "s12_cups", "s12_tender", "s12_speaker", "s12_barel", "s12_door"},
       // The cups on the shelf show the juice once it is poured, as their own view does.
       .overlays = {hideIf("s12_msk3", {"!jar2_test_12"})},
       // The filled jar comes back however the player left the barrel, until it is poured.
       .icons = {{"jar2", {"jar_test_12", "!jar2_test_12"}}}},
      {.frame = 411, .hotspots = {"s12_back1", "s12_getbag", "s12_sofa2"}},
      {.frame = 412, .hotspots = {"s12_back1", "s12_sofa2"}},
      {.frame = 413, .hotspots = {"s12_back2", "s12_getladder1"}},
      {.frame = 414, .hotspots = {"s12_back2"}},
      {.frame = 415, .hotspots = {"s12_back1", "s12_usejar2"}},
      {.frame = 416, .hotspots = {"s12_back1"}},
      tenderView(417, {"s12_bottle1"}),
      tenderView(418, {"s12_bottle2", "s12_gethint"}),
      tenderView(419, {"s12_bottle2"}),
      {.frame = 420, .hotspots = {"s12_back3"}},
      {.frame = 421, .hotspots = {"s12_back3", "s12_useladder1"}},
      {.frame = 422, .hotspots = {"s12_back3"}},
      {.frame = 423, .hotspots = {"s12_back3", "s12_useladder2"}},
      {.frame = 424, .hotspots = {"s12_back3", "s12_useladder3"}},
      {.frame = 425, .hotspots = {"s12_back4", "s12_opencloset"}},
      // The wheels are placed on this frame only: every visit starts them at their placed digits.
      {.frame = 426, .hotspots = {"s12_back4", "s12_enter1", "s12_lock1", "s12_lock2", "s12_lock3"}},
      {.frame = 427, .hotspots = {"s12_back4", "s12_closecloset", "s12_gettap"}},
      {.frame = 428, .hotspots = {"s12_back4", "s12_closecloset"}},
      {.frame = 429, .hotspots = {"s12_back1", "s12_openbox"}},
      {.frame = 430, .hotspots = {"s12_back1", "s12_enter2", "s12_btn1", "s12_btn2", "s12_btn3"}},
      {.frame = 431, .hotspots = {"s12_back1", "s12_closebox", "s12_getkey1"}},
      {.frame = 432, .hotspots = {"s12_back1", "s12_closebox"}},
      {.frame = 433, .hotspots = {"s12_back1", "s12_bathroom", "s12_usetap"}},
      {.frame = 434, .hotspots = {"s12_back1", "s12_bathroom", "s12_usejar"}},
      {.frame = 436, .hotspots = {"s12_back1", "s12_openbathroom"}},
      {.frame = 437, .hotspots = {"s12_back1", "s12_openbathroom2"}},
      {.frame = 438, .hotspots = {"s12_back5", "s12_uriner", "s12_fan", "s12_doorb"}},
      {.frame = 439, .hotspots = {"s12_back7", "s12_getcutter"}},
      {.frame = 440, .hotspots = {"s12_back7"}},
      {.frame = 441, .hotspots = {"s12_back7", "s12_getwire"}},
      {.frame = 442, .hotspots = {"s12_back7"}},
      {.frame = 443, .hotspots = {"s12_back7", "s12_opendoorb"}},
      // The toilet's lid rests ajar on the stick until the stick is taken.
      {.frame = 444,
       .hotspots = {"s12_back7", "s12_closedoorb", "s12_toilet1", "s12_sefon1"},
       .overlays = {hideIf("s12_msk5", {"stick_pos_12"})}},
      {.frame = 446, .hotspots = {"s12_back8", "s12_toilet2"}, .overlays = {hideIf("s12_msk4", {"stick_pos_12"})}},
      {.frame = 447, .hotspots = {"s12_back8", "s12_toilet3", "s12_getstick"}},
      {.frame = 448, .hotspots = {"s12_back8", "s12_toilet3"}},
      {.frame = 449, .hotspots = {"s12_back8", "s12_sefon2"}},
      {.frame = 450, .hotspots = {"s12_back8", "s12_sefon3", "s12_usewire"}},
      {.frame = 452, .hotspots = {"s12_back8", "s12_sefon3", "s12_usestick"}},
      {.frame = 453, .hotspots = {"s12_back8", "s12_sefon3", "s12_getkey2"}},
      {.frame = 454, .hotspots = {"s12_back8", "s12_sefon3"}},
      {.frame = 455, .hotspots = {"s12_back1", "s12_opendoor"}},
      {.frame = 456, .hotspots = {"s12_back1", "s12_endlevel"}},
  });
  room->closeups({{.frame = 52, .hotspots = {"s12_getmirror"}},
                  {.frame = 53, .hotspots = {"s12_usehint"}},
                  {.frame = 54}});

  room->navs({
      {.handler = "f12_sofa1", .to = {{{"bag_pos_12"}, 412}, {{}, 411}}},
      {.handler = "f12_cups", .to = {{{"jar2_test_12"}, 416}, {{}, 415}}},
      {.handler = "f12_tender", .to = {{{}, 417}}},
      {.handler = "f12_speaker", .to = {{{}, 429}}},
      {.handler = "f12_barel", .to = {{{"tap_test_12"}, 434}, {{}, 433}}},
      {.handler = "f12_door", .to = {{{}, 455}}},
      {.handler = "f12_sofa2", .to = {{{"ladder1_pos_12"}, 414}, {{}, 413}}},
      {.handler = "f12_bottle1", .sound = "sndMove1", .to = {{{"hint_pos_12"}, 419}, {{}, 418}}},
      {.handler = "f12_bottle2", .sound = "sndClosebook", .to = {{{}, 417}}},
      {.handler = "f12_under", .to = {{{"ladder1_test_12"}, 422}, {{}, 421}}},
      {.handler = "f12_up", .to = {{{"ladder2_test_12"}, 424}, {{}, 423}}},
      {.handler = "f12_drinks", .to = {{{}, 420}}},
      {.handler = "f12_useladder3", .to = {{{}, 425}}},
      {.handler = "f12_closecloset", .sound = "sndClosecloset", .to = {{{}, 425}}},
      {.handler = "f12_closebox", .sound = "sndClosebox", .to = {{{}, 429}}},
      {.handler = "f12_bathroom", .to = {{{}, 436}}},
      {.handler = "f12_openbathroom2", .to = {{{}, 438}}},
      {.handler = "f12_uriner", .to = {{{"cutter_pos_12"}, 440}, {{}, 439}}},
      {.handler = "f12_fan", .to = {{{"wire_pos_12"}, 442}, {{}, 441}}},
      {.handler = "f12_doorb", .to = {{{}, 443}}},
      {.handler = "f12_opendoorb", .sound = "sndOpendoor", .to = {{{}, 444}}},
      {.handler = "f12_closedoorb", .sound = "sndClosedrwr1", .to = {{{}, 443}}},
      {.handler = "f12_toilet1", .to = {{{}, 446}}},
      {.handler = "f12_sefon1", .to = {{{}, 449}}},
      {.handler = "f12_toilet2", .sound = "sndMove1", .to = {{{"stick_pos_12"}, 448}, {{}, 447}}},
      {.handler = "f12_toilet3", .sound = "sndClosefridge", .to = {{{}, 446}}},
      // Taken decides before used: once key2 is out, the cistern always shows it gone.
      {.handler = "f12_sefon2",
       .sound = "sndMove1",
       .to = {{{"key2_pos_12"}, 454}, {{"stick_test_12"}, 453}, {{"wire_test_12"}, 452}, {{}, 450}}},
      {.handler = "f12_sefon3", .sound = "sndClosefridge", .to = {{{}, 449}}},
  });
  room->containers({
      {.handler = "f12_opencloset", .state = "icloset_12", .sound = "sndOpencloset", .full = 427, .empty = 428,
       .content = "tap", .lock = 426},
      {.handler = "f12_openbox", .state = "ibox_12", .sound = "sndOpenbox", .full = 431, .empty = 432,
       .content = "key1", .lock = 430},
  });
  room->backs({
      {.handler = "f12_back1", .to = {{{}, 410}}},
      {.handler = "f12_back2", .to = {{{"bag_pos_12"}, 412}, {{}, 411}}},
      {.handler = "f12_back3", .to = {{{}, 417}}},
      {.handler = "f12_back4", .to = {{{}, 424}}},
      {.handler = "f12_back5", .to = {{{}, 437}}},
      {.handler = "f12_back7", .to = {{{}, 438}}},
      {.handler = "f12_back8", .to = {{{}, 444}}},
  });
  room->pickups({
      {.handler = "f12_getbag", .item = "bag", .frame = 412},
      {.handler = "f12_getladder1", .item = "ladder1", .frame = 414},
      {.handler = "f12_gethint", .item = "hint", .frame = 419},
      {.handler = "f12_gettap", .item = "tap", .frame = 428},
      {.handler = "f12_getkey1", .item = "key1", .frame = 432},
      {.handler = "f12_getcutter", .item = "cutter", .frame = 440},
      {.handler = "f12_getstick", .item = "stick", .frame = 448},
      {.handler = "f12_getkey2", .item = "key2", .frame = 454},
      // In place, once, on whichever tender view is shown.
      {.handler = "f12_getjar", .item = "jar", .overlays = {hideIf("s12_msk1")}},
      // The cutter is used up on the wire.
      {.handler = "f12_getwire", .item = "wire", .frame = 442, .tool = "cutter", .toolSound = "sndClick"},
  });
  room->uses({
      {.handler = "f12_usejar2", .item = "jar2", .sound = "sndSpill", .frame = 416},
      {.handler = "f12_useladder2", .item = "ladder2", .sound = "sndMovechair", .frame = 424},
      {.handler = "f12_usetap", .item = "tap", .sound = "sndTick", .frame = 434},
      {.handler = "f12_usewire", .item = "wire", .sound = "sndFlush", .frame = 452},
      {.handler = "f12_usestick", .item = "stick", .sound = "sndGlass", .frame = 453},
  });
  // Two uses turn the item into another in place of it, which no use row of the kit shows.
  auto becomes = [&r = *room](const std::string& item, const std::string& sound, const std::string& result,
                              const std::string& resultSound, int frame) {
    return [&r, item, sound, result, resultSound, frame](rt::DisplayObject*) {
      RoomHost& host = r.host();
      if (!host.flag(r.focFlag(item))) return;
      host.play(sound);
      host.focreset(r.number());
      host.setFlag(r.testFlag(item), true);
      host.showIcon(r.icon(item), false);
      if (!resultSound.empty()) host.play(resultSound);
      host.showIcon(r.icon(result), true);
      r.go(frame);
    };
  };
  room->handler("f12_useladder1", becomes("ladder1", "sndMovechair", "ladder2", "", 422));
  // The jar is filled at the barrel and the view stays.
  room->handler("f12_usejar", becomes("jar", "sndSpill", "jar2", "sndGetitem", 0));
  room->keys({
      {.handler = "f12_openbathroom", .key = "key1", .sound = "sndOpendoor", .open = {{{}, 437}}},
      {.handler = "f12_opendoor", .key = "key2", .sound = "sndOpendoor", .open = {{{}, 456}}},
  });

  // The bag gives the mirror; the hint laid on the mirror shows the closet's code.
  room->takes({{.handler = "f12_getmirror", .item = "mirror", .from = "bag"}});
  room->applies({{.handler = "f12_usehint", .item = "hint", .sound = "sndLap1", .hides = {"hint", "mirror"},
                  .result = "mirror2", .frame = 54}});

  // The closet: the mirror with the hint is its clue and is spent when it opens.
  room->lock(DigitLock{.view = 426,
                       .steps = {"f12_lock1", "f12_lock2", "f12_lock3"},
                       .fields = {"locktxt1_12", "locktxt2_12", "locktxt3_12"},
                       .stepSound = "sndLock",
                       .enter = "f12_enter1",
                       .codes = {"332"},
                       .success = {.flag = "icloset_12", .sounds = {"sndOpencloset"}, .focreset = true,
                                   .hides = {"mirror2"}, .frame = 427}});
  // The speaker's box: three switches of three positions each.
  room->lock(SwitchLock{.view = 430,
                        .steps = {"f12_btn1", "f12_btn2", "f12_btn3"},
                        .counters = {"is1_12", "is2_12", "is3_12"},
                        .clips = {"s12_boxbtn1", "s12_boxbtn2", "s12_boxbtn3"},
                        .k = 3,
                        .stepSound = "sndLock",
                        .enter = "f12_enter2",
                        .code = {1, 0, 2},
                        .success = {.flag = "ibox_12", .sounds = {"sndBeepreset", "sndOpenbox"}, .focreset = true,
                                    .frame = 431}});
  return room;
}


}  // namespace game::rooms
