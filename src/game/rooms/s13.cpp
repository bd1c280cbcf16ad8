// Room s13, level 7: a study. The safe behind the picture (code 6449, printed on the panel that
// fits the table) holds the door key. The panel comes out of the roll in the closet, whose three
// symbol switches are set by the packet on the floor. The pedal from the vase opens the bin and
// its flash drive starts the laptop's driving game; the rot piece from the files turns behind
// the painting. Those two only show pictures.
#include <array>

#include "game/game_document.h"
#include "game/rooms/gamehost.h"
#include "runtime/events.h"

namespace game::rooms {

namespace {

constexpr const char* kLapSymbol = "s13_lapmc_315";
constexpr const char* kLoseSymbol = "s13_losemc_319";

// The driving game: the right arrow of each of its seven steps (clip frames 2 to 8).
constexpr std::array<char, 7> kRoute = {'l', 'u', 'l', 'u', 'r', 'u', 'r'};

// The arrow of a step: step 1 has no number ("s13_arr_l"), the others end in theirs.
std::string arrow(char dir, int step) {
  return std::string("s13_arr_") + dir + (step == 1 ? "" : std::to_string(step));
}

std::vector<std::string> arrowsOf(int step) {
  std::vector<std::string> out;
  for (char d : {'u', 'r', 'd', 'l'}) out.push_back(arrow(d, step));
  return out;
}

}  // namespace

std::shared_ptr<Room> makeS13(GameDocument& doc) {
  for (const char* item : {"pedal", "rot", "flash", "roll", "panel", "key2"})
    doc.inventory().setIconArt(std::string("s13_") + item, std::string("s13/icon_") + item);

  auto room = makeRoom(doc, 13);
  room->views({
      {.frame = 460, .hotspots = {"s13_pic", "s13_desk", "s13_rack", "s13_packet", "s13_door", "s13_table", "s13_files"}},
      {.frame = 461, .hotspots = {"s13_back1", "s13_usepanel"}},
      {.frame = 462, .hotspots = {"s13_back1"}},
      {.frame = 463, .hotspots = {"s13_back1", "s13_closet1", "s13_painting", "s13_vase"}},
      {.frame = 464, .hotspots = {"s13_back2", "s13_vase2"}},
      {.frame = 465, .hotspots = {"s13_back2", "s13_vase3", "s13_getpedal"}},
      {.frame = 466, .hotspots = {"s13_back2", "s13_vase3"}},
      {.frame = 467, .hotspots = {"s13_back2", "s13_opencloset"}},
      // The switches and their symbols are placed on this frame only; its entry sets the counters to 0.
      {.frame = 468, .hotspots = {"s13_back2", "s13_enter2", "s13_btn1", "s13_btn2", "s13_btn3"}},
      {.frame = 469, .hotspots = {"s13_back2", "s13_closet3", "s13_getroll"}},
      {.frame = 470, .hotspots = {"s13_back2", "s13_closet3"}},
      {.frame = 471, .hotspots = {"s13_back2", "s13_painting1"}},
      {.frame = 472, .hotspots = {"s13_back2", "s13_painting2", "s13_userot"}},
      {.frame = 473, .hotspots = {"s13_back2", "s13_painting2", "s13_movrot"}},
      {.frame = 474, .hotspots = {"s13_back1", "s13_getrot"}},
      {.frame = 475, .hotspots = {"s13_back1"}},
      {.frame = 476, .hotspots = {"s13_back1"}},
      {.frame = 477, .hotspots = {"s13_back1", "s13_laptop", "s13_bin"}},
      {.frame = 478, .hotspots = {"s13_back3", "s13_usepedal"}},
      {.frame = 479, .hotspots = {"s13_back3", "s13_bin1"}},
      {.frame = 480, .hotspots = {"s13_back3", "s13_bin2", "s13_getflash"}},
      {.frame = 481, .hotspots = {"s13_back3", "s13_bin2"}},
      {.frame = 482, .hotspots = {"s13_back1", "s13_pic1"}},
      {.frame = 483, .hotspots = {"s13_back1", "s13_pic2", "s13_safe1"}},
      // The wheels are placed on this frame only: every visit starts them at their placed digits.
      {.frame = 484, .hotspots = {"s13_back1", "s13_enter1", "s13_lock1", "s13_lock2", "s13_lock3", "s13_lock4"}},
      {.frame = 485, .hotspots = {"s13_back1", "s13_safe2", "s13_getkey2"}},
      {.frame = 486, .hotspots = {"s13_back1", "s13_safe2"}},
      {.frame = 487, .hotspots = {"s13_back3", "s13_useflash"}},
      {.frame = 488, .hotspots = {"s13_back3", "s13_lap1"}},
      // The game clip stands on this frame only, so every showing starts it at its start screen.
      {.frame = 489, .hotspots = {"s13_back3"}},
      {.frame = 490, .hotspots = {"s13_back1", "s13_opendoor"}},
      {.frame = 491, .hotspots = {"s13_back1", "s13_endlevel"}},
  });
  room->closeups({{.frame = 55, .hotspots = {"s13_openroll"}}, {.frame = 56, .hotspots = {"s13_getpanel"}}});

  room->navs({
      {.handler = "f13_pic", .to = {{{}, 482}}},
      {.handler = "f13_desk", .to = {{{}, 477}}},
      {.handler = "f13_rack", .to = {{{}, 463}}},
      {.handler = "f13_packet", .to = {{{}, 476}}},
      {.handler = "f13_door", .to = {{{}, 490}}},
      {.handler = "f13_table", .to = {{{"panel_test_13"}, 462}, {{}, 461}}},
      {.handler = "f13_files", .to = {{{"rot_pos_13"}, 475}, {{}, 474}}},
      {.handler = "f13_closet1", .to = {{{}, 467}}},
      {.handler = "f13_painting", .to = {{{}, 471}}},
      {.handler = "f13_vase", .to = {{{}, 464}}},
      {.handler = "f13_vase2", .sound = "sndOpenbox", .to = {{{"pedal_pos_13"}, 466}, {{}, 465}}},
      {.handler = "f13_vase3", .sound = "sndClosebook", .to = {{{}, 464}}},
      {.handler = "f13_closet3", .sound = "sndClosecloset", .to = {{{}, 467}}},
      {.handler = "f13_painting1", .sound = "sndMove1", .to = {{{"rot_test_13"}, 473}, {{}, 472}}},
      {.handler = "f13_painting2", .sound = "sndClosebox", .to = {{{}, 471}}},
      {.handler = "f13_laptop", .to = {{{"flash_test_13"}, 488}, {{}, 487}}},
      {.handler = "f13_bin", .to = {{{"pedal_test_13"}, 479}, {{}, 478}}},
      {.handler = "f13_bin1", .sound = "sndOpenfridge", .to = {{{"flash_pos_13"}, 481}, {{}, 480}}},
      {.handler = "f13_bin2", .sound = "sndClosefridge", .to = {{{}, 479}}},
      {.handler = "f13_pic1", .sound = "sndMove1", .to = {{{}, 483}}},
      {.handler = "f13_pic2", .sound = "sndClosebox", .to = {{{}, 482}}},
      {.handler = "f13_safe2", .sound = "sndClosefridge", .to = {{{}, 483}}},
      {.handler = "f13_lap1", .sound = "sndLap1", .to = {{{}, 489}}},
  });
  room->containers({
      {.handler = "f13_opencloset", .state = "icloset_13", .sound = "sndOpencloset", .full = 469, .empty = 470,
       .content = "roll", .lock = 468},
      {.handler = "f13_safe1", .state = "isafe_13", .sound = "sndOpenfridge", .full = 485, .empty = 486,
       .content = "key2", .lock = 484},
  });
  room->pickups({
      {.handler = "f13_getpedal", .item = "pedal", .frame = 466},
      {.handler = "f13_getroll", .item = "roll", .frame = 470},
      {.handler = "f13_getrot", .item = "rot", .frame = 475},
      {.handler = "f13_getflash", .item = "flash", .frame = 481},
      {.handler = "f13_getkey2", .item = "key2", .frame = 486},
  });
  room->uses({
      {.handler = "f13_usepedal", .item = "pedal", .sound = "sndTick", .frame = 479},
      {.handler = "f13_userot", .item = "rot", .sound = "sndTick", .frame = 473},
      {.handler = "f13_useflash", .item = "flash", .sound = "sndClick", .frame = 488},
      {.handler = "f13_usepanel", .item = "panel", .sound = "sndPaper", .frame = 462},
  });
  room->keys({{.handler = "f13_opendoor", .key = "key2", .sound = "sndOpendoor", .open = {{{}, 491}}}});
  room->backs({
      {.handler = "f13_back1", .to = {{{}, 460}}},
      {.handler = "f13_back2", .to = {{{}, 463}}},
      {.handler = "f13_back3", .to = {{{}, 477}}},
  });
  // The roll opens in its close-up; the panel taken out of it spends the roll.
  room->moves({{.handler = "f13_openroll", .sound = "sndOpenbox", .to = {{{}, 56}}}});
  room->takes({{.handler = "f13_getpanel", .item = "panel", .from = "roll"}});

  room->lock(SwitchLock{.view = 468,
                        .steps = {"f13_btn1", "f13_btn2", "f13_btn3"},
                        .counters = {"is1_13", "is2_13", "is3_13"},
                        .clips = {"s13_sym1", "s13_sym2", "s13_sym3"},
                        .k = 6,
                        .stepSound = "sndClick",
                        .enter = "f13_enter2",
                        .code = {4, 2, 5},
                        .success = {.flag = "icloset_13", .sounds = {"sndOpencloset"}, .frame = 469}});
  // The rot piece only turns: five positions, nothing reads them.
  room->lock(SwitchLock{.view = 473,
                        .steps = {"f13_movrot"},
                        .counters = {"isr_13"},
                        .clips = {"s13_rotmc"},
                        .k = 5,
                        .stepSound = "sndLock"});
  room->lock(DigitLock{.view = 484,
                       .steps = {"f13_lock1", "f13_lock2", "f13_lock3", "f13_lock4"},
                       .fields = {"locktxt1_13", "locktxt2_13", "locktxt3_13", "locktxt4_13"},
                       .stepSound = "sndLock",
                       .enter = "f13_enter1",
                       .codes = {"6449"},
                       .success = {.flag = "isafe_13", .sounds = {"sndBeepreset", "sndOpenfridge"}, .frame = 485}});

  // The laptop's driving game lives in the clip on view 489; its handlers act on that clip.
  Room* r = room.get();
  auto lap = [r]() -> rt::Clip* { return dynamic_cast<rt::Clip*>(r->object(r->host().timeline(), "s13_lapmc")); };
  // Each arrow runs the handler of its step: the right one moves on, the others crash.
  for (int step = 1; step <= 7; ++step)
    for (const auto& a : arrowsOf(step)) {
      const bool right = a == arrow(kRoute[static_cast<std::size_t>(step - 1)], step);
      room->share({{a, right ? (step == 7 ? "f13_win" : "f13_next") : "f13_loser"}});
    }
  room->handler("f13_play1", [r, lap](rt::DisplayObject*) {
    r->host().play("sndClick");
    if (rt::Clip* c = lap()) c->gotoAndStop(r->host().flag("ilap_13") ? 9 : 2);
  });
  room->handler("f13_next", [r, lap](rt::DisplayObject* tapped) {
    r->host().play("sndHorn");
    if (rt::Clip* c = lap()) c->nextFrame();
    if (tapped) tapped->removeEventListener(rt::EventType::CLICK, "f13_next");
  });
  room->handler("f13_loser", [r, lap](rt::DisplayObject* tapped) {
    r->host().play("sndCrash");
    if (rt::Clip* c = lap()) {
      if (auto* car = dynamic_cast<rt::Clip*>(r->object(*c, "s13_car"))) car->gotoAndStop(2);
      if (rt::DisplayObject* lose = r->object(*c, "s13_losemc")) lose->setVisible(true);
    }
    if (tapped) tapped->removeEventListener(rt::EventType::CLICK, "f13_loser");
  });
  room->handler("f13_win", [r, lap](rt::DisplayObject*) {
    r->host().play("sndHorn");
    r->host().play("sndBeepreset");
    r->host().setFlag("ilap_13", true);
    if (rt::Clip* c = lap()) c->nextFrame();
  });
  // The start screen has its own car; where a frame has none, nothing is touched.
  room->handler("f13_try", [r, lap](rt::DisplayObject*) {
    r->host().play("sndClick");
    rt::Clip* c = lap();
    if (!c) return;
    c->gotoAndStop(1);
    if (auto* car = dynamic_cast<rt::Clip*>(c->getChildByName("s13_car"))) car->gotoAndStop(1);
  });
  // The game clip and its lose overlay: every showing of a step wires its four arrows again, so
  // an arrow that lost its handler has it back on the next attempt.
  std::vector<ClipFrame> lapFrames = {{.frame = 1, .hotspots = {"s13_play1"}}};
  for (int step = 1; step <= 7; ++step)
    lapFrames.push_back({.frame = step + 1, .hotspots = arrowsOf(step), .entry = [r](rt::Clip& c) {
                           if (rt::DisplayObject* o = r->object(c, "s13_losemc")) o->setVisible(false);
                         }});
  lapFrames.push_back({.frame = 9});
  room->clipFrames(kLapSymbol, std::move(lapFrames));
  room->clipFrames(kLoseSymbol, {{.frame = 1, .hotspots = {"s13_try"}}});
  return room;
}

}  // namespace game::rooms
