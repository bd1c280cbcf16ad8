// Room s15, level 17: a bedsit. The reacher in the plant lifts the third scrap of the hint off
// the air conditioner; the other two lie in drawer 1 (opened by key1 from under the burger)
// and under the cup. The joined hint gives the fridge's letters STC. The book's code 431 opens
// the tablet in its close-up; its screen, the TV (with the remote from under the pillow), the
// monitor and the open fridge each show one dial of the nightstand's pointer lock, whose drawer
// holds the door key.
#include <utility>

#include "game/game_document.h"
#include "game/rooms/gamehost.h"
#include "runtime/display.h"

namespace game::rooms {

namespace {

const std::vector<std::string> kKeypad = {"s15_no0", "s15_no1", "s15_no2", "s15_no3", "s15_no4", "s15_no5",
                                          "s15_no6", "s15_no7", "s15_no8", "s15_no9", "s15_reset", "s15_enter3"};

}  // namespace

std::shared_ptr<Room> makeS15(GameDocument& doc) {
  for (const char* item : {"key1", "holder", "remote", "book", "hint", "hint1", "hint2", "hint3", "ipad", "key2"})
    doc.inventory().setIconArt(std::string("s15_") + item, std::string("s15/icon_") + item);

  auto room = makeRoom(doc, 15);
  room->share({{"s15_books2", "f15_books"}, {"s15_burger2", "f15_food"}});
  room->views({
      // The paper under the cup shows at its edges while it is still there, here and at the table.
      {.frame = 535,
       .hotspots = {"s15_plant", "s15_fridge", "s15_sofa1", "s15_drwrs", "s15_table", "s15_bed", "s15_books",
                    "s15_door"},
       .overlays = {hideIf("s15_msk2", {"hint2_pos_15"})}},
      {.frame = 536, .hotspots = {"s15_back1", "s15_getholder"}},
      {.frame = 537, .hotspots = {"s15_back1"}},
      {.frame = 538, .hotspots = {"s15_back1", "s15_openfridge"}},
      // The wheels are placed on this frame only: every visit starts them at A A A.
      {.frame = 539, .hotspots = {"s15_back1", "s15_enter1", "s15_pass1", "s15_pass2", "s15_pass3"}},
      {.frame = 540, .hotspots = {"s15_back1", "s15_closefridge"}},
      {.frame = 541, .hotspots = {"s15_back1", "s15_sofa2", "s15_tv"}},
      {.frame = 542, .hotspots = {"s15_back2", "s15_pillow1"}},
      {.frame = 543, .hotspots = {"s15_back2", "s15_pillow2", "s15_getremote"}},
      {.frame = 544, .hotspots = {"s15_back2", "s15_pillow2"}},
      {.frame = 545, .hotspots = {"s15_back2", "s15_useremote"}},
      {.frame = 546, .hotspots = {"s15_back2", "s15_useremote2"}},
      {.frame = 547, .hotspots = {"s15_back1", "s15_drwr1", "s15_drwr2"}},
      {.frame = 548, .hotspots = {"s15_back1", "s15_drwrx", "s15_gethint1"}},
      {.frame = 549, .hotspots = {"s15_back1", "s15_drwrx"}},
      {.frame = 550, .hotspots = {"s15_back1", "s15_drwrx", "s15_drwr1", "s15_getipad"}},
      {.frame = 551, .hotspots = {"s15_back1", "s15_drwrx", "s15_drwr1"}},
      {.frame = 552, .hotspots = {"s15_back1", "s15_cup1"}, .overlays = {hideIf("s15_msk1", {"hint2_pos_15"})}},
      {.frame = 553, .hotspots = {"s15_back1", "s15_cup2", "s15_gethint2"}},
      {.frame = 554, .hotspots = {"s15_back1", "s15_cup2"}},
      {.frame = 555, .hotspots = {"s15_back1", "s15_commode", "s15_food", "s15_monitor", "s15_cond", "s15_books2"}},
      {.frame = 556, .hotspots = {"s15_back3", "s15_burger1"}},
      {.frame = 557, .hotspots = {"s15_back3", "s15_burger2", "s15_getkey1"}},
      {.frame = 558, .hotspots = {"s15_back3", "s15_burger2"}},
      {.frame = 559, .hotspots = {"s15_back3", "s15_gethint3"}},
      {.frame = 560, .hotspots = {"s15_back3"}},
      {.frame = 561, .hotspots = {"s15_back3"}},
      {.frame = 562, .hotspots = {"s15_back3", "s15_getbook"}},
      {.frame = 563, .hotspots = {"s15_back3"}},
      {.frame = 564, .hotspots = {"s15_back3", "s15_opendrwr"}},
      // The pointers are placed on this frame only: every visit starts them at their placed angles.
      {.frame = 565, .hotspots = {"s15_back3", "s15_enter2", "s15_ptr1", "s15_ptr2", "s15_ptr3", "s15_ptr4"}},
      {.frame = 566, .hotspots = {"s15_back3", "s15_closedrwr", "s15_getkey2"}},
      {.frame = 567, .hotspots = {"s15_back3", "s15_closedrwr"}},
      {.frame = 568, .hotspots = {"s15_back1", "s15_opendoor"}},
      {.frame = 569, .hotspots = {"s15_back1", "s15_endlevel"}},
  });

  // The tablet's keypad is a clip of its own on close-up frame 61: it lives while the view stays
  // on that frame (hidden or shown) and starts afresh when the view comes back from elsewhere.
  // Once solved it stays hidden, so the screen under it shows.
  room->closeups({{.frame = 60},
                  {.frame = 61,
                   .entry =
                       [r = room.get()](rt::Container& view) {
                         rt::DisplayObject* pad = r->object(view, "s15_tabmc");
                         auto* clip = dynamic_cast<rt::Clip*>(pad);
                         if (!clip) return;
                         if (r->host().flag("itab_15")) {
                           clip->setVisible(false);
                           return;
                         }
                         clip->stop();
                         r->wire(*clip, kKeypad);
                       }},
                  {.frame = 62}});

  room->navs({
      {.handler = "f15_plant", .to = {{{"holder_pos_15"}, 537}, {{}, 536}}},
      {.handler = "f15_fridge", .to = {{{}, 538}}},
      {.handler = "f15_sofa1", .to = {{{}, 541}}},
      {.handler = "f15_drwrs", .to = {{{}, 547}}},
      {.handler = "f15_table", .to = {{{}, 552}}},
      {.handler = "f15_bed", .to = {{{}, 555}}},
      {.handler = "f15_door", .to = {{{}, 568}}},
      {.handler = "f15_books", .to = {{{"book_pos_15"}, 563}, {{}, 562}}},
      {.handler = "f15_closefridge", .sound = "sndClosefridge", .to = {{{}, 538}}},
      {.handler = "f15_sofa2", .to = {{{}, 542}}},
      {.handler = "f15_tv", .to = {{{}, 545}}},
      {.handler = "f15_pillow1", .sound = "sndMove1", .to = {{{"remote_pos_15"}, 544}, {{}, 543}}},
      {.handler = "f15_pillow2", .to = {{{}, 542}}},
      {.handler = "f15_drwr2", .sound = "sndOpendrwr1", .to = {{{"ipad_pos_15"}, 551}, {{}, 550}}},
      {.handler = "f15_drwrx", .sound = "sndClosedrwr1", .to = {{{}, 547}}},
      {.handler = "f15_cup1", .sound = "sndMove1", .to = {{{"hint2_pos_15"}, 554}, {{}, 553}}},
      {.handler = "f15_cup2", .sound = "sndClick", .to = {{{}, 552}}},
      {.handler = "f15_commode", .to = {{{}, 564}}},
      {.handler = "f15_food", .to = {{{}, 556}}},
      {.handler = "f15_monitor", .to = {{{}, 561}}},
      {.handler = "f15_cond", .to = {{{"hint3_pos_15"}, 560}, {{}, 559}}},
      {.handler = "f15_burger1", .to = {{{"key1_pos_15"}, 558}, {{}, 557}}},
      {.handler = "f15_closedrwr", .sound = "sndClosedrwr1", .to = {{{}, 564}}},
  });
  room->containers({
      {.handler = "f15_openfridge", .state = "ifridge_15", .sound = "sndOpenfridge", .full = 540, .lock = 539},
      {.handler = "f15_opendrwr", .state = "idrwr_15", .sound = "sndOpendrwr1", .full = 566, .empty = 567,
       .content = "key2", .lock = 565},
  });
  room->backs({
      {.handler = "f15_back1", .to = {{{}, 535}}},
      {.handler = "f15_back2", .to = {{{}, 541}}},
      {.handler = "f15_back3", .to = {{{}, 555}}},
  });
  // The three scraps make the hint, whichever is picked up last; the third needs the reacher.
  const std::vector<std::string> scraps = {"hint1", "hint2", "hint3"};
  room->pickups({
      {.handler = "f15_getholder", .item = "holder", .frame = 537},
      {.handler = "f15_getremote", .item = "remote", .frame = 544},
      {.handler = "f15_gethint1", .item = "hint1", .frame = 549, .pieces = scraps, .whole = "hint"},
      {.handler = "f15_getipad", .item = "ipad", .frame = 551},
      {.handler = "f15_gethint2", .item = "hint2", .frame = 554, .pieces = scraps, .whole = "hint"},
      {.handler = "f15_getkey1", .item = "key1", .frame = 558},
      {.handler = "f15_gethint3", .item = "hint3", .frame = 560, .tool = "holder", .pieces = scraps, .whole = "hint"},
      {.handler = "f15_getbook", .item = "book", .frame = 563},
      {.handler = "f15_getkey2", .item = "key2", .frame = 567},
  });
  // The remote switches the TV each way and stays held: a use, while it is selected, that
  // keeps its icon, which the kit's use rows do not.
  for (auto [handler, frame] : {std::pair{"f15_useremote", 546}, std::pair{"f15_useremote2", 545}})
    room->handler(
        handler,
        [r = room.get(), frame](rt::DisplayObject*) {
          if (!r->host().flag("remote_foc_15")) return;
          r->host().play("sndTick");
          r->host().focreset(15);
          r->go(frame);
        },
        {frame});
  room->keys({
      {.handler = "f15_drwr1", .key = "key1", .sound = "sndOpendrwr1", .open = {{{"hint1_pos_15"}, 549}, {{}, 548}}},
      {.handler = "f15_opendoor", .key = "key2", .sound = "sndOpendoor", .open = {{{}, 569}}},
  });

  // Every press of OPEN beeps; the hint is spent when the fridge opens (its flags stay).
  room->lock(LetterLock{.view = 539,
                        .steps = {"f15_pass1", "f15_pass2", "f15_pass3"},
                        .fields = {"locktxt1_15", "locktxt2_15", "locktxt3_15"},
                        .cycle = "ABCRSTUV",
                        .stepSound = "sndBeep",
                        .enter = "f15_enter1",
                        .enterSound = "sndBeep",
                        .code = "STC",
                        .success = {.flag = "ifridge_15",
                                    .sounds = {"sndBeepreset", "sndOpenfridge"},
                                    .focreset = true,
                                    .hides = {"hint", "hint1", "hint2", "hint3"},
                                    .frame = 540}});
  // Quarter turns; the third dial counts either way along its line.
  room->lock(RotationLock{.view = 565,
                          .steps = {"f15_ptr"},
                          .pointers = {"s15_ptr1", "s15_ptr2", "s15_ptr3", "s15_ptr4"},
                          .step = 90,
                          .stepSound = "sndClick",
                          .enter = "f15_enter2",
                          .code = {{0}, {0}, {90, -90}, {90}},
                          .success = {.flag = "idrwr_15",
                                      .sounds = {"sndOpendrwr1"},
                                      .focreset = true,
                                      .hides = {"ipad", "remote"},
                                      .frame = 566}});
  // The tablet: a key beeps only when its digit goes in, and a success adds no sound of its own.
  // The tablet stays selected and the view stays on it.
  room->lock(KeypadLock{.display = "s15_numtxt",
                        .keys = "f15_no",
                        .reset = "f15_reset",
                        .enter = "f15_enter3",
                        .code = "431",
                        .stepSound = "",
                        .success = {.flag = "itab_15",
                                    .hides = {"book"},
                                    .also = [r = room.get()](rt::Container&) {
                                      if (rt::DisplayObject* pad = r->object(r->host().closeup(), "s15_tabmc"))
                                        pad->setVisible(false);
                                    }},
                        .onKey = [r = room.get()](const KeypadPress& press) {
                          if (press.appended) r->host().play("sndBeep");
                        }});
  return room;
}


}  // namespace game::rooms
