// Room s11, level 9: a teenager's bedroom. The phone from the desk takes the SIM card from
// under the pillow and shows drawer 2's code 173; drawer 2 holds key1, which opens drawer 1
// and its blade for the saw from the bed. The saw cuts the window bars for handle2, which
// joins handle1 from behind the picture; taped with the tape from the bag, the handle opens
// the corner panel. Three card pieces (corner, carpet, window sill) open the box from the
// closet, whose bolt comes off with the wrench behind the record player and whose four
// pointers follow the picture over the desk. Key2 in the box opens the door.
#include "game/game_document.h"
#include "game/rooms/gamehost.h"

namespace game::rooms {

namespace {

// The closet's bolt: frame 1 bolted, frame 2 the bolt off.
void unbolt(rt::Container& scope) {
  if (auto* bolt = dynamic_cast<rt::Clip*>(scope.getChildByName("s11_msk4"))) bolt->gotoAndStop(2);
}

// The card pieces are clips, which have no button art to set: their one picture gets it.
void drawPiece(GameDocument& doc, const std::string& piece) {
  auto* clip = dynamic_cast<rt::Clip*>(doc.inventory().icon("s11_" + piece));
  auto* picture = clip && clip->numChildren() > 0 ? dynamic_cast<rt::Picture*>(clip->children()[0].get()) : nullptr;
  if (!picture) return;
  picture->setFill(std::nullopt);
  picture->setCaption("");
  picture->setArt("s11/icon_" + piece);
}

}  // namespace

std::shared_ptr<Room> makeS11(GameDocument& doc) {
  for (const char* item : {"zip", "tape", "wrench", "box", "box2", "key2", "mobile", "saw2", "sim", "key1", "saw1",
                           "saw3", "handle2", "handle1", "handle3", "cards"})
    doc.inventory().setIconArt(std::string("s11_") + item, std::string("s11/icon_") + item);
  for (const char* piece : {"card1", "card2", "card3"}) drawPiece(doc, piece);

  auto room = makeRoom(doc, 11);
  // The rack's views with the closet shut show its bolt off once the wrench was used.
  Room* r = room.get();
  std::vector<View> rackViews;
  for (auto [frame, hotspots] : std::vector<std::pair<int, std::vector<std::string>>>{
           {397, {"s11_back1", "s11_opendrwr1", "s11_opendrwr2", "s11_opencloset"}},
           {398, {"s11_back1", "s11_opendrwr1", "s11_opencloset", "s11_closedrwr", "s11_getkey1"}},
           {399, {"s11_back1", "s11_opendrwr1", "s11_closedrwr", "s11_opencloset"}},
           {400, {"s11_back1", "s11_closedrwr", "s11_opencloset", "s11_getsaw2"}},
           {401, {"s11_back1", "s11_closedrwr", "s11_opencloset"}}})
    rackViews.push_back({.frame = frame, .hotspots = hotspots, .entry = [r](rt::Container& scope) {
                           if (r->holds({"wrench_test_11"})) unbolt(scope);
                         }});
  room->views({
      {.frame = 365,
       .hotspots = {"s11_bed", "s11_player", "s11_pc", "s11_bag", "s11_carpet", "s11_window", "s11_rack",
                    "s11_door"},
       .overlays = {hideIf("s11_msk2b", {"!saw3_test_11"}), hideIf("s11_msk2b", {"handle2_pos_11"}),
                    hideIf("s11_msk2", {"!saw3_test_11"}), hideIf("s11_msk1", {"mobile_pos_11"})},
       // The handle left in the corner comes back until the card behind it is taken.
       .icons = {{"handle3", {"tape_test_11", "!card1_pos_11"}}}},
      // The bed: the saw and the pillow, the SIM card under it.
      {.frame = 366, .hotspots = {"s11_back1", "s11_pillow1", "s11_getsaw1"}},
      {.frame = 367, .hotspots = {"s11_back1", "s11_pillow1b"}},
      {.frame = 368,
       .hotspots = {"s11_back1", "s11_getsim", "s11_pillow2"},
       .overlays = {hideIf("s11_msk3", {"sim_pos_11"})}},
      {.frame = 369,
       .hotspots = {"s11_back1", "s11_getsim", "s11_pillow2b", "s11_getsaw1b"},
       .overlays = {hideIf("s11_msk3", {"sim_pos_11"})}},
      // The record player and the wrench behind it.
      {.frame = 370, .hotspots = {"s11_back1", "s11_moveplayer"}},
      {.frame = 371, .hotspots = {"s11_back1", "s11_moveplayer2", "s11_getwrench"}},
      {.frame = 372, .hotspots = {"s11_back1", "s11_moveplayer2"}},
      // The desk: the phone, the picture and the corner panel.
      {.frame = 373, .hotspots = {"s11_back1", "s11_getmobile", "s11_corner", "s11_pic1"}},
      {.frame = 374, .hotspots = {"s11_back1", "s11_corner", "s11_pic1"}},
      {.frame = 375, .hotspots = {"s11_back2", "s11_pic2"}},
      {.frame = 376, .hotspots = {"s11_back2", "s11_pic3", "s11_gethandle1"}},
      {.frame = 377, .hotspots = {"s11_back2", "s11_pic3"}},
      {.frame = 378, .hotspots = {"s11_back2", "s11_usehandle3"}},
      {.frame = 379, .hotspots = {"s11_back3", "s11_usehandle3b"}},
      {.frame = 380, .hotspots = {"s11_back3", "s11_getcard1"}},
      {.frame = 381, .hotspots = {"s11_back2"}},
      // The bag and its zip.
      {.frame = 382, .hotspots = {"s11_back1", "s11_bag1"}},
      {.frame = 383, .hotspots = {"s11_back1", "s11_bag2", "s11_getzip"}},
      {.frame = 384, .hotspots = {"s11_back1", "s11_bag2"}},
      {.frame = 385, .hotspots = {"s11_back1", "s11_bag3"}},
      {.frame = 386, .hotspots = {"s11_back1", "s11_gettape"}},
      {.frame = 387, .hotspots = {"s11_back1", "s11_bag4"}},
      // The carpet.
      {.frame = 388, .hotspots = {"s11_back1", "s11_carpet1"}},
      {.frame = 389, .hotspots = {"s11_back1", "s11_getcard2", "s11_carpet2"}},
      {.frame = 390, .hotspots = {"s11_back1", "s11_carpet2"}},
      // The window: the bars, handle2, the sill outside.
      {.frame = 391, .hotspots = {"s11_back1", "s11_usesaw3"}},
      {.frame = 392, .hotspots = {"s11_back1", "s11_gethandle2"}},
      {.frame = 393, .hotspots = {"s11_back1", "s11_openwindow"}},
      {.frame = 394, .hotspots = {"s11_back1", "s11_openwindow"}},
      {.frame = 395, .hotspots = {"s11_back1", "s11_getcard3", "s11_closewindow"}},
      {.frame = 396, .hotspots = {"s11_back1", "s11_closewindow"}},
      rackViews[0],
      rackViews[1],
      rackViews[2],
      rackViews[3],
      rackViews[4],
      {.frame = 402,
       .hotspots = {"s11_back1", "s11_opendrwr1", "s11_opendrwr2", "s11_closecloset", "s11_getbox"}},
      {.frame = 403, .hotspots = {"s11_back1", "s11_opendrwr1", "s11_opendrwr2", "s11_closecloset"}},
      // The locks: their wheels and pointers are placed on these frames only, so every visit
      // starts them from their placed values.
      {.frame = 404, .hotspots = {"s11_back1", "s11_enter1", "s11_lock1", "s11_lock2", "s11_lock3"}},
      {.frame = 405, .hotspots = {"s11_back1", "s11_enter2", "s11_ptr1", "s11_ptr2", "s11_ptr3", "s11_ptr4"}},
      {.frame = 406, .hotspots = {"s11_back1", "s11_opendoor"}},
      {.frame = 407, .hotspots = {"s11_back1", "s11_endlevel"}},
  });
  room->closeups({{.frame = 42, .hotspots = {"s11_openmobile"}},
                  {.frame = 43, .hotspots = {"s11_usesim"}},
                  {.frame = 44},
                  {.frame = 45, .hotspots = {"s11_usesaw2"}},
                  {.frame = 46},
                  {.frame = 47, .hotspots = {"s11_usehandle2"}},
                  {.frame = 48, .hotspots = {"s11_usetape"}},
                  {.frame = 49},
                  {.frame = 50, .hotspots = {"s11_usecards"}},
                  {.frame = 51, .hotspots = {"s11_getkey2"}}});

  const Route desk = {{{"mobile_pos_11"}, 374}, {{}, 373}};
  room->navs({
      {.handler = "f11_bed", .to = {{{"saw1_pos_11"}, 367}, {{}, 366}}},
      {.handler = "f11_player", .to = {{{}, 370}}},
      {.handler = "f11_pc", .to = desk},
      {.handler = "f11_bag", .to = {{{"zip_test_11"}, 385}, {{}, 382}}},
      {.handler = "f11_carpet", .to = {{{}, 388}}},
      // Card3 taken decides first: the window then always shows shut and empty.
      {.handler = "f11_window",
       .to = {{{"card3_pos_11"}, 394}, {{"handle2_pos_11"}, 393}, {{"saw3_test_11"}, 392}, {{}, 391}}},
      {.handler = "f11_rack", .to = {{{}, 397}}},
      {.handler = "f11_door", .to = {{{}, 406}}},
      {.handler = "f11_pillow1", .to = {{{}, 369}}},
      {.handler = "f11_pillow1b", .to = {{{}, 368}}},
      {.handler = "f11_pillow2", .to = {{{}, 367}}},
      {.handler = "f11_pillow2b", .to = {{{}, 366}}},
      {.handler = "f11_moveplayer", .sound = "sndMove1", .to = {{{"wrench_pos_11"}, 372}, {{}, 371}}},
      {.handler = "f11_moveplayer2", .sound = "sndMovechair", .to = {{{}, 370}}},
      {.handler = "f11_pic1", .to = {{{}, 375}}},
      {.handler = "f11_pic2", .sound = "sndMove1", .to = {{{"handle1_pos_11"}, 377}, {{}, 376}}},
      {.handler = "f11_pic3", .sound = "sndClosefridge", .to = {{{}, 375}}},
      {.handler = "f11_corner", .to = {{{"card1_pos_11"}, 381}, {{}, 378}}},
      {.handler = "f11_usehandle3b", .sound = "sndMovechair", .to = {{{}, 380}}},
      {.handler = "f11_bag2", .sound = "sndClosefridge", .to = {{{}, 382}}},
      {.handler = "f11_bag3", .sound = "sndZip", .to = {{{"tape_pos_11"}, 387}, {{}, 386}}},
      {.handler = "f11_bag4", .sound = "sndZip", .to = {{{}, 385}}},
      {.handler = "f11_carpet1", .sound = "sndMove1", .to = {{{"card2_pos_11"}, 390}, {{}, 389}}},
      {.handler = "f11_carpet2", .to = {{{}, 388}}},
      {.handler = "f11_openwindow", .sound = "sndOpenfridge", .to = {{{"card3_pos_11"}, 396}, {{}, 395}}},
      {.handler = "f11_closewindow", .sound = "sndClosefridge", .to = {{{"card3_pos_11"}, 394}, {{}, 393}}},
      {.handler = "f11_closedrwr", .sound = "sndClosedrwr1", .to = {{{}, 397}}},
      {.handler = "f11_closecloset", .sound = "sndClosecloset", .to = {{{}, 397}}},
  });
  room->containers({{.handler = "f11_opendrwr2",
                     .state = "idrwr_11",
                     .sound = "sndOpendrwr1",
                     .full = 398,
                     .empty = 399,
                     .content = "key1",
                     .lock = 404}});
  room->backs({
      {.handler = "f11_back1", .to = {{{}, 365}}},
      {.handler = "f11_back2", .to = desk},
      // The handle comes out of the corner again while the panel still holds card1.
      {.handler = "f11_back3", .to = desk, .gives = "handle3"},
  });
  const std::vector<std::string> cards = {"card1", "card2", "card3"};
  room->pickups({
      {.handler = "f11_getsaw1", .item = "saw1", .frame = 367},
      {.handler = "f11_getsaw1b", .item = "saw1", .frame = 368},
      {.handler = "f11_getsim", .item = "sim", .overlays = {hideIf("s11_msk3")}},
      {.handler = "f11_getwrench", .item = "wrench", .frame = 372},
      {.handler = "f11_getmobile", .item = "mobile", .frame = 374},
      {.handler = "f11_gethandle1", .item = "handle1", .frame = 377},
      {.handler = "f11_getzip", .item = "zip", .frame = 384},
      {.handler = "f11_gettape", .item = "tape", .frame = 387},
      {.handler = "f11_gethandle2", .item = "handle2", .frame = 393},
      {.handler = "f11_getkey1", .item = "key1", .frame = 399},
      {.handler = "f11_getsaw2", .item = "saw2", .frame = 401},
      {.handler = "f11_getbox", .item = "box", .frame = 403},
      // The third card piece taken, whichever it is, joins the three.
      {.handler = "f11_getcard1", .item = "card1", .frame = 381, .pieces = cards, .whole = "cards"},
      {.handler = "f11_getcard2", .item = "card2", .frame = 390, .pieces = cards, .whole = "cards"},
      {.handler = "f11_getcard3", .item = "card3", .frame = 396, .pieces = cards, .whole = "cards"},
  });
  room->uses({
      {.handler = "f11_usesaw3", .item = "saw3", .sound = "sndSaw", .frame = 392},
      // Only the taped handle grips; it has no used flag, as it comes back from the corner.
      {.handler = "f11_usehandle3", .item = "handle3", .sound = "sndLock", .frame = 379, .used = false,
       .also = {"tape_test_11"}},
  });
  room->keys({
      {.handler = "f11_opendrwr1", .key = "key1", .sound = "sndOpendrwr1",
       .open = {{{"saw2_pos_11"}, 401}, {{}, 400}}},
      {.handler = "f11_opendoor", .key = "key2", .sound = "sndOpendoor", .open = {{{}, 407}}},
  });

  // The bag: with the zip selected it is fitted; otherwise the bag is moved aside.
  room->handler("f11_bag1", [r](rt::DisplayObject*) {
    RoomHost& host = r->host();
    if (host.flag("zip_foc_11")) {
      host.play("sndTick");
      host.setFlag("zip_test_11", true);
      host.showIcon("s11_zip", false);
      host.focreset(11);
      r->go(385);
    } else {
      r->follow({{{"zip_pos_11"}, 384}, {{}, 383}}, "sndMove1");
    }
  }, {383, 384, 385});
  // The closet: bolted until the wrench takes the bolt off in place, then its pointer lock
  // until solved.
  room->handler("f11_opencloset", [r](rt::DisplayObject* tapped) {
    RoomHost& host = r->host();
    if (host.flag("icloset_11")) {
      r->follow({{{"box_pos_11"}, 403}, {{}, 402}}, "sndOpencloset");
    } else if (host.flag("wrench_test_11")) {
      r->go(405);
    } else if (host.flag("wrench_foc_11")) {
      host.play("sndTick");
      host.setFlag("wrench_test_11", true);
      host.showIcon("s11_wrench", false);
      host.focreset(11);
      unbolt(r->scopeOf(tapped));
    } else {
      host.play("sndClosed");
    }
  }, {402, 403, 405});

  // The phone: the SIM card clicks in and the phone beeps on.
  room->handler("f11_usesim", [r](rt::DisplayObject*) {
    RoomHost& host = r->host();
    if (!host.flag("sim_foc_11")) return;
    host.play("sndClick");
    host.play("sndBeep");
    host.setFlag("sim_foc_11", false);
    host.setFlag("sim_test_11", true);
    host.showIcon("s11_sim", false);
    host.releaseSlot("s11_sim");
    host.showCloseup(44);
  });
  room->moves({{.handler = "f11_openmobile", .sound = "sndLap1", .to = {{{"sim_test_11"}, 44}, {{}, 43}}}});
  room->applies({
      {.handler = "f11_usesaw2", .item = "saw2", .sound = "sndTick", .hides = {"saw2", "saw1"}, .result = "saw3",
       .frame = 46},
      {.handler = "f11_usehandle2", .item = "handle2", .sound = "sndLock", .hides = {"handle2", "handle1"},
       .result = "handle3", .frame = 48},
      {.handler = "f11_usetape", .item = "tape", .sound = "sndScratch", .used = true, .hides = {"tape"},
       .frame = 49},
      {.handler = "f11_usecards", .item = "cards", .sound = "sndTick", .hides = {"box", "cards"}, .result = "box2",
       .frame = 51},
  });
  room->takes({{.handler = "f11_getkey2", .item = "key2", .from = "box2"}});

  // Drawer 2: the phone and its SIM card go with the code they gave; the close-up stays.
  room->lock(DigitLock{.view = 404,
                       .steps = {"f11_lock1", "f11_lock2", "f11_lock3"},
                       .fields = {"locktxt1_11", "locktxt2_11", "locktxt3_11"},
                       .stepSound = "sndLock",
                       .enter = "f11_enter1",
                       .codes = {"173"},
                       .success = {.flag = "idrwr_11",
                                   .sounds = {"sndOpendrwr1"},
                                   .focreset = true,
                                   .hides = {"mobile", "sim"},
                                   .frame = 398}});
  // The closet: four pointers in quarter turns, tested by the OPEN button.
  room->lock(RotationLock{.view = 405,
                          .steps = {"f11_ptr"},
                          .pointers = {"s11_ptr1", "s11_ptr2", "s11_ptr3", "s11_ptr4"},
                          .step = 90,
                          .stepSound = "sndClick",
                          .enter = "f11_enter2",
                          .code = {{-90}, {0}, {180}, {90}},
                          .success = {.flag = "icloset_11", .sounds = {"sndOpencloset"}, .frame = 402}});
  return room;
}


}  // namespace game::rooms
