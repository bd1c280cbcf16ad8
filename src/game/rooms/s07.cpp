// Room s07, level 8: a toy room. The robot's two red blocks lie under the first toy car and the
// teddy, its wheel base in the table, which opens with its first switch on and its second off
// (the note under the ball). The closet's bars (the abacus beside it) hold the gift; cut open
// with the scissors from under the second car, it gives the remote, and the TV's rally game
// won with it shows the safe's code 718. The robot placed in the safe frees the box with the key.
#include "game/game_document.h"
#include "game/rooms/gamehost.h"

namespace game::rooms {

namespace {

constexpr const char* kTvSymbol = "s07_tvmc_285";
const char* const kBars[] = {"s07_bar1", "s07_bar2", "s07_bar3", "s07_bar4", "s07_bar5"};

// The rally's six steps (clip frames 2 to 7): the arrow names of a step and its right arrow.
const char* const kDirections[] = {"right", "up", "left", "down"};
constexpr const char* kRoute[] = {"up", "left", "left", "down", "down", "down"};

std::string arrow(const std::string& dir, int step) { return "s07_" + dir + (step == 1 ? "" : std::to_string(step)); }

std::vector<std::string> arrowsOf(int step) {
  std::vector<std::string> out;
  for (const char* d : kDirections) out.push_back(arrow(d, step));
  return out;
}

}  // namespace

std::shared_ptr<Room> makeS07(GameDocument& doc) {
  for (const char* item : {"parts1", "parts2", "parts3", "parts4", "parts5", "hint", "scissors", "gift", "gift2", "remote",
                           "key2"})
    doc.inventory().setIconArt(std::string("s07_") + item, std::string("s07/icon_") + item);

  auto room = makeRoom(doc, 7);
  Room* r = room.get();
  room->views({
      {.frame = 240,
       .hotspots = {"s07_toys2", "s07_toys1", "s07_ball", "s07_table", "s07_safe", "s07_car", "s07_tv", "s07_door"}},
      {.frame = 241, .hotspots = {"s07_back1", "s07_movecar1", "s07_movecar2"}},
      {.frame = 242, .hotspots = {"s07_back1", "s07_movecar2", "s07_backcar", "s07_getpart1"}},
      {.frame = 243, .hotspots = {"s07_back1", "s07_movecar2", "s07_backcar"}},
      {.frame = 244, .hotspots = {"s07_back1", "s07_movecar1", "s07_backcar", "s07_getscissors"}},
      {.frame = 245, .hotspots = {"s07_back1", "s07_movecar1", "s07_backcar"}},
      {.frame = 246, .hotspots = {"s07_back1", "s07_movetoy"}},
      {.frame = 247, .hotspots = {"s07_back1", "s07_movetoy2", "s07_getpart2"}},
      {.frame = 248, .hotspots = {"s07_back1", "s07_movetoy2"}},
      {.frame = 249, .hotspots = {"s07_back1", "s07_opencloset"}},
      // The bars are placed on this frame only, at the full width that sets the lock's scale.
      // Each takes the taps along its whole track, not only on its filled part.
      {.frame = 250,
       .hotspots = {"s07_back1", "s07_enter1", "s07_bar1", "s07_bar2", "s07_bar3", "s07_bar4", "s07_bar5"},
       .entry =
           [r](rt::Container& scope) {
             for (const char* name : kBars)
               if (auto* bar = dynamic_cast<rt::SimpleButton*>(r->object(scope, name)))
                 bar->hitArea = {0, 0, r->host().number("w_07"), bar->height()};
           }},
      {.frame = 251, .hotspots = {"s07_back1", "s07_closecloset", "s07_getgift"}},
      {.frame = 252, .hotspots = {"s07_back1", "s07_closecloset"}},
      {.frame = 253, .hotspots = {"s07_back1", "s07_moveball"}},
      {.frame = 254, .hotspots = {"s07_back1", "s07_moveball2", "s07_gethint"}},
      {.frame = 255, .hotspots = {"s07_back1", "s07_moveball2"}},
      // Both switches start off on every visit.
      {.frame = 256,
       .hotspots = {"s07_back1", "s07_opentable", "s07_swmr1", "s07_swmr2"},
       .overlays = {hideIf("s07_mirmc1"), hideIf("s07_mirmc2")}},
      {.frame = 257, .hotspots = {"s07_back1"}, .neverShown = true},
      {.frame = 258, .hotspots = {"s07_back1", "s07_getpart3"}},
      {.frame = 259, .hotspots = {"s07_back1", "s07_closetable"}},
      {.frame = 260, .hotspots = {"s07_back1", "s07_opensafe"}},
      // The wheels are placed on this frame only: every visit starts them at their placed digits.
      {.frame = 261, .hotspots = {"s07_back1", "s07_enter2", "s07_lock1", "s07_lock2", "s07_lock3"}},
      {.frame = 262, .hotspots = {"s07_back1", "s07_closesafe", "s07_useparts5"}},
      {.frame = 263, .hotspots = {"s07_back1", "s07_closesafe", "s07_openbox"}},
      {.frame = 264, .hotspots = {"s07_back1", "s07_closesafe", "s07_getkey2"}},
      {.frame = 265, .hotspots = {"s07_back1", "s07_closesafe", "s07_closebox"}},
      {.frame = 266, .hotspots = {"s07_back1", "s07_opentv"}},
      {.frame = 267, .hotspots = {"s07_back1"}, .neverShown = true},
      {.frame = 268, .hotspots = {"s07_back1", "s07_closetv"}},
      // The rally clip stands on this frame only, so every showing starts it at its start button.
      {.frame = 269, .hotspots = {"s07_back1", "s07_closetv"}},
      {.frame = 270, .hotspots = {"s07_back1", "s07_opendoor"}},
      {.frame = 271, .hotspots = {"s07_back1", "s07_endlevel"}},
  });
  room->closeups({{.frame = 24, .hotspots = {"s07_usescissors"}},
                  {.frame = 25, .hotspots = {"s07_opengift"}},
                  {.frame = 26, .hotspots = {"s07_getremote"}}});

  room->navs({
      {.handler = "f07_toys2", .to = {{{}, 241}}},
      {.handler = "f07_toys1", .to = {{{}, 246}}},
      {.handler = "f07_ball", .to = {{{}, 253}}},
      {.handler = "f07_table", .to = {{{}, 256}}},
      {.handler = "f07_safe", .to = {{{}, 260}}},
      {.handler = "f07_car", .to = {{{}, 249}}},
      {.handler = "f07_tv", .to = {{{}, 266}}},
      {.handler = "f07_door", .to = {{{}, 270}}},
      {.handler = "f07_movecar1", .sound = "sndMove1", .to = {{{"part1_pos_07"}, 243}, {{}, 242}}},
      {.handler = "f07_movecar2", .sound = "sndMove1", .to = {{{"scissors_pos_07"}, 245}, {{}, 244}}},
      // The cars go back in place; the close-up view is left as it is.
      {.handler = "f07_backcar", .sound = "sndTick", .to = {{{}, 241}}},
      {.handler = "f07_movetoy", .sound = "sndMove1", .to = {{{"part2_pos_07"}, 248}, {{}, 247}}},
      {.handler = "f07_movetoy2", .to = {{{}, 246}}},
      {.handler = "f07_closecloset", .sound = "sndClosecloset", .to = {{{}, 249}}},
      {.handler = "f07_moveball", .sound = "sndMove1", .to = {{{"hint_pos_07"}, 255}, {{}, 254}}},
      {.handler = "f07_moveball2", .sound = "sndBall", .to = {{{}, 253}}},
      {.handler = "f07_closetable", .sound = "sndClosedrwr1", .to = {{{}, 256}}},
      {.handler = "f07_opensafe",
       .to = {{{"isafe_07", "parts5_test_07"}, 263, "sndOpenfridge"}, {{"isafe_07"}, 262, "sndOpenfridge"}, {{}, 261}}},
      {.handler = "f07_closesafe", .sound = "sndClosefridge", .to = {{{}, 260}}},
      {.handler = "f07_openbox", .sound = "sndOpenbox", .to = {{{"key2_pos_07"}, 265}, {{}, 264}}},
      {.handler = "f07_closebox", .sound = "sndClosebox", .to = {{{}, 263}}},
      {.handler = "f07_closetv", .sound = "sndClick", .to = {{{}, 266}}},
  });
  room->containers({{.handler = "f07_opencloset", .state = "icloset_07", .sound = "sndOpencloset", .full = 251,
                     .empty = 252, .content = "gift", .lock = 250}});
  // The robot's parts: either red block alone pictures the same; the icon of slot 1 shows the
  // set held so far, and all three make the whole robot.
  const std::vector<std::string> parts = {"part1", "part2", "part3"};
  const std::vector<Partial> partSets = {{{"part1_pos_07", "part2_pos_07"}, "parts3"},
                                         {{"part3_pos_07", "part1_pos_07"}, "parts4"},
                                         {{"part3_pos_07", "part2_pos_07"}, "parts4"},
                                         {{"part3_pos_07"}, "parts2"},
                                         {{"part1_pos_07"}, "parts1"},
                                         {{"part2_pos_07"}, "parts1"}};
  room->pickups({
      {.handler = "f07_getpart1", .item = "part1", .frame = 243, .pieces = parts, .whole = "parts5", .partials = partSets},
      {.handler = "f07_getscissors", .item = "scissors", .frame = 245},
      {.handler = "f07_getpart2", .item = "part2", .frame = 248, .pieces = parts, .whole = "parts5", .partials = partSets},
      {.handler = "f07_getgift", .item = "gift", .frame = 252},
      {.handler = "f07_gethint", .item = "hint", .frame = 255},
      {.handler = "f07_getpart3", .item = "part3", .frame = 259, .pieces = parts, .whole = "parts5", .partials = partSets},
      {.handler = "f07_getkey2", .item = "key2", .frame = 265},
  });
  room->uses({{.handler = "f07_useparts5", .item = "parts5", .sound = "sndTick", .frame = 263}});
  // The TV: without the remote it does nothing at all; once switched on it opens on the rally,
  // or on its prize once the rally is won.
  room->keys({
      {.handler = "f07_opentv", .key = "remote", .sound = "sndLap1", .open = {{{"itv_07"}, 268}, {{}, 269}},
       .firstSounds = {"sndClick", "sndLap1"}, .closedSound = false},
      {.handler = "f07_opendoor", .key = "key2", .sound = "sndOpendoor", .open = {{{}, 271}}},
  });
  room->backs({{.handler = "f07_back1", .to = {{{}, 240}}}});
  room->applies({{.handler = "f07_usescissors", .item = "scissors", .sound = "sndBlade", .hides = {"scissors", "gift"},
                  .result = "gift2", .frame = 25}});
  room->moves({{.handler = "f07_opengift", .sound = "sndOpenbox", .to = {{{}, 26}}}});
  room->takes({{.handler = "f07_getremote", .item = "remote", .from = "gift2"}});

  // The closet: five bars in fifths of the first bar's placed width, 1 2 3 2 1.
  room->lock(BarLock{.view = 250,
                     .steps = {"f07_bars"},
                     .bars = {std::begin(kBars), std::end(kBars)},
                     .width = true,
                     .stepSound = "sndBeep",
                     .base = "w_07",
                     .per = 5,
                     .limit = 4,
                     .add = 1,
                     .reset = 1,
                     .measure = true,
                     .start = 1,
                     .enter = "f07_enter1",
                     .code = {{BarTest::Exactly, 1}, {BarTest::Exactly, 2}, {BarTest::Exactly, 3}, {BarTest::Exactly, 2},
                              {BarTest::Exactly, 1}},
                     .success = {.flag = "icloset_07", .sounds = {"sndBeepreset", "sndOpencloset"}, .frame = 251}});
  room->lock(DigitLock{.view = 261,
                       .steps = {"f07_lock1", "f07_lock2", "f07_lock3"},
                       .fields = {"locktxt1_07", "locktxt2_07", "locktxt3_07"},
                       .stepSound = "sndClick",
                       .enter = "f07_enter2",
                       .codes = {"718"},
                       .success = {.flag = "isafe_07", .sounds = {"sndOpenfridge"}, .frame = 262}});

  // The table's two switches: each shows or hides its lever; the lamp lights while the first is
  // on and the second off, and only the drawer's tap judges them.
  auto switchOn = [r](const std::string& name) {
    rt::DisplayObject* o = r->object(r->host().timeline(), name);
    return o && o->visible();
  };
  auto flip = [r, switchOn](const std::string& name) {
    r->host().play("sndClosebox");
    if (rt::DisplayObject* o = r->object(r->host().timeline(), name)) o->setVisible(!o->visible());
    if (rt::DisplayObject* lamp = r->object(r->host().timeline(), "s07_msk4"))
      lamp->setAlpha(switchOn("s07_mirmc1") && !switchOn("s07_mirmc2") ? 1 : 0);
  };
  room->handler("f07_swmr1", [flip](rt::DisplayObject*) { flip("s07_mirmc1"); });
  room->handler("f07_swmr2", [flip](rt::DisplayObject*) { flip("s07_mirmc2"); });
  room->handler("f07_opentable", [r, switchOn](rt::DisplayObject*) {
    const Route open = {{{"part3_pos_07"}, 259}, {{}, 258}};
    if (r->host().flag("itable_07")) {
      r->follow(open, "sndOpendrwr1");
    } else if (switchOn("s07_mirmc1") && !switchOn("s07_mirmc2")) {
      r->host().setFlag("itable_07", true);
      r->host().focreset(7);
      r->host().showIcon(r->icon("hint"), false);  // the note is spent
      r->follow(open, "sndOpendrwr1");
    } else {
      r->host().play("sndClosed");
    }
  }, {258, 259});

  // The TV's rally: its handlers act on the clip of view 269.
  auto tv = [r]() -> rt::Clip* { return dynamic_cast<rt::Clip*>(r->object(r->host().timeline(), "s07_tvmc")); };
  for (int step = 1; step <= 6; ++step)
    for (const auto& a : arrowsOf(step)) {
      const bool right = a == arrow(kRoute[step - 1], step);
      room->share({{a, right ? (step == 6 ? "f07_win" : "f07_next") : "f07_lose"}});
    }
  room->handler("f07_start", [r, tv](rt::DisplayObject*) {
    r->host().play("sndHorn");
    if (rt::Clip* c = tv()) c->gotoAndStop(2);
  });
  room->handler("f07_next", [r, tv](rt::DisplayObject*) {
    r->host().play("sndCar");
    if (rt::Clip* c = tv()) c->nextFrame();
  });
  room->handler("f07_lose", [r, tv](rt::DisplayObject*) {
    r->host().play("sndCrash");
    if (rt::Clip* c = tv()) c->gotoAndStop(8);
  });
  room->handler("f07_retry", [r, tv](rt::DisplayObject*) {
    r->host().play("sndBeep");
    if (rt::Clip* c = tv()) c->gotoAndStop(1);
  });
  room->handler("f07_win", [r](rt::DisplayObject*) {
    r->host().play("sndHorn");
    r->host().setFlag("itv_07", true);
    r->go(268);
  }, {268});
  // The rally clip's frames wire their buttons on every showing.
  std::vector<ClipFrame> tvFrames = {{.frame = 1, .hotspots = {"s07_start"}}};
  for (int step = 1; step <= 6; ++step) tvFrames.push_back({.frame = step + 1, .hotspots = arrowsOf(step)});
  tvFrames.push_back({.frame = 8, .hotspots = {"s07_retry"}});
  room->clipFrames(kTvSymbol, std::move(tvFrames));
  return room;
}

}  // namespace game::rooms
