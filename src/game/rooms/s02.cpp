// Room s02, level 14: a music room. The picture hides the box's code 324 and the sdcard; the
// box's key1 opens the closet under the piano and its remote. The sd from under the chair opens
// the oud and its batteries, which go into the remote. The drum's magnifier reads the bus's
// small print, the mirror's code 315; behind the mirror the screen, stepped by the remote,
// spells speaker 1's letters GAZ. The sdcard in the iPod from the piano shows speaker 2's marks.
// The magnet and the bat from the speakers go into the door's panel.
#include "game/game_document.h"
#include "game/rooms/gamehost.h"

namespace game::rooms {

namespace {

const std::vector<std::string> kMarks = {"s02_plus1", "s02_plus2", "s02_plus3",
                                         "s02_plus4", "s02_plus5", "s02_plus6"};
// Speaker 2 opens with marks 1, 4 and 6 shown and 2, 3 and 5 hidden.
constexpr bool kPattern[] = {true, false, false, true, false, true};

}  // namespace

std::shared_ptr<Room> makeS02(GameDocument& doc) {
  for (const char* item : {"sdcard", "bat", "mg", "ipod", "key1", "remote", "sd", "bats", "magnet"})
    doc.inventory().setIconArt(std::string("s02_") + item, std::string("s02/icon_") + item);

  auto room = makeRoom(doc, 2);
  Room* r = room.get();  // the handlers belong to the room: no owning pointer in them

  // The screen behind the mirror: a clip of four pictures whose own buttons step it; the clip
  // stops on each picture and wires the button that picture carries.
  auto showScreen = [r](rt::DisplayObject* screen, int frame) {
    auto* clip = dynamic_cast<rt::Clip*>(screen);
    if (!clip) return;
    clip->gotoAndStop(frame);
    r->wire(*clip, {clip->currentFrame() < 4 ? "s02_useremote" : "s02_useremote2"});
  };
  auto screenOf = [r](rt::DisplayObject* tapped) {
    return tapped && tapped->parent() ? tapped->parent() : r->object(r->host().timeline(), "s02_mirrormc");
  };

  room->views({
      {.frame = 65,
       .hotspots = {"s02_piano", "s02_bus", "s02_mic", "s02_drums", "s02_speaker1", "s02_speaker2", "s02_pic",
                    "s02_door"},
       .overlays = {hideIf("s02_mask2", {"ipod_pos_02"}), hideIf("s02_mask3", {"sdcard_pos_02"})},
       // The magnifier comes back however the player left the bus, until the mirror takes it.
       .icons = {{"mg", {"mg_pos_02", "!imirror_02"}}}},
      {.frame = 66, .hotspots = {"s02_back1", "s02_getipod", "s02_closet1"}},
      {.frame = 67, .hotspots = {"s02_back1", "s02_closet1"}},
      {.frame = 68, .hotspots = {"s02_back2", "s02_closet2"}},
      {.frame = 69, .hotspots = {"s02_back2", "s02_getremote", "s02_closet3"}},
      {.frame = 70, .hotspots = {"s02_back2", "s02_closet3"}},
      {.frame = 71, .hotspots = {"s02_back1", "s02_chair1", "s02_box1"}},
      {.frame = 72, .hotspots = {"s02_back1", "s02_box1", "s02_getsd", "s02_chair2"}},
      {.frame = 73, .hotspots = {"s02_back1", "s02_box1", "s02_chair2"}},
      {.frame = 74, .hotspots = {"s02_back1"}, .neverShown = true},
      {.frame = 75, .hotspots = {"s02_back3", "s02_openbox"}},
      // The wheels are placed on this frame only: every visit starts them at their placed digits.
      {.frame = 76, .hotspots = {"s02_back3", "s02_enter1", "s02_lock1", "s02_lock2", "s02_lock3"}},
      {.frame = 77, .hotspots = {"s02_back3", "s02_getkey1"}},
      {.frame = 78, .hotspots = {"s02_back3", "s02_closebox"}},
      {.frame = 79, .hotspots = {"s02_back1", "s02_drum1", "s02_oud1"}},
      {.frame = 80, .hotspots = {"s02_back4", "s02_getmg"}},
      {.frame = 81, .hotspots = {"s02_back4"}},
      {.frame = 82, .hotspots = {"s02_back1"}, .neverShown = true},
      {.frame = 83, .hotspots = {"s02_back4", "s02_usesd"}},
      {.frame = 84, .hotspots = {"s02_back4", "s02_oud2"}},
      {.frame = 85, .hotspots = {"s02_back4", "s02_getbats"}},
      {.frame = 86, .hotspots = {"s02_back4", "s02_oud3"}},
      {.frame = 87, .hotspots = {"s02_back1", "s02_bus2"}},
      {.frame = 88, .hotspots = {"s02_back1", "s02_bus3", "s02_bus4"}},
      {.frame = 89, .hotspots = {"s02_back5", "s02_usemg"}},
      {.frame = 90, .hotspots = {"s02_back5b"}},
      {.frame = 91, .hotspots = {"s02_back1", "s02_getsdcard", "s02_pic1"}},
      {.frame = 92, .hotspots = {"s02_back1", "s02_pic1"}},
      {.frame = 93, .hotspots = {"s02_back1", "s02_pic2", "s02_mirror1"}},
      {.frame = 94,
       .hotspots = {"s02_back1", "s02_pic2", "s02_enter2", "s02_swmr1", "s02_swmr2", "s02_swmr3"}},
      // The screen stands in the open mirror; made fresh on every visit, at its first picture.
      {.frame = 95,
       .hotspots = {"s02_back1", "s02_pic2", "s02_mirror2"},
       .entry = [r, showScreen](rt::Container& scope) { showScreen(r->object(scope, "s02_mirrormc"), 1); }},
      {.frame = 96, .hotspots = {"s02_back1", "s02_opensp1"}},
      {.frame = 97, .hotspots = {"s02_back1", "s02_enter3", "s02_txt1", "s02_txt2", "s02_txt3"}},
      {.frame = 98, .hotspots = {"s02_back1", "s02_getmagnet"}},
      {.frame = 99, .hotspots = {"s02_back1", "s02_closesp1"}},
      {.frame = 100, .hotspots = {"s02_back1", "s02_opensp2"}},
      {.frame = 101, .hotspots = {"s02_back1", "s02_getbat"}},
      {.frame = 102, .hotspots = {"s02_back1", "s02_closesp2"}},
      {.frame = 103,
       .hotspots = {"s02_back1", "s02_pn1", "s02_pn2", "s02_pn3", "s02_pn4", "s02_pn5", "s02_pn6"},
       .entry =
           [r](rt::Container& scope) {
             for (const auto& mark : kMarks)
               if (rt::DisplayObject* o = r->object(scope, mark)) o->setVisible(false);
           }},
      {.frame = 104, .hotspots = {"s02_back6", "s02_openshit"}},
      {.frame = 105, .hotspots = {"s02_back6", "s02_useshit1"}},
      {.frame = 106, .hotspots = {"s02_back6", "s02_useshit2"}},
      {.frame = 107, .hotspots = {"s02_back6", "s02_useshit3"}},
      {.frame = 108, .hotspots = {"s02_back6", "s02_unlockshit"}},
      {.frame = 109, .hotspots = {"s02_back6", "s02_unlockshit2"}},
      {.frame = 110, .hotspots = {"s02_back1", "s02_opendoor"}},
      {.frame = 111, .hotspots = {"s02_back1", "s02_endlevel"}},
  });
  room->closeups({{.frame = 7, .hotspots = {"s02_rem1"}},
                  {.frame = 8, .hotspots = {"s02_usebats"}},
                  {.frame = 9, .hotspots = {"s02_rem2"}},
                  {.frame = 10, .hotspots = {"s02_usesdcard"}},
                  {.frame = 11}});

  room->navs({
      {.handler = "f02_bus", .to = {{{}, 87}}},
      {.handler = "f02_mic", .to = {{{}, 71}}},
      {.handler = "f02_drums", .to = {{{}, 79}}},
      {.handler = "f02_speaker1", .to = {{{}, 96}}},
      {.handler = "f02_speaker2", .to = {{{}, 100}}},
      {.handler = "f02_door", .to = {{{}, 110}}},
      {.handler = "f02_closet1", .to = {{{}, 68}}},
      {.handler = "f02_box1", .to = {{{}, 75}}},
      {.handler = "f02_bus4", .to = {{{}, 89}}},
      {.handler = "f02_closet3", .sound = "sndClosecloset", .to = {{{}, 68}}},
      {.handler = "f02_oud3", .sound = "sndClosecloset", .to = {{{}, 84}}},
      {.handler = "f02_chair2", .sound = "sndClosebox", .to = {{{}, 71}}},
      {.handler = "f02_closebox", .sound = "sndClosebox", .to = {{{}, 75}}},
      {.handler = "f02_closesp1", .sound = "sndClosebox", .to = {{{}, 96}}},
      {.handler = "f02_closesp2", .sound = "sndClosebox", .to = {{{}, 100}}},
      {.handler = "f02_bus2", .sound = "sndOpenbox", .to = {{{}, 88}}},
      {.handler = "f02_bus3", .sound = "sndMovechair", .to = {{{}, 87}}},
      {.handler = "f02_pic1", .sound = "sndMove1", .to = {{{}, 93}}},
      {.handler = "f02_mirror2", .sound = "sndClosefridge", .to = {{{}, 93}}},
      {.handler = "f02_unlockshit2", .sound = "sndOpendoor", .to = {{{}, 111}}},
      {.handler = "f02_piano", .to = {{{"ipod_pos_02"}, 67}, {{}, 66}}},
      {.handler = "f02_pic", .to = {{{"sdcard_pos_02"}, 92}, {{}, 91}}},
      {.handler = "f02_pic2", .sound = "sndClosebox", .to = {{{"sdcard_pos_02"}, 92}, {{}, 91}}},
      {.handler = "f02_chair1", .sound = "sndMove1", .to = {{{"sd_pos_02"}, 73}, {{}, 72}}},
      {.handler = "f02_drum1", .to = {{{"mg_pos_02"}, 81}, {{}, 80}}},
      {.handler = "f02_oud1", .to = {{{"sd_test_02"}, 84}, {{}, 83}}},
      {.handler = "f02_oud2", .sound = "sndMove1", .to = {{{"bats_pos_02"}, 86}, {{}, 85}}},
      {.handler = "f02_openshit",
       .sound = "sndOpenfridge",
       .to = {{{"magnet_test_02", "bat_test_02"}, 108},
              {{"magnet_test_02"}, 106},
              {{"bat_test_02"}, 107},
              {{}, 105}}},
      // The door opens straight away once the panel holds both; else the panel, silently.
      {.handler = "f02_opendoor", .to = {{{"magnet_test_02", "bat_test_02"}, 111, "sndOpendoor"}, {{}, 104}}},
  });
  // The panel's unlock plays two sounds.
  room->handler("f02_unlockshit", [r](rt::DisplayObject*) {
    r->host().play("sndClick");
    r->host().play("sndBeepreset");
    r->go(109);
  }, {109});
  room->containers({
      {.handler = "f02_openbox", .state = "ibox_02", .sound = "sndOpenbox", .full = 77, .empty = 78,
       .content = "key1", .lock = 76},
      {.handler = "f02_mirror1", .state = "imirror_02", .sound = "sndOpenfridge", .full = 95, .lock = 94},
      {.handler = "f02_opensp1", .state = "isp1_02", .sound = "sndMove1", .full = 98, .empty = 99,
       .content = "magnet", .lock = 97},
      {.handler = "f02_opensp2", .state = "isp2_02", .sound = "sndMove1", .full = 101, .empty = 102,
       .content = "bat", .lock = 103},
  });
  room->pickups({
      {.handler = "f02_getipod", .item = "ipod", .frame = 67},
      {.handler = "f02_getremote", .item = "remote", .frame = 70},
      {.handler = "f02_getsd", .item = "sd", .frame = 73},
      {.handler = "f02_getkey1", .item = "key1", .frame = 78},
      {.handler = "f02_getmg", .item = "mg", .frame = 81},
      {.handler = "f02_getbats", .item = "bats", .frame = 86},
      {.handler = "f02_getsdcard", .item = "sdcard", .frame = 92},
      {.handler = "f02_getmagnet", .item = "magnet", .frame = 99},
      {.handler = "f02_getbat", .item = "bat", .frame = 102},
  });
  // The magnifier is lent to the bus: hidden while its view shows, given back on the way out.
  room->uses({
      {.handler = "f02_usesd", .item = "sd", .sound = "sndTick", .frame = 84},
      {.handler = "f02_usemg", .item = "mg", .sound = "sndLap1", .frame = 90, .used = false},
      {.handler = "f02_useshit1", .item = "magnet", .sound = "sndClick", .frame = 106},
      {.handler = "f02_useshit1", .item = "bat", .sound = "sndTick", .frame = 107},
      {.handler = "f02_useshit2", .item = "bat", .sound = "sndTick", .frame = 108},
      {.handler = "f02_useshit3", .item = "magnet", .sound = "sndClick", .frame = 108},
  });
  room->keys({{.handler = "f02_closet2", .key = "key1", .sound = "sndOpencloset",
               .open = {{{"remote_pos_02"}, 70}, {{}, 69}}}});
  room->backs({
      {.handler = "f02_back1", .to = {{{}, 65}}},
      {.handler = "f02_back2", .to = {{{"ipod_pos_02"}, 67}, {{}, 66}}},
      {.handler = "f02_back3", .to = {{{}, 71}}},
      {.handler = "f02_back4", .to = {{{}, 79}}},
      {.handler = "f02_back5", .to = {{{}, 88}}},
      {.handler = "f02_back5b", .to = {{{}, 88}}, .gives = "mg"},
      {.handler = "f02_back6", .to = {{{}, 110}}},
  });

  // The remote: its cover opens and shuts, the batteries go in while they are selected.
  room->moves({{.handler = "f02_rem1", .sound = "sndClosebox", .to = {{{}, 8}}},
               {.handler = "f02_rem2", .sound = "sndClick", .to = {{{}, 1}}}});
  // Without the batteries selected the open cover shuts again, which an apply row cannot say.
  room->handler("f02_usebats", [r](rt::DisplayObject*) {
    RoomHost& h = r->host();
    if (!h.flag("bats_foc_02")) {
      h.play("sndClick");
      h.showCloseup(7);
      return;
    }
    h.play("sndTick");
    h.setFlag("bats_foc_02", false);
    h.setFlag("bats_test_02", true);
    h.showIcon("s02_bats", false);
    h.releaseSlot("s02_bats");
    h.showCloseup(9);
  }, {}, {7, 9});
  // The card goes into the iPod with two sounds: the click of the slot and the screen.
  room->handler("f02_usesdcard", [r](rt::DisplayObject*) {
    RoomHost& h = r->host();
    if (!h.flag("sdcard_foc_02")) return;
    h.play("sndLock");
    h.play("sndLap1");
    h.setFlag("sdcard_foc_02", false);
    h.setFlag("sdcard_test_02", true);
    h.showIcon("s02_sdcard", false);
    h.releaseSlot("s02_sdcard");
    h.showCloseup(11);
  });

  // The screen steps only for the selected remote with its batteries in; its last picture
  // goes back to the first whatever is selected.
  room->handler("f02_useremote", [r, showScreen, screenOf](rt::DisplayObject* tapped) {
    RoomHost& h = r->host();
    if (!h.flag("remote_foc_02") || !h.flag("bats_test_02")) return;
    rt::DisplayObject* screen = screenOf(tapped);
    auto* clip = dynamic_cast<rt::Clip*>(screen);
    if (!clip) return;
    h.play("sndClick");
    showScreen(screen, clip->currentFrame() + 1);
  });
  room->handler("f02_useremote2", [r, showScreen, screenOf](rt::DisplayObject* tapped) {
    r->host().play("sndClick");
    showScreen(screenOf(tapped), 1);
  });

  room->lock(DigitLock{.view = 76,
                       .steps = {"f02_lock1", "f02_lock2", "f02_lock3"},
                       .fields = {"locktxt1_02", "locktxt2_02", "locktxt3_02"},
                       .stepSound = "sndClick",
                       .enter = "f02_enter1",
                       .codes = {"324"},
                       .success = {.flag = "ibox_02", .sounds = {"sndOpenbox"}, .frame = 77}});
  room->lock(SwitchLock{.view = 94,
                        .steps = {"f02_swmr1", "f02_swmr2", "f02_swmr3"},
                        .counters = {"is1_02", "is2_02", "is3_02"},
                        .clips = {"s02_mirmc1", "s02_mirmc2", "s02_mirmc3"},
                        .k = 6,
                        .stepSound = "sndClick",
                        .enter = "f02_enter2",
                        .code = {3, 1, 5},
                        .success = {.flag = "imirror_02",
                                    .sounds = {"sndOpenfridge"},
                                    .focreset = true,
                                    .hides = {"mg"},
                                    .frame = 95}});
  room->lock(LetterLock{.view = 97,
                        .steps = {"f02_txt1", "f02_txt2", "f02_txt3"},
                        .fields = {"sptxt1_02", "sptxt2_02", "sptxt3_02"},
                        .cycle = "ADGMRSWZ",
                        .start = "A",
                        .stepSound = "sndLock",
                        .enter = "f02_enter3",
                        .enterSound = "sndLock",
                        .code = "GAZ",
                        .success = {.flag = "isp1_02", .sounds = {"sndBeepreset"}, .frame = 98},
                        .failure = {.sounds = {"sndBeep"}}});

  // Speaker 2: six marks flipped by their buttons and judged after every press, with no
  // enter button and no sound for a miss.
  for (std::size_t i = 0; i < kMarks.size(); ++i) {
    room->handler("f02_pn" + std::to_string(i + 1), [r, i](rt::DisplayObject* tapped) {
      RoomHost& h = r->host();
      rt::Container& scope = r->scopeOf(tapped);
      h.play("sndBeep");
      if (rt::DisplayObject* mark = r->object(scope, kMarks[i])) mark->setVisible(!mark->visible());
      for (std::size_t m = 0; m < kMarks.size(); ++m) {
        rt::DisplayObject* o = r->object(scope, kMarks[m]);
        if (!o || o->visible() != kPattern[m]) return;
      }
      h.play("sndBeepreset");
      h.setFlag("isp2_02", true);
      h.focreset(r->number());
      h.showIcon("s02_ipod", false);
      r->go(101);
    });
  }
  return room;
}


}  // namespace game::rooms
