// Room s14, level 19: a brick den. The cutter from the chair cuts the strap of the red book on
// the shelf, which holds key1; key1 opens drawer 1 of the rack, with the torch. The battery
// from the bin goes into the torch in its close-up, and the lit torch shows the dark inside of
// closet 2 (wheels 2315, from the cal), where the dice from the cup show closet 1's code
// 1 2 3 4. Closet 1 holds the darts, whose throw on the dartboard gives the five angles of the
// box lock; key2 in the box opens the door.
#include "game/game_document.h"
#include "game/rooms/gamehost.h"

namespace game::rooms {

// Builds the room from tables of rows that link frames, hotspots and handlers by name. A tap on a
// hotspot runs a handler, which picks the next frame from the flags set so far. Pickups and uses
// leave flags behind, the ones with _pos_ for an item taken and the ones with _test_ for an item
// used, and the locks set the state flags that the containers read. Because the tables meet only
// through these strings and frame numbers, a renamed flag or renumbered frame has to be changed in
// every table that mentions it.
std::shared_ptr<Room> makeS14(GameDocument& doc) {
  // These are the same seven items that the pickup rows hand out. Both names are built from the
  // bare item, so "bat" gives icon s14_bat with the art s14/icon_bat; a new pickup needs its item
  // added here as well.
  for (const char* item : {"cutter", "key1", "bat", "dice", "torch", "darts", "key2"})
    doc.inventory().setIconArt(std::string("s14_") + item, std::string("s14/icon_") + item);
  // The number has to agree with the 14 in the flag names spelled out below: rows that give only
  // an item, such as "bat", meet the rows that test bat_pos_14 or bat_test_14 through it.
  auto room = makeRoom(doc, 14);
  // The second bin hotspot, on frame 500, has no row of its own. It runs the handler of s14_bin,
  // so both ways lead to 501 while the battery is there and to 502 once it is taken.
  room->share({{"s14_bin2", "f14_bin"}});
  // Frames 511 to 522 show the rack with at most one part open. On each, the open part's own
  // hotspot gives way to s14_drwrx or s14_closetx, which shut it, while the other parts stay
  // tappable. From 514, with drawer 2 open, a tap on drawer 1 goes straight to 515 or 516, where
  // drawer 2 is shut again and offered once more.
  room->views({
      {.frame = 495,
       .hotspots = {"s14_darts1", "s14_bin", "s14_shelf", "s14_rack", "s14_table", "s14_chairs", "s14_door"},
       .overlays = {hideIf("s14_msk1", {"!darts_test_14"})}},
      {.frame = 496, .hotspots = {"s14_back1", "s14_chair1", "s14_gammon"}},
      {.frame = 497, .hotspots = {"s14_back2"}},
      {.frame = 498, .hotspots = {"s14_back2", "s14_getcutter"}},
      {.frame = 499, .hotspots = {"s14_back2"}},
      {.frame = 500, .hotspots = {"s14_back1", "s14_bin2"}},
      {.frame = 501, .hotspots = {"s14_back1", "s14_getbat"}},
      {.frame = 502, .hotspots = {"s14_back1"}},
      {.frame = 503, .hotspots = {"s14_back1", "s14_cup", "s14_books1"}},
      {.frame = 504, .hotspots = {"s14_back1", "s14_cup", "s14_books2", "s14_books3"}},
      {.frame = 505, .hotspots = {"s14_back3", "s14_usecutter"}},
      {.frame = 506, .hotspots = {"s14_back3", "s14_openbook"}},
      {.frame = 507, .hotspots = {"s14_back3", "s14_closebook", "s14_getkey1"}},
      {.frame = 508, .hotspots = {"s14_back3", "s14_closebook"}},
      {.frame = 509, .hotspots = {"s14_back3", "s14_getdice"}},
      {.frame = 510, .hotspots = {"s14_back3"}},
      {.frame = 511, .hotspots = {"s14_back1", "s14_drwr1", "s14_drwr2", "s14_closet1", "s14_closet2", "s14_cal"}},
      // The wheels are placed on this frame only: every visit starts them at their placed digits.
      {.frame = 512, .hotspots = {"s14_back1", "s14_enter1", "s14_lock1", "s14_lock2", "s14_lock3", "s14_lock4"}},
      {.frame = 513, .hotspots = {"s14_back1", "s14_enter2", "s14_btn1", "s14_btn2", "s14_btn3", "s14_btn4"}},
      {.frame = 514, .hotspots = {"s14_back1", "s14_drwr1", "s14_drwrx", "s14_closet1", "s14_closet2", "s14_cal"}},
      {.frame = 515,
       .hotspots = {"s14_back1", "s14_drwrx", "s14_drwr2", "s14_closet1", "s14_closet2", "s14_cal", "s14_gettorch"}},
      {.frame = 516, .hotspots = {"s14_back1", "s14_drwrx", "s14_drwr2", "s14_closet1", "s14_closet2", "s14_cal"}},
      {.frame = 517,
       .hotspots = {"s14_back1", "s14_drwr1", "s14_drwr2", "s14_closet1", "s14_closetx", "s14_cal", "s14_closet2b"},
       .overlays = {hideIf("s14_msk2", {"torch_test_14"})}},
      {.frame = 518, .hotspots = {"s14_back4", "s14_usetorch"}},
      {.frame = 519, .hotspots = {"s14_back4", "s14_usedice"}},
      {.frame = 520, .hotspots = {"s14_back4"}},
      {.frame = 521,
       .hotspots = {"s14_back1", "s14_drwr1", "s14_drwr2", "s14_closetx", "s14_closet2", "s14_cal", "s14_getdarts"}},
      {.frame = 522,
       .hotspots = {"s14_back1", "s14_drwr1", "s14_drwr2", "s14_closetx", "s14_closet2", "s14_cal", "s14_closet1b"}},
      {.frame = 523, .hotspots = {"s14_back5", "s14_openbox"}},
      {.frame = 524,
       .hotspots = {"s14_back5", "s14_enter3", "s14_ptr1", "s14_ptr2", "s14_ptr3", "s14_ptr4", "s14_ptr5"}},
      {.frame = 525, .hotspots = {"s14_back5", "s14_getkey2", "s14_closebox"}},
      {.frame = 526, .hotspots = {"s14_back5", "s14_closebox"}},
      {.frame = 527, .hotspots = {"s14_back6"}},
      {.frame = 528, .hotspots = {"s14_back1", "s14_usedarts"}},
      {.frame = 529, .hotspots = {"s14_back1"}},
      {.frame = 530, .hotspots = {"s14_back1", "s14_opendoor"}},
      {.frame = 531, .hotspots = {"s14_back1", "s14_endlevel"}},
  });
  // Each frame offers a single hotspot, so the steps can only run in the order 57, 58, 59: the
  // torch has to be opened before the battery can go in.
  room->closeups({{.frame = 57, .hotspots = {"s14_opentorch"}},
                  {.frame = 58, .hotspots = {"s14_usebat"}},
                  {.frame = 59, .hotspots = {"s14_usebat2"}}});

  // The targets of a row are tried from the top and the first whose flags are all set wins, so the
  // one with no flags is the fallback and has to stay last. With the torch used but not the dice,
  // f14_closet2b fails on dice_test_14, matches torch_test_14 and shows 519.
  room->navs({
      {.handler = "f14_darts1", .to = {{{"darts_test_14"}, 529}, {{}, 528}}},
      {.handler = "f14_bin", .to = {{{"bat_pos_14"}, 502}, {{}, 501}}},
      {.handler = "f14_shelf", .to = {{{}, 503}}},
      {.handler = "f14_rack", .to = {{{}, 511}}},
      {.handler = "f14_table", .to = {{{}, 500}}},
      {.handler = "f14_chairs", .to = {{{}, 496}}},
      {.handler = "f14_door", .to = {{{}, 530}}},
      {.handler = "f14_chair1", .to = {{{"cutter_pos_14"}, 499}, {{}, 498}}},
      {.handler = "f14_gammon", .to = {{{}, 497}}},
      {.handler = "f14_cup", .to = {{{"dice_pos_14"}, 510}, {{}, 509}}},
      {.handler = "f14_books1", .sound = "sndMove1", .to = {{{}, 504}}},
      {.handler = "f14_books2", .sound = "sndClosebook", .to = {{{}, 503}}},
      {.handler = "f14_books3", .to = {{{"cutter_test_14"}, 506}, {{}, 505}}},
      {.handler = "f14_openbook", .sound = "sndOpenbook", .to = {{{"key1_pos_14"}, 508}, {{}, 507}}},
      {.handler = "f14_closebook", .sound = "sndClosebook", .to = {{{}, 506}}},
      {.handler = "f14_drwr2", .sound = "sndOpendrwr1", .to = {{{}, 514}}},
      {.handler = "f14_drwrx", .sound = "sndClosedrwr1", .to = {{{}, 511}}},
      {.handler = "f14_closetx", .sound = "sndClosecloset", .to = {{{}, 511}}},
      {.handler = "f14_cal", .to = {{{}, 527}}},
      // The dice decide before the torch: once they are in, the closet shows them.
      {.handler = "f14_closet2b", .to = {{{"dice_test_14"}, 520}, {{"torch_test_14"}, 519}, {{}, 518}}},
      {.handler = "f14_closet1b", .to = {{{}, 523}}},
      {.handler = "f14_closebox", .sound = "sndClosebox", .to = {{{}, 523}}},
  });
  // Until its state flag is set a container leads to its lock view, afterwards to the full or the
  // empty frame. Closet 1 thus gives 513, then 521, then 522 once the darts are taken. Closet 2
  // holds no item to take, so it has no empty frame and opens on 517 each time.
  room->containers({
      {.handler = "f14_closet1", .state = "icloset1_14", .sound = "sndOpencloset", .full = 521, .empty = 522,
       .content = "darts", .lock = 513},
      {.handler = "f14_closet2", .state = "icloset2_14", .sound = "sndOpencloset", .full = 517, .lock = 512},
      {.handler = "f14_openbox", .state = "ibox_14", .sound = "sndOpenbox", .full = 525, .empty = 526,
       .content = "key2", .lock = 524},
  });
  // Going back from the box can name 522 outright, without testing for the darts: the box is
  // reached through s14_closet1b, which is only on 522, the closet without them. From the book,
  // f14_back3 returns to 503 and not 504, so s14_books1 has to be tapped again to reach it.
  room->backs({
      {.handler = "f14_back1", .to = {{{}, 495}}},
      {.handler = "f14_back2", .to = {{{}, 496}}},
      {.handler = "f14_back3", .to = {{{}, 503}}},
      {.handler = "f14_back4", .to = {{{}, 517}}},
      {.handler = "f14_back5", .to = {{{}, 522}}},
      {.handler = "f14_back6", .to = {{{}, 511}}},
  });
  // Each frame here is also the one that the matching nav, container or key row shows for a taken
  // item: f14_getcutter goes to 499, as f14_chair1 does under cutter_pos_14. Change both together,
  // or the view would differ when the player returns.
  room->pickups({
      {.handler = "f14_getcutter", .item = "cutter", .frame = 499},
      {.handler = "f14_getbat", .item = "bat", .frame = 502},
      {.handler = "f14_getkey1", .item = "key1", .frame = 508},
      {.handler = "f14_getdice", .item = "dice", .frame = 510},
      {.handler = "f14_gettorch", .item = "torch", .frame = 516},
      {.handler = "f14_getdarts", .item = "darts", .frame = 522},
      {.handler = "f14_getkey2", .item = "key2", .frame = 526},
  });
  // The frame shown after a use is the one the navs choose later from the item's _test_ flag. The
  // darts lead to 529 at once, and f14_darts1 returns there under darts_test_14, which also brings
  // up the overlay s14_msk1 on 495.
  room->uses({
      {.handler = "f14_usecutter", .item = "cutter", .sound = "sndScratch", .frame = 506},
      // Without the battery the torch stays dark: the tap does nothing at all.
      {.handler = "f14_usetorch", .item = "torch", .sound = "sndClick", .frame = 519, .also = {"bat_test_14"}},
      {.handler = "f14_usedice", .item = "dice", .sound = "sndTick", .frame = 520},
      {.handler = "f14_usedarts", .item = "darts", .sound = "sndMovechair", .frame = 529},
  });
  // Drawer 1 picks its frame as the navs do, 516 with the torch gone and 515 otherwise. The empty
  // condition again comes last.
  room->keys({
      {.handler = "f14_drwr1", .key = "key1", .sound = "sndOpendrwr1", .open = {{{"torch_pos_14"}, 516}, {{}, 515}}},
      {.handler = "f14_opendoor", .key = "key2", .sound = "sndOpendoor", .open = {{{}, 531}}},
  });

  // The torch's close-up: the tail cap off, the battery in (the torch keeps its icon), closed.
  room->moves({
      {.handler = "f14_opentorch", .sound = "sndOpenbox", .to = {{{}, 58}}},
      {.handler = "f14_usebat2", .sound = "sndGetitem", .to = {{{}, 1}}},
  });
  // Marking the battery as used is what sets bat_test_14, the extra flag f14_usetorch asks for;
  // without it frame 519 and the use of the dice there would stay out of reach. Only the battery's
  // icon is hidden, since the torch is still needed in closet 2.
  room->applies({{.handler = "f14_usebat", .item = "bat", .sound = "sndClick", .used = true, .hides = {"bat"},
                  .frame = 59}});

  // The wheels are read in the order of the fields, so 2315 means 2 on the first and 5 on the
  // fourth. Success sets the same flag that the f14_closet2 container tests, so later taps on the
  // closet skip this view.
  room->lock(DigitLock{.view = 512,
                       .steps = {"f14_lock1", "f14_lock2", "f14_lock3", "f14_lock4"},
                       .fields = {"locktxt1_14", "locktxt2_14", "locktxt3_14", "locktxt4_14"},
                       .stepSound = "sndLock",
                       .enter = "f14_enter1",
                       .codes = {"2315"},
                       .success = {.flag = "icloset2_14", .sounds = {"sndOpencloset"}, .frame = 517}});
  // The code holds counter values, which start at 0 and stay below k, here 0 to 4. From 0 the four
  // switches need one, two, three and four taps, and a fifth tap brings a switch round to 0 again.
  // Steps, counters, clips and code are matched by position, so a reordering has to be made in all
  // four lists.
  room->lock(SwitchLock{.view = 513,
                        .steps = {"f14_btn1", "f14_btn2", "f14_btn3", "f14_btn4"},
                        .counters = {"is1_14", "is2_14", "is3_14", "is4_14"},
                        .clips = {"s14_sym1", "s14_sym2", "s14_sym3", "s14_sym4"},
                        .k = 5,
                        .stepSound = "sndBeep",
                        .enter = "f14_enter2",
                        .code = {1, 2, 3, 4},
                        .success = {.flag = "icloset1_14", .sounds = {"sndBeepreset", "sndOpencloset"}, .frame = 521}});
  // The pointers keep their placed angles: no entry reset.
  room->lock(RotationLock{.view = 524,
                          .steps = {"f14_ptr"},
                          .pointers = {"s14_ptr1", "s14_ptr2", "s14_ptr3", "s14_ptr4", "s14_ptr5"},
                          .step = 30,
                          .stepSound = "sndTick",
                          .enter = "f14_enter3",
                          .code = {{180}, {90}, {-90}, {-30}, {-120}},
                          .success = {.flag = "ibox_14", .sounds = {"sndOpenbox"}, .frame = 525}});
  return room;
}

}  // namespace game::rooms
