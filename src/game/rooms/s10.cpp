// Room s10, level 11: the computer room. The fan from the fig tree, set in the sensor's mount,
// unlocks the sensor, whose screen shows the laptop's code 3180. The chip from the shelf shows
// the order of the six drawers; the opened drawer holds a circuit, which takes the cable from
// the chairs in its close-up. Installed by the unlocked laptop, the circuit opens the inner
// compartment of the safe (knobs as the three computer screens show them), where the door key lies.
#include <array>

#include "game/game_document.h"
#include "game/rooms/gamehost.h"

namespace game::rooms {
namespace {

// The drawer sequence: each drawer, the progress it needs and the one it leaves. Drawer 5 in
// the last state opens the chest instead.
struct DrawerStep {
  int drawer;
  const char* from;
  const char* to;
};
constexpr std::array<DrawerStep, 5> kSequence{{{1, "", "a"}, {6, "a", "b"}, {4, "b", "c"}, {2, "c", "d"}, {3, "d", "e"}}};

std::string drawerPicture(int n) { return "s10_drwr" + std::to_string(n); }

void closeAllDrawers(Room& room, rt::Container& scope) {
  for (int n = 1; n <= 6; ++n)
    if (rt::DisplayObject* d = room.object(scope, drawerPicture(n))) d->setVisible(false);
}

void setWrongMarker(Room& room, rt::Container& scope, double alpha) {
  if (rt::DisplayObject* m = room.object(scope, "s10_wrong")) m->setAlpha(alpha);
}

}  // namespace

std::shared_ptr<Room> makeS10(GameDocument& doc) {
  for (const char* item : {"fan", "ic", "cable", "cct", "cct2", "cct3", "key2"})
    doc.inventory().setIconArt(std::string("s10_") + item, std::string("s10/icon_") + item);

  auto room = makeRoom(doc, 10);
  Room* r = room.get();
  room->views({
      // The circuit left in the laptop before the install comes back here.
      {.frame = 335,
       .hotspots = {"s10_tree", "s10_table", "s10_drwrs", "s10_shelf", "s10_chairs", "s10_pcs", "s10_lap", "s10_safe",
                    "s10_door"},
       .icons = {{"cct2", {"cct2_test_10", "!cct3_pos_10"}}}},
      {.frame = 336, .hotspots = {"s10_back1", "s10_getfan"}},
      {.frame = 337, .hotspots = {"s10_back1"}},
      {.frame = 338, .hotspots = {"s10_back1", "s10_usefan"}},
      {.frame = 339, .hotspots = {"s10_back1", "s10_opensensor"}},
      {.frame = 340, .hotspots = {"s10_back1", "s10_opensensor2"}},
      {.frame = 341, .hotspots = {"s10_back2"}},
      {.frame = 342, .hotspots = {"s10_back1", "s10_getic"}},
      {.frame = 343, .hotspots = {"s10_back1"}},
      // Every visit starts the sequence afresh, all drawers shut.
      {.frame = 344,
       .hotspots = {"s10_back1", "s10_d1", "s10_d6", "s10_d4", "s10_d2", "s10_d3", "s10_d5"},
       .entry =
           [r](rt::Container& scope) {
             r->host().setText("ch_10", "");
             closeAllDrawers(*r, scope);
           }},
      {.frame = 345, .hotspots = {"s10_back1", "s10_opendrwr"}},
      {.frame = 346, .hotspots = {"s10_back1", "s10_getcct"}},
      {.frame = 347, .hotspots = {"s10_back1", "s10_closedrwr"}},
      {.frame = 348, .hotspots = {"s10_back1", "s10_getcable"}},
      {.frame = 349, .hotspots = {"s10_back1"}},
      {.frame = 350, .hotspots = {"s10_back1"}},
      {.frame = 351, .hotspots = {"s10_back1", "s10_openlap"}},
      // The wheels and the marker are placed on this frame only; the fourth wheel reads 0 on entry.
      {.frame = 352,
       .hotspots = {"s10_back1", "s10_enter1", "s10_lock1", "s10_lock2", "s10_lock3", "s10_lock4"},
       .entry =
           [r](rt::Container& scope) {
             if (auto* t = dynamic_cast<rt::TextField*>(r->object(scope, "locktxt4_10"))) t->setText("0");
           }},
      {.frame = 353, .hotspots = {"s10_back1", "s10_usecct2"}},
      {.frame = 354, .hotspots = {"s10_back3", "s10_install"}},
      {.frame = 355, .hotspots = {"s10_back4", "s10_getcct3"}},
      {.frame = 356, .hotspots = {"s10_back1", "s10_opensafe"}},
      {.frame = 357, .hotspots = {"s10_back1", "s10_enter2", "s10_ptr1", "s10_ptr2", "s10_ptr3"}},
      {.frame = 358, .hotspots = {"s10_back1", "s10_closesafe", "s10_usecct3"}},
      {.frame = 359, .hotspots = {"s10_back1", "s10_closesafe", "s10_usesafe"}},
      {.frame = 360, .hotspots = {"s10_back1", "s10_closesafe", "s10_usesafe2", "s10_getkey2"}},
      {.frame = 361, .hotspots = {"s10_back1", "s10_closesafe", "s10_usesafe2"}},
      {.frame = 362, .hotspots = {"s10_back1", "s10_opendoor"}},
      {.frame = 363, .hotspots = {"s10_back1", "s10_endlevel"}},
  });
  room->closeups({{.frame = 39}, {.frame = 40, .hotspots = {"s10_usecable"}}, {.frame = 41}});

  room->navs({
      {.handler = "f10_tree", .to = {{{"fan_pos_10"}, 337}, {{}, 336}}},
      {.handler = "f10_table", .to = {{{"fan_test_10"}, 339}, {{}, 338}}},
      {.handler = "f10_opensensor", .sound = "sndBeepreset", .to = {{{}, 340}}},
      {.handler = "f10_opensensor2", .to = {{{}, 341}}},
      {.handler = "f10_shelf", .to = {{{"ic_pos_10"}, 343}, {{}, 342}}},
      {.handler = "f10_drwrs", .to = {{{"idrwrs_10"}, 345}, {{}, 344}}},
      {.handler = "f10_opendrwr", .sound = "sndOpendrwr1", .to = {{{"cct_pos_10"}, 347}, {{}, 346}}},
      {.handler = "f10_closedrwr", .sound = "sndClosedrwr1", .to = {{{}, 345}}},
      {.handler = "f10_chairs", .to = {{{"cable_pos_10"}, 349}, {{}, 348}}},
      {.handler = "f10_pcs", .to = {{{}, 350}}},
      {.handler = "f10_lap", .to = {{{}, 351}}},
      // The laptop sounds as it opens, locked or not.
      {.handler = "f10_openlap", .sound = "sndLap1", .to = {{{"ilap_10"}, 353}, {{}, 352}}},
      {.handler = "f10_install", .sound = "sndBeep", .to = {{{}, 355}}},
      {.handler = "f10_safe", .to = {{{}, 356}}},
      // The safe sounds only when it opens; locked, its knobs show silently.
      {.handler = "f10_opensafe",
       .to = {{{"isafe_10", "cct3_test_10"}, 359, "sndOpencloset"}, {{"isafe_10"}, 358, "sndOpencloset"}, {{}, 357}}},
      {.handler = "f10_closesafe", .sound = "sndClosecloset", .to = {{{}, 356}}},
      {.handler = "f10_usesafe", .sound = "sndOpenfridge", .to = {{{"key2_pos_10"}, 361}, {{}, 360}}},
      {.handler = "f10_usesafe2", .sound = "sndClosefridge", .to = {{{}, 359}}},
      {.handler = "f10_door", .to = {{{}, 362}}},
  });
  room->backs({
      {.handler = "f10_back1", .to = {{{}, 335}}},
      {.handler = "f10_back2", .to = {{{}, 340}}},
      // Left before the install, the circuit comes back out of the laptop; its used flag stays.
      {.handler = "f10_back3", .to = {{{}, 335}}, .gives = "cct2"},
      {.handler = "f10_back4", .to = {{{}, 335}}, .gives = "cct3", .sound = "sndGetitem", .flag = true},
  });
  room->pickups({
      {.handler = "f10_getfan", .item = "fan", .frame = 337},
      {.handler = "f10_getic", .item = "ic", .frame = 343},
      {.handler = "f10_getcct", .item = "cct", .frame = 347},
      {.handler = "f10_getcable", .item = "cable", .frame = 349},
      {.handler = "f10_getcct3", .item = "cct3", .frame = 353},
      {.handler = "f10_getkey2", .item = "key2", .frame = 361},
  });
  room->uses({
      {.handler = "f10_usefan", .item = "fan", .sound = "sndTick", .frame = 339},
      {.handler = "f10_usecct2", .item = "cct2", .sound = "sndLock", .frame = 354},
      {.handler = "f10_usecct3", .item = "cct3", .sound = "sndLock", .frame = 359},
  });
  room->keys({{.handler = "f10_opendoor", .key = "key2", .sound = "sndOpendoor", .open = {{{}, 363}}}});
  room->applies({{.handler = "f10_usecable",
                  .item = "cable",
                  .sound = "sndTick",
                  .hides = {"cable", "cct"},
                  .result = "cct2",
                  .frame = 41}});

  // The drawers: every press opens its own drawer alone; the right order steps the progress,
  // any other press empties it (drawer 1 included, once the sequence has begun).
  const Outcome opened{
      .flag = "idrwrs_10", .sounds = {"sndBeepreset"}, .focreset = true, .hides = {"ic"}, .frame = 346};
  for (int n = 1; n <= 6; ++n)
    room->handler("f10_d" + std::to_string(n), [r, n, opened](rt::DisplayObject* tapped) {
      rt::Container& scope = r->scopeOf(tapped);
      r->host().play("sndOpendrwr1");
      closeAllDrawers(*r, scope);
      if (rt::DisplayObject* d = r->object(scope, drawerPicture(n))) d->setVisible(true);
      const std::string progress = r->host().text("ch_10");
      if (n == 5 && progress == "e") {
        r->apply(opened, scope);
        return;
      }
      std::string next;
      for (const DrawerStep& s : kSequence)
        if (s.drawer == n && progress == s.from) next = s.to;
      r->host().setText("ch_10", next);
    });

  // The laptop: a wrong code shows the red banner until the next wheel step.
  room->lock(DigitLock{.view = 352,
                       .steps = {"f10_lock1", "f10_lock2", "f10_lock3", "f10_lock4"},
                       .fields = {"locktxt1_10", "locktxt2_10", "locktxt3_10", "locktxt4_10"},
                       .stepSound = "sndBeep",
                       .enter = "f10_enter1",
                       .codes = {"3180"},
                       .success = {.flag = "ilap_10", .sounds = {"sndLap1"}, .frame = 353},
                       .failure = {.sounds = {"sndBeepreset"},
                                   .also = [r](rt::Container& scope) { setWrongMarker(*r, scope, 1); }},
                       .onStep = [r](rt::Container& scope) { setWrongMarker(*r, scope, 0); }});
  // The safe: three knobs in quarter turns, tested by its OPEN button; they start pointing left.
  room->lock(RotationLock{.view = 357,
                          .steps = {"f10_ptr"},
                          .pointers = {"s10_ptr1", "s10_ptr2", "s10_ptr3"},
                          .step = 90,
                          .stepSound = "sndClick",
                          .enter = "f10_enter2",
                          .code = {{90}, {180}, {0}},
                          .success = {.flag = "isafe_10", .sounds = {"sndOpencloset"}, .frame = 358}});
  return room;
}


}  // namespace game::rooms
