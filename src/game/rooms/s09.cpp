// Room s09, level 10: the living room. The leaf from the tree, laid on the table, shows the
// closet's three pointer lines; the closet holds the tablet. Key1 from the vase opens the
// drawer and its knife, which cuts a slice of bread for the toaster; the picture over the sofa
// gives the toaster's four dials. The phone from under the sofa sends the message the tablet's
// jigsaw waits for; the solved jigsaw reads the cage's code 852. The toast put into the open
// cage brings out key2, which opens the door.
#include <cmath>

#include "game/game_document.h"
#include "game/rooms/gamehost.h"

namespace game::rooms {

namespace {

constexpr const char* kJigsaw = "s09_jigsaw_189";

std::vector<std::string> tiles() {
  std::vector<std::string> out;
  for (int i = 1; i <= 12; ++i) out.push_back("s09_jig" + std::to_string(i));
  return out;
}

// The puzzle clip a tapped button of it stands in.
rt::Clip* jigsawOf(rt::Container& scope) {
  auto* clip = dynamic_cast<rt::Clip*>(&scope);
  return clip && clip->name() == "s09_jigsaw" ? clip : nullptr;
}

}  // namespace

std::shared_ptr<Room> makeS09(GameDocument& doc) {
  for (const char* item : {"key1", "knife", "leave", "mobile", "ipad", "toast", "toast2", "key2"})
    doc.inventory().setIconArt(std::string("s09_") + item, std::string("s09/icon_") + item);

  auto room = makeRoom(doc, 9);
  // The rack's views: the toast in the toaster shows until toast2 is taken.
  const std::vector<Vis> toaster = {hideIf("s09_msk3", {"!toast_test_09"}), hideIf("s09_msk3", {"toast2_pos_09"})};
  // The table's views: the slice lies on the plate until it is taken; once cut, the loaf is shorter.
  const std::vector<Vis> slice = {hideIf("s09_msk2", {"!knife_test_09"}), hideIf("s09_msk2", {"toast_pos_09"}),
                                  hideIf("s09_msk4", {"!knife_test_09"})};
  const std::vector<std::string> shelf = {"s09_back1", "s09_vase", "s09_photo", "s09_toaster"};
  auto rack = [&](int frame, std::vector<std::string> more) {
    std::vector<std::string> hotspots = shelf;
    hotspots.insert(hotspots.end(), more.begin(), more.end());
    return View{.frame = frame, .hotspots = std::move(hotspots), .overlays = toaster};
  };
  room->views({
      {.frame = 305,
       .hotspots = {"s09_tree", "s09_table", "s09_pic", "s09_sofa", "s09_rack", "s09_cage", "s09_door"},
       .overlays = {hideIf("s09_msk1", {"!toast2_test_09"}), hideIf("s09_msk5", {"!knife_test_09"})},
       // The leaf left on the table comes back until the closet lock uses it up.
       .icons = {{"leave", {"leave_pos_09", "!icloset_09"}}}},
      {.frame = 306, .hotspots = {"s09_back1", "s09_getleave"}},
      {.frame = 307, .hotspots = {"s09_back1"}},
      {.frame = 308, .hotspots = {"s09_back1", "s09_toastb", "s09_useleave"}, .overlays = slice},
      {.frame = 309, .hotspots = {"s09_back2", "s09_toastb", "s09_getleave2"}, .overlays = slice},
      {.frame = 310, .hotspots = {"s09_back1"}},
      {.frame = 311, .hotspots = {"s09_back1", "s09_undersofa"}},
      {.frame = 312, .hotspots = {"s09_back1", "s09_getmobile"}},
      {.frame = 313, .hotspots = {"s09_back1"}},
      rack(314, {"s09_opendrwr", "s09_opencloset"}),
      // The locks: their pointers and dials are placed on these frames only, so every visit
      // starts them from their placed angles.
      {.frame = 315, .hotspots = {"s09_back1", "s09_enter1", "s09_ptr1", "s09_ptr2", "s09_ptr3"}},
      {.frame = 316, .hotspots = {"s09_back1", "s09_enter2", "s09_cir1", "s09_cir2", "s09_cir3", "s09_cir4"}},
      // The drawer holding the knife has no way to close it.
      rack(317, {"s09_opencloset", "s09_getknife"}),
      rack(318, {"s09_opencloset", "s09_closedrwr"}),
      rack(319, {"s09_opendrwr", "s09_closecloset", "s09_getipad"}),
      rack(320, {"s09_opendrwr", "s09_closecloset"}),
      {.frame = 321, .hotspots = {"s09_back3", "s09_getkey1"}},
      {.frame = 322, .hotspots = {"s09_back3"}},
      {.frame = 323, .hotspots = {"s09_back3"}},
      // The cage: shut with nothing in, its wheels, shut with toast2 in, shut with key2 taken,
      // and the same three open.
      {.frame = 324, .hotspots = {"s09_back1", "s09_opencage"}},
      {.frame = 325, .hotspots = {"s09_back1", "s09_enter3", "s09_lock1", "s09_lock2", "s09_lock3"}},
      {.frame = 326, .hotspots = {"s09_back1", "s09_opencage2"}},
      {.frame = 327, .hotspots = {"s09_back1", "s09_opencage3"}},
      {.frame = 328, .hotspots = {"s09_back1", "s09_closecage", "s09_usetoast2"}},
      {.frame = 329, .hotspots = {"s09_back1", "s09_closecage2", "s09_getkey2"}},
      {.frame = 330, .hotspots = {"s09_back1", "s09_closecage3"}},
      {.frame = 331, .hotspots = {"s09_back1", "s09_opendoor"}},
      {.frame = 332, .hotspots = {"s09_back1", "s09_endlevel"}},
      {.frame = 333, .hotspots = {"s09_back4", "s09_gettoast2"}},
  });
  room->closeups({{.frame = 34}, {.frame = 35}, {.frame = 36, .hotspots = {"s09_send"}}, {.frame = 37}, {.frame = 38}});

  room->navs({
      {.handler = "f09_tree", .to = {{{"leave_pos_09"}, 307}, {{}, 306}}},
      {.handler = "f09_table", .to = {{{}, 308}}},
      {.handler = "f09_pic", .to = {{{}, 310}}},
      {.handler = "f09_sofa", .to = {{{}, 311}}},
      {.handler = "f09_undersofa", .to = {{{"mobile_pos_09"}, 313}, {{}, 312}}},
      {.handler = "f09_rack", .to = {{{}, 314}}},
      {.handler = "f09_vase", .to = {{{"key1_pos_09"}, 322}, {{}, 321}}},
      {.handler = "f09_photo", .to = {{{}, 323}}},
      {.handler = "f09_closecloset", .sound = "sndClosecloset", .to = {{{}, 314}}},
      {.handler = "f09_closedrwr", .sound = "sndClosedrwr1", .to = {{{}, 314}}},
      {.handler = "f09_cage", .to = {{{"key2_pos_09"}, 327}, {{"toast2_test_09"}, 326}, {{}, 324}}},
      {.handler = "f09_opencage2", .sound = "sndOpenfridge", .to = {{{}, 329}}},
      {.handler = "f09_opencage3", .sound = "sndOpenfridge", .to = {{{}, 330}}},
      {.handler = "f09_closecage", .sound = "sndClosefridge", .to = {{{}, 324}}},
      {.handler = "f09_closecage2", .sound = "sndClosefridge", .to = {{{}, 326}}},
      {.handler = "f09_closecage3", .sound = "sndClosefridge", .to = {{{}, 327}}},
      {.handler = "f09_door", .to = {{{}, 331}}},
  });
  room->containers({
      {.handler = "f09_opencloset", .state = "icloset_09", .sound = "sndOpencloset", .full = 319, .empty = 320,
       .content = "ipad", .lock = 315},
      {.handler = "f09_opencage", .state = "icage_09", .sound = "sndOpenfridge", .full = 328, .lock = 325},
  });
  room->backs({
      {.handler = "f09_back1", .to = {{{}, 305}}},
      // The leaf comes back from the table.
      {.handler = "f09_back2", .to = {{{}, 305}}, .gives = "leave", .sound = "sndGetitem"},
      {.handler = "f09_back3", .to = {{{}, 314}}},
      // Leaving the open toaster hands toast2 out.
      {.handler = "f09_back4", .to = {{{}, 305}}, .gives = "toast2", .sound = "sndGetitem", .flag = true},
  });
  room->pickups({
      {.handler = "f09_getleave", .item = "leave", .frame = 307},
      {.handler = "f09_getleave2", .item = "leave", .frame = 308, .flag = false},
      {.handler = "f09_getmobile", .item = "mobile", .frame = 313},
      {.handler = "f09_getknife", .item = "knife", .frame = 318},
      {.handler = "f09_getipad", .item = "ipad", .frame = 320},
      {.handler = "f09_getkey1", .item = "key1", .frame = 322},
      {.handler = "f09_getkey2", .item = "key2", .frame = 330},
      {.handler = "f09_gettoast2", .item = "toast2", .frame = 314},
  });
  room->uses({
      {.handler = "f09_useleave", .item = "leave", .frame = 309},
      {.handler = "f09_usetoast2", .item = "toast2", .frame = 329},
  });
  room->keys({
      {.handler = "f09_opendrwr", .key = "key1", .sound = "sndOpendrwr1", .open = {{{"knife_pos_09"}, 318}, {{}, 317}}},
      {.handler = "f09_opendoor", .key = "key2", .sound = "sndOpendoor", .open = {{{}, 332}}},
  });

  Room* r = room.get();
  // The bread: cut with the knife, then one slice taken; the view stays.
  room->handler("f09_toastb", [r](rt::DisplayObject* tapped) {
    RoomHost& host = r->host();
    if (!host.flag("knife_test_09") && host.flag("knife_foc_09")) {
      host.play("sndBlade");
      host.setFlag("knife_test_09", true);
      host.focreset(9);
      host.showIcon("s09_knife", false);
      // The slice and the loaf's cut end, which stays when the slice is taken.
      r->setOverlays({showIf("s09_msk2"), showIf("s09_msk4")}, r->scopeOf(tapped));
    } else if (host.flag("knife_test_09") && !host.flag("toast_pos_09")) {
      host.play("sndGetitem");
      host.setFlag("toast_pos_09", true);
      host.showIcon("s09_toast", true);
      r->setOverlays({hideIf("s09_msk2")}, r->scopeOf(tapped));
    }
  });
  // The toaster: the slice goes in; then, until toast2 is taken, its dials every time.
  room->handler("f09_toaster", [r](rt::DisplayObject* tapped) {
    RoomHost& host = r->host();
    if (host.flag("toast_foc_09") && !host.flag("toast_test_09")) {
      host.play("sndTick");
      host.setFlag("toast_test_09", true);
      host.focreset(9);
      host.showIcon("s09_toast", false);
      r->setOverlays({showIf("s09_msk3")}, r->scopeOf(tapped));
    } else if (host.flag("toast_test_09") && !host.flag("toast2_pos_09")) {
      r->go(316);
    }
  }, {316});
  // The phone's send button: the tablet answers only once it is held.
  room->handler("f09_send", [r](rt::DisplayObject*) {
    RoomHost& host = r->host();
    host.play("sndBeep");
    if (host.flag("ipad_pos_09")) {
      host.setFlag("mobile_test_09", true);
      host.showCloseup(37);
    } else if (rt::DisplayObject* marker = host.closeup().getChildByName("s09_error")) {
      marker->setAlpha(1);
    }
  });
  // The tablet's puzzle clip: start, then open (the phone's message is spent), then the tiles.
  room->handler("f09_start", [r](rt::DisplayObject* tapped) {
    if (rt::Clip* jig = jigsawOf(r->scopeOf(tapped))) {
      r->host().play("sndBeep");
      jig->gotoAndStop(r->holds({"mobile_test_09"}) ? 3 : 2);
    }
  });
  room->handler("f09_open", [r](rt::DisplayObject* tapped) {
    if (rt::Clip* jig = jigsawOf(r->scopeOf(tapped))) {
      RoomHost& host = r->host();
      host.play("sndBeep");
      host.showIcon("s09_mobile", false);
      host.releaseSlot("s09_mobile");
      jig->gotoAndStop(r->holds({"ipad_test_09"}) ? 5 : 4);
    }
  });

  // The closet: three pointers in eighths, each right at either end of its line.
  room->lock(RotationLock{.view = 315,
                          .steps = {"f09_ptr"},
                          .pointers = {"s09_ptr1", "s09_ptr2", "s09_ptr3"},
                          .step = 45,
                          .stepSound = "sndClick",
                          .enter = "f09_enter1",
                          .code = {{45, -135}, {90, -90}, {-45, 135}},
                          .success = {.flag = "icloset_09",
                                      .sounds = {"sndOpencloset"},
                                      .focreset = true,
                                      .hides = {"leave"},
                                      .frame = 319}});
  // The toaster keeps nothing: solved, it opens once, and asks again until toast2 is taken.
  room->lock(RotationLock{.view = 316,
                          .steps = {"f09_cir"},
                          .pointers = {"s09_cir1", "s09_cir2", "s09_cir3", "s09_cir4"},
                          .step = 90,
                          .stepSound = "sndBeep",
                          .enter = "f09_enter2",
                          .code = {{0}, {180}, {-90}, {90}},
                          .success = {.sounds = {"sndBeepreset"}, .frame = 333}});
  // The cage: the tablet that showed its code is spent.
  room->lock(DigitLock{.view = 325,
                       .steps = {"f09_lock1", "f09_lock2", "f09_lock3"},
                       .fields = {"locktxt1_09", "locktxt2_09", "locktxt3_09"},
                       .stepSound = "sndClick",
                       .enter = "f09_enter3",
                       .codes = {"852"},
                       .success = {.flag = "icage_09",
                                   .sounds = {"sndOpenfridge"},
                                   .focreset = true,
                                   .hides = {"ipad"},
                                   .frame = 328}});
  // The jigsaw's tiles: a quarter turn each tap, then judged; a tile counts while it stands
  // within a degree of upright. A miss says nothing.
  room->share([] {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& t : tiles()) out.push_back({t, "f09_jig"});
    return out;
  }());
  room->handler("f09_jig", [r](rt::DisplayObject* tapped) {
    rt::Clip* jig = tapped ? jigsawOf(r->scopeOf(tapped)) : nullptr;
    if (!jig) return;
    RoomHost& host = r->host();
    host.play("sndClick");
    tapped->setRotation(turn(tapped->rotation(), 90));
    for (const auto& t : tiles()) {
      rt::DisplayObject* tile = jig->getChildByName(t);
      if (!tile || std::abs(tile->rotation()) >= 1) return;
    }
    host.play("sndBeepreset");
    host.setFlag("ipad_test_09", true);
    jig->gotoAndStop(5);
  });
  // The puzzle clip's frames: each stops and wires its buttons.
  room->clipFrames(kJigsaw, {{.frame = 1, .hotspots = {"s09_start"}},
                             {.frame = 2},
                             {.frame = 3, .hotspots = {"s09_open"}},
                             {.frame = 4, .hotspots = tiles()},
                             {.frame = 5}});
  return room;
}

}  // namespace game::rooms
