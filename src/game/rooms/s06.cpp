// Room s06, level 5: the study. The grid from the tree fits the telescope, and through it the
// pattern of the hole's 25 lamps shows; the hole gives the ball for the wall hinge. The dice
// behind the globe set the closet's four switches, the closet gives the ruler, and the ruler on
// the board with the note from under the book gives the drawer's code 473. The drawer holds the
// door key.
#include <algorithm>
#include <string>
#include <vector>

#include "game/game_document.h"
#include "game/rooms/gamehost.h"

namespace game::rooms {

namespace {

// The hole's lamps: a lamp above half alpha is lit; a tap dims it to 0.3 or lights it to 1.
constexpr double kLit = 1.0, kDim = 0.3;
constexpr int kLamps = 25;
// The lamps that must be dim for the hole to open; all others lit.
const std::vector<int> kDimLamps = {10, 11, 13, 19, 22};

std::string lamp(int n) { return "s06_holebtn" + std::to_string(n); }

}  // namespace

std::shared_ptr<Room> makeS06(GameDocument& doc) {
  for (const char* item : {"hint", "grid", "ruler", "ball", "key2"})
    doc.inventory().setIconArt(std::string("s06_") + item, std::string("s06/icon_") + item);

  auto room = makeRoom(doc, 6);
  std::vector<std::string> holeLock = {"s06_back1", "s06_enter1"};
  std::vector<std::pair<std::string, std::string>> lamps;
  for (int n = 1; n <= kLamps; ++n) {
    holeLock.push_back(lamp(n));
    lamps.push_back({lamp(n), "f06_holebtn"});
  }
  room->share(lamps);
  room->views({
      {.frame = 210,
       .hotspots = {"s06_scope", "s06_hole", "s06_hinge", "s06_board", "s06_globe", "s06_desk", "s06_tree",
                    "s06_door"},
       .overlays = {hideIf("s06_msk1", {"ball_test_06"})},
       // The ruler left on the board comes back until the drawer has used it up.
       .icons = {{"ruler", {"ruler_pos_06", "!idrwr_06"}}}},
      {.frame = 211, .hotspots = {"s06_back1", "s06_usegrid"}},
      {.frame = 212, .hotspots = {"s06_back1", "s06_scope2"}},
      {.frame = 213, .hotspots = {"s06_back2"}},
      {.frame = 214, .hotspots = {"s06_back2"}},
      {.frame = 215, .hotspots = {"s06_back1", "s06_openhole"}},
      // The lamps are placed on this frame only: every visit starts them as placed.
      {.frame = 216, .hotspots = holeLock},
      {.frame = 217, .hotspots = {"s06_back1", "s06_closehole", "s06_getball"}},
      {.frame = 218, .hotspots = {"s06_back1", "s06_closehole"}},
      {.frame = 219, .hotspots = {"s06_back1", "s06_useball"}},
      {.frame = 220, .hotspots = {"s06_back1"}},
      {.frame = 221, .hotspots = {"s06_back1", "s06_useruler"}},
      {.frame = 222, .hotspots = {"s06_back1b"}},
      {.frame = 223, .hotspots = {"s06_back1", "s06_moveglobe"}},
      {.frame = 224, .hotspots = {"s06_back1", "s06_moveglobe2"}},
      // The desk: each state offers the other two places.
      {.frame = 225, .hotspots = {"s06_back1", "s06_movebook", "s06_opendrwr", "s06_opencloset"}},
      {.frame = 226, .hotspots = {"s06_back1", "s06_enter2", "s06_lock1", "s06_lock2", "s06_lock3"}},
      {.frame = 227, .hotspots = {"s06_back1", "s06_enter3", "s06_swmr1", "s06_swmr2", "s06_swmr3", "s06_swmr4"}},
      {.frame = 228, .hotspots = {"s06_back1", "s06_movebook", "s06_opencloset", "s06_getkey2"}},
      {.frame = 229, .hotspots = {"s06_back1", "s06_movebook", "s06_opencloset", "s06_closedrwr"}},
      {.frame = 230, .hotspots = {"s06_back1", "s06_movebook", "s06_opendrwr", "s06_getruler"}},
      {.frame = 231, .hotspots = {"s06_back1", "s06_movebook", "s06_opendrwr", "s06_closecloset"}},
      {.frame = 232, .hotspots = {"s06_back1", "s06_opencloset", "s06_opendrwr", "s06_gethint", "s06_movebook2"}},
      {.frame = 233, .hotspots = {"s06_back1", "s06_opencloset", "s06_opendrwr", "s06_movebook2"}},
      {.frame = 234, .hotspots = {"s06_back1", "s06_getgrid"}},
      {.frame = 235, .hotspots = {"s06_back1"}},
      {.frame = 236, .hotspots = {"s06_back1", "s06_opendoor"}},
      {.frame = 237, .hotspots = {"s06_back1", "s06_endlevel"}},
  });
  room->closeups({{.frame = 23}});

  room->navs({
      {.handler = "f06_scope", .to = {{{"grid_test_06"}, 212}, {{}, 211}}},
      {.handler = "f06_hole", .to = {{{}, 215}}},
      {.handler = "f06_hinge", .to = {{{"ball_test_06"}, 220}, {{}, 219}}},
      {.handler = "f06_board", .to = {{{}, 221}}},
      {.handler = "f06_globe", .to = {{{}, 223}}},
      {.handler = "f06_desk", .to = {{{}, 225}}},
      {.handler = "f06_tree", .to = {{{"grid_pos_06"}, 235}, {{}, 234}}},
      {.handler = "f06_door", .to = {{{}, 236}}},
      {.handler = "f06_scope2", .sound = "sndLap1", .to = {{{}, 214}}},
      {.handler = "f06_closehole", .sound = "sndClosecloset", .to = {{{}, 215}}},
      {.handler = "f06_moveglobe", .sound = "sndMove1", .to = {{{}, 224}}},
      {.handler = "f06_moveglobe2", .sound = "sndMovechair", .to = {{{}, 223}}},
      {.handler = "f06_movebook", .sound = "sndMove1", .to = {{{"hint_pos_06"}, 233}, {{}, 232}}},
      {.handler = "f06_movebook2", .sound = "sndClosebook", .to = {{{}, 225}}},
      {.handler = "f06_closedrwr", .sound = "sndClosedrwr1", .to = {{{}, 225}}},
      {.handler = "f06_closecloset", .sound = "sndClosecloset", .to = {{{}, 225}}},
  });
  room->containers({
      {.handler = "f06_openhole", .state = "ihole_06", .sound = "sndOpencloset", .full = 217, .empty = 218,
       .content = "ball", .lock = 216},
      {.handler = "f06_opendrwr", .state = "idrwr_06", .sound = "sndOpendrwr1", .full = 228, .empty = 229,
       .content = "key2", .lock = 226},
      {.handler = "f06_opencloset", .state = "icloset_06", .sound = "sndOpencloset", .full = 230, .empty = 231,
       .content = "ruler", .lock = 227},
  });
  room->pickups({
      {.handler = "f06_getball", .item = "ball", .frame = 218},
      {.handler = "f06_getkey2", .item = "key2", .frame = 229},
      {.handler = "f06_getruler", .item = "ruler", .frame = 231},
      {.handler = "f06_gethint", .item = "hint", .frame = 233},
      {.handler = "f06_getgrid", .item = "grid", .frame = 235},
  });
  room->uses({
      // Without the grid the same spot looks through the bare telescope.
      {.handler = "f06_usegrid", .item = "grid", .sound = "sndTick", .frame = 212, .elseSound = "sndLap1",
       .elseFrame = 213},
      {.handler = "f06_useball", .item = "ball", .sound = "sndClosebox", .frame = 220},
      // The ruler comes back: no used flag; the board's back button and the entry hand it back.
      {.handler = "f06_useruler", .item = "ruler", .sound = "sndClick", .frame = 222, .used = false},
  });
  room->keys({{.handler = "f06_opendoor", .key = "key2", .sound = "sndOpendoor", .open = {{{}, 237}}}});
  room->backs({
      {.handler = "f06_back1", .to = {{{}, 210}}},
      {.handler = "f06_back1b", .to = {{{}, 210}}, .gives = "ruler"},
      {.handler = "f06_back2", .to = {{{"grid_test_06"}, 212}, {{}, 211}}},
  });

  // The hole: 25 lamps, each a toggle of its own alpha; no kit lock flips alphas, so the
  // step and the test are written here.
  room->handler("f06_holebtn", [&r = *room](rt::DisplayObject* tapped) {
    r.host().play("sndLock");
    if (tapped) tapped->setAlpha(tapped->alpha() > 0.5 ? kDim : kLit);
  });
  room->handler("f06_enter1", [&r = *room](rt::DisplayObject* tapped) {
    rt::Container& scope = r.scopeOf(tapped);
    bool open = true;
    for (int n = 1; n <= kLamps && open; ++n) {
      rt::DisplayObject* o = r.object(scope, lamp(n));
      const bool dim = std::find(kDimLamps.begin(), kDimLamps.end(), n) != kDimLamps.end();
      open = o && (dim ? o->alpha() < 0.5 : o->alpha() > 0.5);
    }
    r.apply(open ? Outcome{.flag = "ihole_06", .sounds = {"sndOpencloset"}, .frame = 217} : closedOutcome(), scope);
  });
  // The drawer uses up both clues, held or not.
  room->lock(DigitLock{.view = 226,
                       .steps = {"f06_lock1", "f06_lock2", "f06_lock3"},
                       .fields = {"locktxt1_06", "locktxt2_06", "locktxt3_06"},
                       .stepSound = "sndClick",
                       .enter = "f06_enter2",
                       .codes = {"473"},
                       .success = {.flag = "idrwr_06",
                                   .sounds = {"sndOpendrwr1"},
                                   .focreset = true,
                                   .hides = {"ruler", "hint"},
                                   .frame = 228}});
  // The closet: four dice of seven faces (blank to six), set as the dice behind the globe show.
  room->lock(SwitchLock{.view = 227,
                        .steps = {"f06_swmr1", "f06_swmr2", "f06_swmr3", "f06_swmr4"},
                        .counters = {"is1_06", "is2_06", "is3_06", "is4_06"},
                        .clips = {"s06_mirmc1", "s06_mirmc2", "s06_mirmc3", "s06_mirmc4"},
                        .k = 7,
                        .stepSound = "sndClick",
                        .enter = "f06_enter3",
                        .code = {5, 2, 3, 6},
                        .success = {.flag = "icloset_06", .sounds = {"sndOpencloset"}, .frame = 230}});
  return room;
}


}  // namespace game::rooms
