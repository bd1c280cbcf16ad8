// Room s04, level 6: the laboratory. The syringe lies in desk drawer 1; drawer 2 (665, from the
// tube racks on the board) holds the red solution, the safe behind the board (the colours of
// the elements poster) the blue one. Both go into the mixer from drawer 4, in either order, and
// the syringe draws the mixture up; the filled syringe melts the box's lock, and the box holds
// the door key. On the bench the sample under the microscope shows the closet tablet's bars;
// the closet gives a tube to fill at the tap and pour out again.
#include <string>
#include <utility>
#include <vector>

#include "game/game_document.h"
#include "game/rooms/gamehost.h"

namespace game::rooms {

namespace {

// The tablet's bars: lit above half alpha, dark below; the tablet sets 0.9 and 0.38.
constexpr double kBarLit = 0.9, kBarDark = 0.38;
bool lit(const rt::DisplayObject* bar) { return bar && bar->alpha() > 0.5; }

struct Pair {
  const char* add;     // the add button's handler
  const char* prefix;  // its bars: prefix + "1", prefix + "2"
  int lit;             // the code: how many of the pair are lit
};
const Pair kPairs[] = {{"f04_addl", "s04_pondl", 2}, {"f04_addu", "s04_pondu", 1},
                       {"f04_addr", "s04_pondr", 0}, {"f04_addd", "s04_pondd", 1}};

}  // namespace

std::shared_ptr<Room> makeS04(GameDocument& doc) {
  for (const char* item : {"syringe", "syringe2", "sol1", "sol2", "sample", "mixer", "mixer2r", "mixer2b", "mixer3",
                           "tube", "tube2", "key2"})
    doc.inventory().setIconArt(std::string("s04_") + item, std::string("s04/icon_") + item);

  auto room = makeRoom(doc, 4);
  // The bench's views keep the pouring spot and the poured water.
  auto bench = [](int frame, std::vector<std::string> hotspots, Hook entry = {}) {
    return View{.frame = frame,
                .hotspots = std::move(hotspots),
                .overlays = {hideIf("s04_msk2", {"!tube2_test_04"})},
                .entry = std::move(entry)};
  };
  auto chest = [](int frame, std::vector<std::string> hotspots) {
    return View{.frame = frame, .hotspots = std::move(hotspots), .overlays = {hideIf("s04_msk3", {"!syringe2_test_04"})}};
  };
  // The tablet is a clip of one frame, made afresh on every entry to its view: it is stopped
  // and its buttons wired from here, before the view's own hotspots.
  Hook tablet = [&r = *room](rt::Container& scope) {
    auto* clip = dynamic_cast<rt::Clip*>(r.object(scope, "s04_ipad"));
    if (!clip) return;
    clip->stop();
    r.wire(*clip, {"s04_link", "s04_addl", "s04_addu", "s04_addr", "s04_addd"});
  };
  room->views({
      {.frame = 150,
       .hotspots = {"s04_elements", "s04_desk", "s04_board", "s04_bench", "s04_drwrs", "s04_scope", "s04_door"},
       .overlays = {hideIf("s04_msk1", {"!tube2_test_04"})},
       // The filled tube comes back however the player left the tap.
       .icons = {{"tube2", {"tube_test_04", "!tube2_test_04"}}}},
      {.frame = 151, .hotspots = {"s04_back1"}},
      {.frame = 152, .hotspots = {"s04_back1", "s04_opendrwr1", "s04_opendrwr2"}},
      // The wheels are placed on this frame only: every visit starts them at their placed digits.
      {.frame = 153, .hotspots = {"s04_back1", "s04_enter1", "s04_lock1", "s04_lock2", "s04_lock3"}},
      {.frame = 154, .hotspots = {"s04_back1", "s04_closedrwr", "s04_opendrwr2", "s04_getsyringe"}},
      {.frame = 155, .hotspots = {"s04_back1", "s04_closedrwr", "s04_opendrwr2"}},
      {.frame = 156, .hotspots = {"s04_back1", "s04_closedrwr", "s04_opendrwr1", "s04_getsol1"}},
      {.frame = 157, .hotspots = {"s04_back1", "s04_closedrwr", "s04_opendrwr1"}},
      bench(158, {"s04_back1", "s04_opentap", "s04_opendrwr3", "s04_opencloset", "s04_usetube2"}),
      bench(159, {"s04_back1"}, tablet),
      bench(160, {"s04_back1", "s04_opentap", "s04_opencloset", "s04_usetube2", "s04_getsample"}),
      bench(161, {"s04_back1", "s04_opentap", "s04_opencloset", "s04_usetube2", "s04_closedrwr3"}),
      bench(162, {"s04_back1", "s04_opentap", "s04_usetube2", "s04_closecloset", "s04_gettube"}),
      bench(163, {"s04_back1", "s04_opentap", "s04_usetube2", "s04_closecloset"}),
      bench(164, {"s04_back1", "s04_opendrwr3", "s04_opencloset", "s04_usetube2", "s04_usetube"}),
      bench(165, {"s04_back1b", "s04_opendrwr3", "s04_opencloset", "s04_usetube2", "s04_gettube2"}),
      {.frame = 166, .hotspots = {"s04_back1", "s04_usesample"}},
      {.frame = 167, .hotspots = {"s04_back1", "s04_usescope"}},
      {.frame = 168, .hotspots = {"s04_back2"}},
      {.frame = 169, .hotspots = {"s04_back1", "s04_baord1"}},
      {.frame = 170, .hotspots = {"s04_back1", "s04_baord2", "s04_opensafe"}},
      // The circles are placed on this frame only, at a grey outside the colour cycle.
      {.frame = 171,
       .hotspots = {"s04_back1", "s04_enter2", "s04_cirpuz1", "s04_cirpuz2", "s04_cirpuz3", "s04_cirpuz4",
                    "s04_cirpuz5", "s04_cirpuz6"}},
      {.frame = 172, .hotspots = {"s04_back1", "s04_baord2", "s04_closesafe", "s04_getsol2"}},
      {.frame = 173, .hotspots = {"s04_back1", "s04_baord2", "s04_closesafe"}},
      chest(174, {"s04_back1", "s04_opendrwr4", "s04_openbox"}),
      chest(175, {"s04_back1", "s04_openbox", "s04_closedrwr4", "s04_getmixer"}),
      chest(176, {"s04_back1", "s04_openbox", "s04_closedrwr4"}),
      {.frame = 177, .hotspots = {"s04_back1", "s04_opendrwr4", "s04_getkey2"}},
      {.frame = 178, .hotspots = {"s04_back1", "s04_opendrwr4", "s04_closebox"}},
      {.frame = 179, .hotspots = {"s04_back1", "s04_opendoor"}},
      {.frame = 180, .hotspots = {"s04_back1", "s04_endlevel"}},
  });
  room->closeups({{.frame = 15, .hotspots = {"s04_usesol1"}},
                  {.frame = 16, .hotspots = {"s04_usesol2"}},
                  {.frame = 17, .hotspots = {"s04_usesol3"}},
                  {.frame = 18, .hotspots = {"s04_usesyringe"}}});

  room->navs({
      {.handler = "f04_elements", .to = {{{}, 151}}},
      {.handler = "f04_desk", .to = {{{}, 152}}},
      {.handler = "f04_board", .to = {{{}, 169}}},
      {.handler = "f04_bench", .to = {{{}, 158}}},
      {.handler = "f04_drwrs", .to = {{{}, 174}}},
      {.handler = "f04_scope", .to = {{{"sample_test_04"}, 167}, {{}, 166}}},
      {.handler = "f04_door", .to = {{{}, 179}}},
      {.handler = "f04_opendrwr1", .sound = "sndOpendrwr1", .to = {{{"syringe_pos_04"}, 155}, {{}, 154}}},
      {.handler = "f04_closedrwr", .sound = "sndClosedrwr1", .to = {{{}, 152}}},
      {.handler = "f04_opentap", .sound = "sndWater1", .to = {{{}, 164}}},
      {.handler = "f04_opendrwr3", .sound = "sndOpendrwr1", .to = {{{"sample_pos_04"}, 161}, {{}, 160}}},
      {.handler = "f04_closedrwr3", .sound = "sndClosedrwr1", .to = {{{}, 158}}},
      {.handler = "f04_closecloset", .sound = "sndClosecloset", .to = {{{}, 158}}},
      {.handler = "f04_usescope", .sound = "sndLap1", .to = {{{}, 168}}},
      {.handler = "f04_baord1", .sound = "sndMovechair", .to = {{{}, 170}}},
      {.handler = "f04_baord2", .sound = "sndClosecloset", .to = {{{}, 169}}},
      {.handler = "f04_closesafe", .sound = "sndClosefridge", .to = {{{}, 170}}},
      {.handler = "f04_opendrwr4", .sound = "sndOpendrwr1", .to = {{{"mixer_pos_04"}, 176}, {{}, 175}}},
      {.handler = "f04_closedrwr4", .sound = "sndClosedrwr1", .to = {{{}, 174}}},
      {.handler = "f04_closebox", .sound = "sndClosebox", .to = {{{}, 174}}},
  });
  room->containers({
      {.handler = "f04_opendrwr2", .state = "idrwr_04", .sound = "sndOpendrwr1", .full = 156, .empty = 157,
       .content = "sol1", .lock = 153},
      {.handler = "f04_opencloset", .state = "icloset_04", .sound = "sndOpencloset", .full = 162, .empty = 163,
       .content = "tube", .lock = 159},
      {.handler = "f04_opensafe", .state = "icolor_04", .sound = "sndOpenfridge", .full = 172, .empty = 173,
       .content = "sol2", .lock = 171},
  });
  room->pickups({
      {.handler = "f04_getsyringe", .item = "syringe", .frame = 155},
      {.handler = "f04_getsol1", .item = "sol1", .frame = 157},
      {.handler = "f04_getsample", .item = "sample", .frame = 161},
      {.handler = "f04_gettube", .item = "tube", .frame = 163},
      // The filled tube has no possession flag: it is held from the fill to the pour.
      {.handler = "f04_gettube2", .item = "tube2", .frame = 164, .flag = false},
      {.handler = "f04_getsol2", .item = "sol2", .frame = 173},
      {.handler = "f04_getmixer", .item = "mixer", .frame = 176},
      {.handler = "f04_getkey2", .item = "key2", .frame = 178},
  });
  room->uses({
      // Without the tube the running tap is shut again.
      {.handler = "f04_usetube", .item = "tube", .sound = "sndSpill", .frame = 165, .elseSound = "sndBlade",
       .elseFrame = 158},
      {.handler = "f04_usetube2", .item = "tube2", .sound = "sndSpill", .overlays = {showIf("s04_msk2")}},
      {.handler = "f04_usesample", .item = "sample", .sound = "sndClick", .frame = 167},
  });
  room->keys({
      // The filled syringe melts the box's lock on the first tap; the box opens on the next.
      {.handler = "f04_openbox",
       .key = "syringe2",
       .sound = "sndOpenbox",
       .open = {{{"key2_pos_04"}, 178}, {{}, 177}},
       .firstSounds = {"sndSpill"},
       .firstOverlays = {showIf("s04_msk3")},
       .firstStays = true},
      {.handler = "f04_opendoor", .key = "key2", .sound = "sndOpendoor", .open = {{{}, 180}}},
  });
  room->backs({
      {.handler = "f04_back1", .to = {{{}, 150}}},
      {.handler = "f04_back1b", .to = {{{}, 150}}, .gives = "tube2"},
      {.handler = "f04_back2", .to = {{{}, 167}}},
  });
  // The mixer takes the two solutions in either order; the syringe draws the mixture up.
  room->applies({
      {.handler = "f04_usesol1", .item = "sol1", .sound = "sndSpill", .hides = {"sol1", "mixer"}, .result = "mixer2r",
       .frame = 16},
      {.handler = "f04_usesol1", .item = "sol2", .sound = "sndSpill", .hides = {"sol2", "mixer"}, .result = "mixer2b",
       .frame = 17},
      {.handler = "f04_usesol2", .item = "sol2", .sound = "sndSpill", .hides = {"sol2", "mixer2r"}, .result = "mixer3",
       .frame = 18},
      {.handler = "f04_usesol3", .item = "sol1", .sound = "sndSpill", .hides = {"sol1", "mixer2b"}, .result = "mixer3",
       .frame = 18},
      {.handler = "f04_usesyringe", .item = "syringe", .sound = "sndGetitem", .hides = {"syringe", "mixer3"},
       .result = "syringe2", .frame = 1},
  });

  room->lock(DigitLock{.view = 153,
                       .steps = {"f04_lock1", "f04_lock2", "f04_lock3"},
                       .fields = {"locktxt1_04", "locktxt2_04", "locktxt3_04"},
                       .stepSound = "sndClick",
                       .enter = "f04_enter1",
                       .codes = {"665"},
                       .success = {.flag = "idrwr_04", .sounds = {"sndOpendrwr1"}, .frame = 156}});
  room->lock(TintLock{.view = 171,
                      .step = "f04_cirpuz",
                      .circles = {"s04_cirpuz1", "s04_cirpuz2", "s04_cirpuz3", "s04_cirpuz4", "s04_cirpuz5",
                                  "s04_cirpuz6"},
                      .cycle = {0xFF0000, 0x8B4513, 0x3300CC, 0xFFCC00, 0xFF6699, 0x33FF33, 0x00FFFF, 0x333333},
                      .enter = "f04_enter2",
                      .code = {0x00FFFF, 0xFF6699, 0x3300CC, 0x33FF33, 0xFF0000, 0xFFCC00},
                      .success = {.flag = "icolor_04", .sounds = {"sndOpenfridge"}, .focreset = true, .frame = 172}});

  // The closet's tablet: four pairs of bars, each stepped by its add button through none, one
  // and both lit; the link button tests them and leaves the lock view either way.
  for (const Pair& p : kPairs)
    room->handler(p.add, [&r = *room, p](rt::DisplayObject* tapped) {
      r.host().play("sndBeep");
      rt::Container& scope = r.scopeOf(tapped);
      rt::DisplayObject* first = r.object(scope, std::string(p.prefix) + "1");
      rt::DisplayObject* second = r.object(scope, std::string(p.prefix) + "2");
      if (!first || !second) return;
      if (lit(first) && lit(second)) {
        first->setAlpha(kBarDark);
        second->setAlpha(kBarDark);
      } else if (lit(first)) {
        second->setAlpha(kBarLit);
      } else {
        first->setAlpha(kBarLit);
      }
    });
  room->handler("f04_link", [&r = *room](rt::DisplayObject* tapped) {
    r.host().play("sndBeepreset");
    rt::Container& scope = r.scopeOf(tapped);
    bool open = true;
    for (const Pair& p : kPairs) {
      const bool first = lit(r.object(scope, std::string(p.prefix) + "1"));
      const bool second = lit(r.object(scope, std::string(p.prefix) + "2"));
      open = open && first == (p.lit >= 1) && second == (p.lit == 2);
    }
    if (!open) {
      r.host().play("sndClosed");
      r.go(158);
      return;
    }
    r.host().setFlag("icloset_04", true);
    r.host().play("sndOpencloset");
    // The sample leaves the inventory; if it was selected its slot must not stay dimmed.
    r.hidePiece("sample");
    r.go(162);
  });
  return room;
}


}  // namespace game::rooms
