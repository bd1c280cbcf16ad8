// Room s16, level 18: a dressing room. The blade at the mannequin joins the handle from drawer 2
// into a knife that cuts open the cloth bag for the paper. Cube1 behind the pants gives the
// circles of drawer 1, which holds the book; the paper laid in it and the carbon paper from the
// shoes rubbed over it show the box's symbols. Cube2 from the box tells the rack's drawers by
// colour, the suits and the wall behind the shirts give their codes; the four drawers hold the
// pieces of the gun that shoots the door's lock.
#include <algorithm>

#include "game/game_document.h"
#include "game/rooms/gamehost.h"
#include "lib/Log.h"

namespace game::rooms {

namespace {

// The index is a circle's place in the solution: f16_enter2 measures entry 0 into ratio[0] and so
// on, so reordering the names changes which circle must have which size. The tap handler also uses
// the list to turn away objects that are not circles.
const std::vector<std::string> kCircles = {"s16_cirpuz1", "s16_cirpuz2", "s16_cirpuz3", "s16_cirpuz4"};

// A rack drawer's lock view, its open frames and its wheels.
struct RackDrawer {
  // Goes into the names of the wheels and their text fields: 'a' with wheel 1 gives s16_locka1,
  // f16_locka1 and locktxta1_16.
  char letter;
  // The shut view with the wheels, the open view with the gun piece still inside, and the open
  // view once the piece is gone.
  int lock, full, empty;
  // Rows b and c list the same two codes in opposite order; a and d have one code.
  std::vector<std::string> codes;
};
// The row's position is the drawer's number: row 0 stands for f16_drwrb1, idrwr1_16 and gun1. The
// rows must therefore stay in this order, and the lock frames must stay consecutive, because lock
// - 596 gives the number of the enter button (599 gives s16_enter3, 602 gives s16_enter6).
const RackDrawer kRack[] = {{'a', 599, 603, 604, {"7654"}},
                            {'b', 600, 605, 606, {"4323", "4565"}},
                            {'c', 601, 607, 608, {"4565", "4323"}},
                            {'d', 602, 609, 610, {"1234"}}};

}  // namespace

// Fills the room's tables and returns it. The tables are tied together by frame numbers and flag
// names only, so a changed number or name has to be changed in the views, navs, containers,
// pickups and locks alike. The handlers capture the room as a raw pointer and must not outlive it.
std::shared_ptr<Room> makeS16(GameDocument& doc) {
  // The list also holds "knife" and "gun", which lie nowhere in the room: the knife results from
  // f16_useknife1, the gun from its four pieces, and both need an icon once they exist.
  for (const char* item : {"knife1", "knife2", "knife", "paper", "carboon", "book", "cube1", "cube2", "gun1", "gun2",
                           "gun3", "gun4", "gun"})
    doc.inventory().setIconArt(std::string("s16_") + item, std::string("s16/icon_") + item);

  auto room = makeRoom(doc, 16);
  // Several hotspots can lead to one handler. The two halves of the moved shirts both put them
  // back, and the four circles share a handler that works on whichever one was tapped.
  room->share({{"s16_shirts2b", "f16_shirts2"},
               {"s16_moveshirts2a", "f16_moveshirts2"},
               {"s16_moveshirts2b", "f16_moveshirts2"},
               {"s16_cirpuz1", "f16_cirpuz"},
               {"s16_cirpuz2", "f16_cirpuz"},
               {"s16_cirpuz3", "f16_cirpuz"},
               {"s16_cirpuz4", "f16_cirpuz"}});

  // Indexed from 0, while the drawer numbers given to openRack count from 1.
  const std::string drwrb[] = {"s16_drwrb1", "s16_drwrb2", "s16_drwrb3", "s16_drwrb4"};
  // An open rack drawer offers the others but the one it covers (a covers b, c covers d).
  auto openRack = [&](int frame, std::vector<int> others, bool piece, int n) {
    // For openRack(603, {3, 4}, true, 1) the list becomes s16_back1, s16_drwrb3, s16_drwrb4,
    // s16_drwrbx, s16_getgun1.
    std::vector<std::string> hotspots = {"s16_back1"};
    for (int o : others) hotspots.push_back(drwrb[o - 1]);
    hotspots.push_back("s16_drwrbx");
    // The emptied view leaves this hotspot out, so a piece can't be taken twice; n has no effect
    // there.
    if (piece) hotspots.push_back("s16_getgun" + std::to_string(n));
    return View{.frame = frame, .hotspots = std::move(hotspots)};
  };
  // Collected in a local vector first, because the rack's lock views are added in a loop before
  // the whole table goes to the room.
  std::vector<View> views = {
      {.frame = 570,
       .hotspots = {"s16_vat", "s16_shoest", "s16_shirts2", "s16_shirts1", "s16_suits", "s16_rack", "s16_pants",
                    "s16_door"}},
      {.frame = 571, .hotspots = {"s16_back1", "s16_man", "s16_box"}},
      {.frame = 572, .hotspots = {"s16_back2", "s16_openbox"}},
      {.frame = 573, .hotspots = {"s16_back2", "s16_enter1", "s16_btn1", "s16_btn2", "s16_btn3"}},
      {.frame = 574, .hotspots = {"s16_back2", "s16_getcube2", "s16_box2"}},
      {.frame = 575, .hotspots = {"s16_back2", "s16_box2"}},
      {.frame = 576, .hotspots = {"s16_back2", "s16_getknife1"}},
      {.frame = 577, .hotspots = {"s16_back2"}},
      {.frame = 578, .hotspots = {"s16_back1", "s16_shirts2b", "s16_shoes1"}},
      {.frame = 579, .hotspots = {"s16_back1", "s16_shirts2b", "s16_shoes2", "s16_getcarboon"}},
      {.frame = 580, .hotspots = {"s16_back1", "s16_shirts2b", "s16_shoes2"}},
      {.frame = 581, .hotspots = {"s16_back1", "s16_cloth", "s16_goshirts"}},
      {.frame = 582, .hotspots = {"s16_back3", "s16_cloth1"}},
      {.frame = 583, .hotspots = {"s16_back3", "s16_cloth2", "s16_useknife"}},
      {.frame = 584, .hotspots = {"s16_back3", "s16_cloth2", "s16_getpaper"}},
      {.frame = 585, .hotspots = {"s16_back3", "s16_cloth2"}},
      {.frame = 586, .hotspots = {"s16_back3", "s16_moveshirts"}},
      {.frame = 587, .hotspots = {"s16_back3", "s16_moveshirts2a", "s16_moveshirts2b"}},
      {.frame = 588, .hotspots = {"s16_back1", "s16_drwr1", "s16_drwr2"}},
      // Circle 1 as it stands on arrival is the full size of all four.
      {.frame = 589,
       .hotspots = {"s16_back1", "s16_enter2", "s16_cirpuz1", "s16_cirpuz2", "s16_cirpuz3", "s16_cirpuz4"},
       .entry =
           [r = room.get()](rt::Container& scope) {
             // Both circle handlers divide by or compare with x1_16, so it has to be measured on
             // arrival, before a tap can shrink circle 1. If the circle isn't found, the number
             // keeps its former value.
             if (rt::DisplayObject* first = r->object(scope, "s16_cirpuz1"))
               r->host().setNumber("x1_16", first->width());
           }},
      {.frame = 590, .hotspots = {"s16_back1", "s16_getbook", "s16_drwrx"}},
      {.frame = 591, .hotspots = {"s16_back1", "s16_drwrx"}},
      {.frame = 592, .hotspots = {"s16_back1", "s16_getknife2", "s16_drwrx", "s16_drwr1"}},
      {.frame = 593, .hotspots = {"s16_back1", "s16_drwrx", "s16_drwr1"}},
      {.frame = 594, .hotspots = {"s16_back1", "s16_suit1", "s16_suit2", "s16_suit3"}},
      {.frame = 595, .hotspots = {"s16_back4"}},
      {.frame = 596, .hotspots = {"s16_back4"}},
      {.frame = 597, .hotspots = {"s16_back4"}},
      {.frame = 598, .hotspots = {"s16_back1", "s16_drwrb1", "s16_drwrb2", "s16_drwrb3", "s16_drwrb4"}},
      openRack(603, {3, 4}, true, 1),
      openRack(604, {3, 4}, false, 1),
      openRack(605, {1, 3, 4}, true, 2),
      openRack(606, {1, 3, 4}, false, 2),
      openRack(607, {1, 2}, true, 3),
      openRack(608, {1, 2}, false, 3),
      openRack(609, {1, 2, 3}, true, 4),
      openRack(610, {1, 2, 3}, false, 4),
      {.frame = 611, .hotspots = {"s16_back1", "s16_pant1"}},
      {.frame = 612, .hotspots = {"s16_back1", "s16_getcube1"}},
      {.frame = 613, .hotspots = {"s16_back1", "s16_pant2"}},
      // The shot lock shows exactly while the gun has been used here.
      {.frame = 614, .hotspots = {"s16_back1", "s16_opendoor"}, .overlays = {hideIf("s16_msk", {"!gun_test_16"})}},
      {.frame = 615, .hotspots = {"s16_back1", "s16_endlevel"}},
  };
  // The rack's lock views: the wheels are placed on each frame only, so every visit starts at 0000.
  for (const RackDrawer& d : kRack) {
    // Enter buttons 1 and 2 belong to the box and to drawer 1's circles, so the rack goes on from
    // 3: 599 - 596 = 3 up to 602 - 596 = 6. The lock loop further down works out the same number
    // for the handler name, and the two formulas must agree.
    std::vector<std::string> hotspots = {"s16_back1", "s16_enter" + std::to_string(d.lock - 596)};
    for (int w = 1; w <= 4; ++w) hotspots.push_back(std::string("s16_lock") + d.letter + std::to_string(w));
    views.push_back({.frame = d.lock, .hotspots = std::move(hotspots)});
  }
  // The vector is moved from here, so further views can't be added to it after this call.
  room->views(std::move(views));
  // The book takes up frames 67 to 70: shut, open, with the paper laid in, and rubbed with the
  // carbon paper. Frames 69 and 70 are reached by applying the items in that order, since
  // s16_usecarboon is offered on 69 only.
  room->closeups({{.frame = 63},
                  {.frame = 64, .hotspots = {"s16_useknife1"}},
                  {.frame = 65},
                  {.frame = 66},
                  {.frame = 67, .hotspots = {"s16_openbook"}},
                  {.frame = 68, .hotspots = {"s16_usepaper", "s16_closebook"}},
                  {.frame = 69, .hotspots = {"s16_usecarboon", "s16_closebook"}},
                  {.frame = 70, .hotspots = {"s16_closebook"}}});

  // Where a row has several targets, the narrower condition comes first and the empty one last.
  // For f16_cloth1 both paper_pos_16 and knife_test_16 hold once the paper is out, so the test for
  // 585 has to stand before the one for 584, or the cloth would show the paper again.
  room->navs({
      {.handler = "f16_vat", .to = {{{}, 571}}},
      {.handler = "f16_shoest", .to = {{{}, 578}}},
      {.handler = "f16_shirts2", .to = {{{}, 581}}},
      {.handler = "f16_shirts1", .to = {{{}, 588}}},
      {.handler = "f16_suits", .to = {{{}, 594}}},
      {.handler = "f16_rack", .to = {{{}, 598}}},
      {.handler = "f16_pants", .to = {{{}, 611}}},
      {.handler = "f16_door", .to = {{{}, 614}}},
      {.handler = "f16_man", .to = {{{"knife1_pos_16"}, 577}, {{}, 576}}},
      {.handler = "f16_box", .to = {{{}, 572}}},
      {.handler = "f16_box2", .sound = "sndClosebox", .to = {{{}, 572}}},
      {.handler = "f16_shoes1", .to = {{{"carboon_pos_16"}, 580}, {{}, 579}}},
      {.handler = "f16_shoes2", .to = {{{}, 578}}},
      {.handler = "f16_cloth", .to = {{{}, 582}}},
      {.handler = "f16_goshirts", .to = {{{}, 586}}},
      {.handler = "f16_cloth1", .to = {{{"paper_pos_16"}, 585}, {{"knife_test_16"}, 584}, {{}, 583}}},
      {.handler = "f16_cloth2", .to = {{{}, 582}}},
      {.handler = "f16_moveshirts", .sound = "sndMove1", .to = {{{}, 587}}},
      {.handler = "f16_moveshirts2", .sound = "sndMove1", .to = {{{}, 586}}},
      {.handler = "f16_drwr2", .sound = "sndOpendrwr1", .to = {{{"knife2_pos_16"}, 593}, {{}, 592}}},
      {.handler = "f16_drwrx", .sound = "sndClosedrwr1", .to = {{{}, 588}}},
      {.handler = "f16_suit1", .to = {{{}, 595}}},
      {.handler = "f16_suit2", .to = {{{}, 596}}},
      {.handler = "f16_suit3", .to = {{{}, 597}}},
      {.handler = "f16_drwrbx", .sound = "sndClosedrwr1", .to = {{{}, 598}}},
      {.handler = "f16_pant1", .sound = "sndMove1", .to = {{{"cube1_pos_16"}, 613}, {{}, 612}}},
      {.handler = "f16_pant2", .sound = "sndMove1", .to = {{{}, 611}}},
  });
  // The state flag is the one that the matching lock sets on success: ibox_16 for the lock on 573,
  // idrwr_16 for the circles on 589. If the two names differ, solving the lock no longer opens the
  // container.
  std::vector<Container> containers = {
      {.handler = "f16_openbox", .state = "ibox_16", .sound = "sndOpenbox", .full = 574, .empty = 575,
       .content = "cube2", .lock = 573},
      {.handler = "f16_drwr1", .state = "idrwr_16", .sound = "sndOpendrwr1", .full = 590, .empty = 591,
       .content = "book", .lock = 589},
  };
  // For i = 0 this gives f16_drwrb1, idrwr1_16, gun1 and frames 603, 604 and 599. Note that
  // idrwr1_16 is a rack drawer, while idrwr_16 without a digit is drawer 1 with the book.
  for (int i = 0; i < 4; ++i)
    containers.push_back({.handler = "f16_drwrb" + std::to_string(i + 1),
                          .state = "idrwr" + std::to_string(i + 1) + "_16",
                          .sound = "sndOpendrwr1",
                          .full = kRack[i].full,
                          .empty = kRack[i].empty,
                          .content = "gun" + std::to_string(i + 1),
                          .lock = kRack[i].lock});
  room->containers(containers);
  room->backs({
      {.handler = "f16_back1", .to = {{{}, 570}}},
      {.handler = "f16_back2", .to = {{{}, 571}}},
      {.handler = "f16_back3", .to = {{{}, 581}}},
      {.handler = "f16_back4", .to = {{{}, 594}}},
  });
  // The four pieces make the gun, whichever is picked up last.
  const std::vector<std::string> guns = {"gun1", "gun2", "gun3", "gun4"};
  // The frame is the view without the item, the same one that the nav or container row picks for a
  // later visit: 575 for cube2 here and as f16_openbox's empty view. Keep the pairs equal, or the
  // view would change between taking the item and coming back.
  room->pickups({
      {.handler = "f16_getcube2", .item = "cube2", .frame = 575},
      {.handler = "f16_getknife1", .item = "knife1", .frame = 577},
      {.handler = "f16_getcarboon", .item = "carboon", .frame = 580},
      {.handler = "f16_getpaper", .item = "paper", .frame = 585},
      {.handler = "f16_getbook", .item = "book", .frame = 591},
      {.handler = "f16_getknife2", .item = "knife2", .frame = 593},
      {.handler = "f16_getgun1", .item = "gun1", .frame = 604, .pieces = guns, .whole = "gun"},
      {.handler = "f16_getgun2", .item = "gun2", .frame = 606, .pieces = guns, .whole = "gun"},
      {.handler = "f16_getgun3", .item = "gun3", .frame = 608, .pieces = guns, .whole = "gun"},
      {.handler = "f16_getgun4", .item = "gun4", .frame = 610, .pieces = guns, .whole = "gun"},
      {.handler = "f16_getcube1", .item = "cube1", .frame = 613},
  });
  // Frame 584 is also where f16_cloth1 leads while the bag is cut and the paper still in it.
  room->uses({{.handler = "f16_useknife", .item = "knife", .sound = "sndScratch", .frame = 584}});
  // The gun shoots the lock and stays on the door; the next tap opens it.
  room->keys({{.handler = "f16_opendoor",
               .key = "gun",
               .sound = "sndOpendoor",
               .open = {{{}, 615}},
               .firstSounds = {"sndGun"},
               .firstOverlays = {showIf("s16_msk")},
               .firstStays = true}});
  // The paper and the carbon paper are marked as used because f16_openbook looks at paper_test_16
  // and carboon_test_16 to show the book again as it was left. The knife row makes a new item
  // instead and hides both of its parts.
  room->applies({
      {.handler = "f16_useknife1", .item = "knife1", .sound = "sndBlade", .hides = {"knife1", "knife2"},
       .result = "knife", .frame = 65},
      {.handler = "f16_usepaper", .item = "paper", .sound = "sndPaper", .used = true, .hides = {"paper"}, .frame = 69},
      {.handler = "f16_usecarboon", .item = "carboon", .sound = "sndScratch", .used = true, .hides = {"carboon"},
       .frame = 70},
  });
  // Reopening the book resumes at the last step done. After the rubbing both flags hold, so the
  // carbon test must come first: with it 70, with the paper alone 69, with neither 68.
  room->moves({
      {.handler = "f16_openbook",
       .sound = "sndOpenbook",
       .to = {{{"carboon_test_16"}, 70}, {{"paper_test_16"}, 69}, {{}, 68}}},
      {.handler = "f16_closebook", .sound = "sndClosebook", .to = {{{}, 67}}},
  });

  // The box: three symbol windows of six; the book's imprint is spent when it opens.
  room->lock(SwitchLock{.view = 573,
                        .steps = {"f16_btn1", "f16_btn2", "f16_btn3"},
                        .counters = {"is1_16", "is2_16", "is3_16"},
                        .clips = {"s16_sym1", "s16_sym2", "s16_sym3"},
                        .k = 6,
                        .stepSound = "sndClick",
                        .enter = "f16_enter1",
                        .code = {3, 4, 1},
                        .success = {.flag = "ibox_16",
                                    .sounds = {"sndOpenbox"},
                                    .focreset = true,
                                    .hides = {"paper", "carboon", "book"},
                                    .frame = 574}});

  // The rack: the last of the four drawers to open spends cube2.
  for (const RackDrawer& d : kRack) {
    // The distance from the start of kRack is the row's index, so row b gives 1 + 1 = 2. This
    // works only because d is a reference into the array; for a copy the subtraction would have no
    // meaning.
    const std::string n = std::to_string(&d - kRack + 1);
    std::vector<std::string> steps, fields;
    for (int w = 1; w <= 4; ++w) {
      // For row b, wheel 1 this is f16_lockb1, the handler of hotspot s16_lockb1 on view 600; the
      // field below it is locktxtb1_16. Steps and fields are filled side by side, so that equal
      // positions belong to the same wheel.
      steps.push_back(std::string("f16_lock") + d.letter + std::to_string(w));
      fields.push_back(std::string("locktxt") + d.letter + std::to_string(w) + "_16");
    }
    // Unlike the box and the circles, success has no focreset or hides of its own: cube2 is still
    // needed for the drawers that remain shut, so clearing up is left to the check in also.
    room->lock(DigitLock{.view = d.lock,
                         .steps = steps,
                         .fields = fields,
                         .stepSound = "sndLock",
                         .enter = "f16_enter" + std::to_string(d.lock - 596),
                         .codes = d.codes,
                         .success = {.flag = "idrwr" + n + "_16",
                                     .sounds = {"sndOpendrwr1"},
                                     .frame = d.full,
                                     .also =
                                         [r = room.get()](rt::Container&) {
                                           RoomHost& host = r->host();
                                           // The four flags include the one of the drawer just
                                           // opened, so the outcome must set its flag before it
                                           // calls also; otherwise the last drawer would not count
                                           // and cube2 would stay. The drawers can be opened in
                                           // any order.
                                           if (r->holds({"idrwr1_16", "idrwr2_16", "idrwr3_16", "idrwr4_16"})) {
                                             host.focreset(16);
                                             host.showIcon("s16_cube2", false);
                                           }
                                         }}});
  }

  // Drawer 1's circles: both sides shrink by a quarter of the full size, and one below a
  // quarter (with a little slack) grows back to full. The kit's bars grow and step one side
  // only, so this lock is the room's own. A circle keeps its middle as it changes.
  room->handler("f16_cirpuz", [r = room.get()](rt::DisplayObject* tapped) {
    // The handler resizes what it is given, so a null object or one with a name outside kCircles
    // is left alone.
    if (!tapped || std::find(kCircles.begin(), kCircles.end(), tapped->name()) == kCircles.end()) return;
    RoomHost& host = r->host();
    host.play("sndClick");
    const double full = host.number("x1_16");
    // The old size is read once, before anything changes, because both the new size and the shift
    // of the position are worked out from it.
    const double w = tapped->width(), h = tapped->height();
    // With a full size of 80 the widths run 80, 60, 40, 20 and back to 80, since 20 is below 0.26
    // * 80 = 20.8. The slack catches a quarter that comes back slightly too large, which would
    // otherwise shrink to almost nothing.
    const double nw = w < 0.26 * full ? full : w - full / 4;
    // The height follows the test on the width, so both sides grow back on the same tap even if
    // they differ a little.
    const double nh = w < 0.26 * full ? full : h - full / 4;
    // Half the change goes to each side: from 80 to 60 the circle moves by +10, from 20 to 80 by
    // -30. This keeps the middle in place as long as x and y mark the top left corner.
    tapped->setX(tapped->x() + (w - nw) / 2);
    tapped->setY(tapped->y() + (h - nh) / 2);
    tapped->setSize(nw, nh);
    lib::Log::traced(r->prefix() + ":", tapped->name(), nw / full);
  });
  room->handler("f16_enter2", [r = room.get()](rt::DisplayObject* tapped) {
    // The circles are looked up in the scope of the tapped button, and the outcome is applied to
    // that same scope.
    rt::Container& scope = r->scopeOf(tapped);
    RoomHost& host = r->host();
    const double full = host.number("x1_16");
    // A circle that can't be found keeps ratio 0, which fails its test below, so the drawer stays
    // shut.
    double ratio[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i)
      if (rt::DisplayObject* c = r->object(scope, kCircles[static_cast<std::size_t>(i)])) ratio[i] = c->width() / full;
    // The solution is full, a quarter, three quarters and half. Counted from full size, that is 0,
    // 3, 1 and 2 taps. The first can be compared exactly because a circle grown back is set to
    // full itself, while the others allow 0.01 either way for rounding.
    const bool open = ratio[0] == 1 && ratio[1] > 0.24 && ratio[1] < 0.26 && ratio[2] > 0.74 && ratio[2] < 0.76 &&
                      ratio[3] > 0.49 && ratio[3] < 0.51;
    // Success sets the flag that f16_drwr1 reads and goes to 590, the view with the book, which
    // can't have been taken before the drawer opened. Cube1 has served its purpose by then.
    r->apply(open ? Outcome{.flag = "idrwr_16", .sounds = {"sndOpendrwr1"}, .focreset = true, .hides = {"cube1"},
                            .frame = 590}
                  : closedOutcome(),
             scope);
  });
  return room;
}


}  // namespace game::rooms
