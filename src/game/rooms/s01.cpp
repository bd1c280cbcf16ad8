// Room s01, level 13: a study. The note in the vase gives the drawer's three colours; the
// drawer's knife cuts open the candle from the shelf, whose key1 opens the desk and its
// lighter. Warmed by the lighter, the note from under the fan shows the safe's code 612; the
// safe holds the dart. Behind the picture on the wall (unscrewed with the screwdriver from
// under the sofa) the turns of the dial are drawn; with the dart in the dartboard the dial
// opens it, and key2 inside opens the door.
#include "game/game_document.h"
#include "game/rooms/gamehost.h"

namespace game::rooms {

namespace {

// The dial turns in tenths of a circle; the board opens at the end of two right turns, three
// left and seven right. The progress: "" nothing yet, "a" the first run done, "b" the second.
constexpr double kDialStep = 36;

}  // namespace

std::shared_ptr<Room> makeS01(GameDocument& doc) {
  for (const char* item :
       {"sd", "candle", "candle2", "arrow", "hint2", "hint2b", "knife", "lighter", "key1", "hint1", "key2"})
    doc.inventory().setIconArt(std::string("s01_") + item, std::string("s01/icon_") + item);

  auto room = makeRoom(doc, 1);
  Room* r = room.get();  // the handlers belong to the room: no owning pointer in them
  auto progress = std::make_shared<std::string>();

  room->share({{"s01_vaseb", "f01_vase"}, {"s01_mapb", "f01_map"}});
  room->views({
      {.frame = 20,
       .hotspots = {"s01_vase", "s01_sofa", "s01_map", "s01_drwrs", "s01_shelf", "s01_sculpture", "s01_darts",
                    "s01_fan", "s01_wall", "s01_door"},
       // The candle stands on the shelf until it is taken.
       .overlays = {hideIf("s01_candle_small", {"candle_pos_01"})}},
      {.frame = 21, .hotspots = {"s01_back1", "s01_vase1"}},
      {.frame = 22, .hotspots = {"s01_back1", "s01_vase2", "s01_gethint1"}},
      {.frame = 23, .hotspots = {"s01_back1", "s01_vase2"}},
      {.frame = 24, .hotspots = {"s01_back1"}},
      {.frame = 25, .hotspots = {"s01_back1", "s01_opendrwr"}},
      // The circles are placed on this frame only: every visit starts them at their placed tints.
      {.frame = 26, .hotspots = {"s01_back1", "s01_enter1", "s01_cirpuz1", "s01_cirpuz2", "s01_cirpuz3"}},
      {.frame = 27, .hotspots = {"s01_back1", "s01_getknife", "s01_closedrwr"}},
      {.frame = 28, .hotspots = {"s01_back1", "s01_closedrwr"}},
      {.frame = 29, .hotspots = {"s01_back1", "s01_getcandle"}},
      {.frame = 30, .hotspots = {"s01_back1"}},
      {.frame = 31, .hotspots = {"s01_back1", "s01_vaseb", "s01_mapb", "s01_sofa1"}},
      {.frame = 32, .hotspots = {"s01_back1", "s01_vaseb", "s01_mapb", "s01_sofa2", "s01_getsd"}},
      {.frame = 33, .hotspots = {"s01_back1", "s01_vaseb", "s01_mapb", "s01_sofa2"}},
      {.frame = 34, .hotspots = {"s01_back1", "s01_pic", "s01_desk", "s01_safe"}},
      {.frame = 35, .hotspots = {"s01_back2", "s01_globe1", "s01_opendesk"}},
      {.frame = 36, .hotspots = {"s01_back2", "s01_globe1", "s01_getlighter"}},
      {.frame = 37, .hotspots = {"s01_back2", "s01_closedesk"}},
      {.frame = 38, .hotspots = {"s01_back2", "s01_globe2", "s01_opendesk"}},
      {.frame = 39, .hotspots = {"s01_back1", "s01_fan1"}},
      {.frame = 40, .hotspots = {"s01_back1", "s01_fan2", "s01_gethint2"}},
      {.frame = 41, .hotspots = {"s01_back1", "s01_fan2"}},
      {.frame = 42, .hotspots = {"s01_back2", "s01_opensafe"}},
      {.frame = 43, .hotspots = {"s01_back2", "s01_enter2", "s01_lock1", "s01_lock2", "s01_lock3"}},
      {.frame = 44, .hotspots = {"s01_back2", "s01_closesafe", "s01_getarrow"}},
      {.frame = 45, .hotspots = {"s01_back2", "s01_closesafe", "s01_screen1"}},
      {.frame = 46, .hotspots = {"s01_back2", "s01_closesafe", "s01_screen2"}},
      {.frame = 47, .hotspots = {"s01_back1", "s01_sculpture1"}},
      {.frame = 48, .hotspots = {"s01_back1", "s01_sculpture2"}},
      {.frame = 49, .hotspots = {"s01_back2", "s01_lenc1"}},
      {.frame = 50, .hotspots = {"s01_back2", "s01_usesd"}},
      {.frame = 51, .hotspots = {"s01_back2", "s01_lenc2"}},
      {.frame = 52, .hotspots = {"s01_back2", "s01_lenc3"}},
      {.frame = 53, .hotspots = {"s01_back1", "s01_usearrow"}},
      // The dial clip is made fresh on every visit, at its placed angle: its progress starts
      // over and its own buttons are wired.
      {.frame = 54,
       .hotspots = {"s01_back1"},
       .entry =
           [r, progress](rt::Container& scope) {
             progress->clear();
             if (auto* dial = dynamic_cast<rt::Container*>(r->object(scope, "s01_dartsmc")))
               r->wire(*dial, {"s01_sright", "s01_sleft"});
           }},
      {.frame = 55, .hotspots = {"s01_back1", "s01_opendarts"}},
      {.frame = 56, .hotspots = {"s01_back1", "s01_getkey2"}},
      {.frame = 57, .hotspots = {"s01_back1", "s01_closedarts"}},
      {.frame = 58, .hotspots = {"s01_back1", "s01_opendoor"}},
      {.frame = 59, .hotspots = {"s01_back1", "s01_endlevel"}},
  });
  room->closeups({{.frame = 2, .hotspots = {"s01_useknife"}},
                  {.frame = 3, .hotspots = {"s01_getkey1"}},
                  {.frame = 4},
                  {.frame = 5, .hotspots = {"s01_uselighter"}},
                  {.frame = 6}});

  room->navs({
      {.handler = "f01_vase", .to = {{{}, 21}}},
      {.handler = "f01_sofa", .to = {{{}, 31}}},
      {.handler = "f01_map", .to = {{{}, 24}}},
      {.handler = "f01_drwrs", .to = {{{}, 25}}},
      {.handler = "f01_sculpture", .to = {{{}, 47}}},
      {.handler = "f01_fan", .to = {{{}, 39}}},
      {.handler = "f01_wall", .to = {{{}, 34}}},
      {.handler = "f01_door", .to = {{{}, 58}}},
      {.handler = "f01_pic", .to = {{{}, 49}}},
      {.handler = "f01_desk", .to = {{{}, 35}}},
      {.handler = "f01_safe", .to = {{{}, 42}}},
      {.handler = "f01_globe1", .to = {{{}, 38}}},
      {.handler = "f01_globe2", .to = {{{}, 35}}},
      {.handler = "f01_sofa2", .to = {{{}, 31}}},
      {.handler = "f01_vase2", .sound = "sndClosefridge", .to = {{{}, 21}}},
      {.handler = "f01_fan2", .sound = "sndClosefridge", .to = {{{}, 39}}},
      {.handler = "f01_closesafe", .sound = "sndClosefridge", .to = {{{}, 42}}},
      {.handler = "f01_closedrwr", .sound = "sndClosedrwr1", .to = {{{}, 25}}},
      {.handler = "f01_closedesk", .sound = "sndClosedrwr1", .to = {{{}, 35}}},
      {.handler = "f01_screen1", .sound = "sndTick", .to = {{{}, 46}}},
      {.handler = "f01_screen2", .sound = "sndTick", .to = {{{}, 45}}},
      {.handler = "f01_closedarts", .sound = "sndTick", .to = {{{}, 55}}},
      {.handler = "f01_sculpture1", .sound = "sndOpenbox", .to = {{{}, 48}}},
      {.handler = "f01_sculpture2", .sound = "sndOpenbox", .to = {{{}, 47}}},
      {.handler = "f01_lenc2", .sound = "sndOpenbox", .to = {{{}, 52}}},
      {.handler = "f01_lenc3", .sound = "sndClosebox", .to = {{{}, 51}}},
      {.handler = "f01_shelf", .to = {{{"candle_pos_01"}, 30}, {{}, 29}}},
      {.handler = "f01_vase1", .sound = "sndMove1", .to = {{{"hint1_pos_01"}, 23}, {{}, 22}}},
      {.handler = "f01_sofa1", .sound = "sndMove1", .to = {{{"sd_pos_01"}, 33}, {{}, 32}}},
      {.handler = "f01_fan1", .sound = "sndMove1", .to = {{{"hint2_pos_01"}, 41}, {{}, 40}}},
      {.handler = "f01_lenc1", .sound = "sndMove1", .to = {{{"sd_test_01"}, 51}, {{}, 50}}},
      {.handler = "f01_darts", .to = {{{"!arrow_test_01"}, 53}, {{"!idart_01"}, 54}, {{}, 55}}},
      {.handler = "f01_opendarts", .sound = "sndClosebox", .to = {{{"key2_pos_01"}, 57}, {{}, 56}}},
  });
  room->containers({
      {.handler = "f01_opendrwr", .state = "icolor_01", .sound = "sndOpendrwr1", .full = 27, .empty = 28,
       .content = "knife", .lock = 26},
      {.handler = "f01_opensafe", .state = "isafe_01", .sound = "sndOpenfridge", .full = 44, .empty = 45,
       .content = "arrow", .lock = 43},
  });
  room->pickups({
      {.handler = "f01_gethint1", .item = "hint1", .frame = 23},
      {.handler = "f01_getknife", .item = "knife", .frame = 28},
      {.handler = "f01_getcandle", .item = "candle", .frame = 30},
      {.handler = "f01_getsd", .item = "sd", .frame = 33},
      {.handler = "f01_getlighter", .item = "lighter", .frame = 37},
      {.handler = "f01_gethint2", .item = "hint2", .frame = 41},
      {.handler = "f01_getarrow", .item = "arrow", .frame = 45},
      {.handler = "f01_getkey2", .item = "key2", .frame = 57},
  });
  room->uses({
      {.handler = "f01_usesd", .item = "sd", .sound = "sndTick", .frame = 51},
      {.handler = "f01_usearrow", .item = "arrow", .sound = "sndClick", .frame = 54},
  });
  room->keys({
      {.handler = "f01_opendesk", .key = "key1", .sound = "sndOpendrwr1", .open = {{{"lighter_pos_01"}, 37}, {{}, 36}}},
      {.handler = "f01_opendoor", .key = "key2", .sound = "sndOpendoor", .open = {{{}, 59}}},
  });
  room->backs({{.handler = "f01_back1", .to = {{{}, 20}}}, {.handler = "f01_back2", .to = {{{}, 34}}}});

  // The knife cuts the candle open; key1 comes out of it without a possession flag.
  room->applies({{.handler = "f01_useknife", .item = "knife", .sound = "sndBlade", .hides = {"knife", "candle"},
                  .result = "candle2", .frame = 3}});
  room->takes({{.handler = "f01_getkey1", .item = "key1", .from = "candle2"}});

  // Hint1 (the colours) leaves once the drawer is open and the warmed note (or the open safe)
  // has taken over; either may come first.
  auto hint1Done = [r] {
    RoomHost& h = r->host();
    return h.flag("isafe_01") || h.iconShown("s01_hint2b");
  };
  // The lighter warms hint2 into hint2b; it is also the second moment of the hint1 rule, which
  // an apply row cannot say.
  room->handler("f01_uselighter", [r](rt::DisplayObject*) {
    RoomHost& h = r->host();
    if (!h.flag("lighter_foc_01")) return;
    h.play("sndLighter");
    h.setFlag("lighter_foc_01", false);
    h.showIcon("s01_lighter", false);
    h.showIcon("s01_hint2", false);
    h.showIcon("s01_hint2b", true);
    if (h.flag("icolor_01")) {
      h.showIcon("s01_hint1", false);
      h.releaseSlot("s01_hint1");
    }
    h.releaseSlot("s01_lighter");
    h.showCloseup(6);
  });

  room->lock(TintLock{.view = 26,
                      .step = "f01_cirpuz",
                      .circles = {"s01_cirpuz1", "s01_cirpuz2", "s01_cirpuz3"},
                      .cycle = {0xFF0000, 0x8822CC, 0x3399FF, 0xFFCC00, 0xFF6699, 0x006600, 0xFF8C00, 0x33CCCC},
                      .enter = "f01_enter1",
                      .code = {0x006600, 0xFF6699, 0xFF8C00},
                      .success = {.flag = "icolor_01",
                                  .sounds = {"sndOpendrwr1"},
                                  .focreset = true,
                                  .frame = 27,
                                  .also = [r, hint1Done](rt::Container&) {
                                    if (hint1Done()) r->host().showIcon("s01_hint1", false);
                                  }}});
  // The warmed note is spent when the safe opens; hint2b has no flag to clear.
  room->lock(DigitLock{.view = 43,
                       .steps = {"f01_lock1", "f01_lock2", "f01_lock3"},
                       .fields = {"locktxt1_01", "locktxt2_01", "locktxt3_01"},
                       .stepSound = "sndClick",
                       .enter = "f01_enter2",
                       .codes = {"612"},
                       .success = {.flag = "isafe_01",
                                   .sounds = {"sndOpenfridge"},
                                   .focreset = true,
                                   .hides = {"hint2b"},
                                   .frame = 44}});

  // The dial turns as one piece, its two buttons with it, about its centre (the clip's origin).
  auto turnDial = [r](rt::DisplayObject* tapped, double step) -> double {
    rt::DisplayObject* dial = tapped && tapped->parent() ? tapped->parent() : r->object(r->host().timeline(), "s01_dartsmc");
    if (!dial) return std::numeric_limits<double>::quiet_NaN();
    r->host().play("sndTick");
    dial->setRotation(turn(dial->rotation(), step));
    return dial->rotation();
  };
  room->handler("f01_sright", [r, progress, turnDial](rt::DisplayObject* tapped) {
    const double angle = turnDial(tapped, kDialStep);
    std::string& p = *progress;
    if (angle == 72 && p.empty()) {
      p = "a";
    } else if (angle == -144 && p == "b") {
      p.clear();
      RoomHost& h = r->host();
      h.setFlag("idart_01", true);
      h.play("sndBeepreset");
      h.play("sndClosebox");
      r->go(56);
    } else if (p != "b") {
      p.clear();
    }
  });
  room->handler("f01_sleft", [progress, turnDial](rt::DisplayObject* tapped) {
    const double angle = turnDial(tapped, -kDialStep);
    std::string& p = *progress;
    if (angle == -36 && p == "a") p = "b";
    else if (p != "a") p.clear();
  });
  return room;
}


}  // namespace game::rooms
