// Room s17, level 20, the last: a night gallery. The magnifier from the seat shows a coloured
// swatch in each of four pictures (the ball box's tints); the stone at the second statue
// opens a box in a picture that holds the hint paper, the first statue's presses. The statue
// holds the UV torch; loaded with the batteries from the ledge it shows the safe's code 075.
// The safe holds the tablet, whose bars and arrows are drawn in the picture by the crown; once
// it is on and the glued statue has its eye back (from the ball box), the secret box in the
// wall gives key2, and the door ends the game.
#include <cmath>
#include <map>

#include "game/game_document.h"
#include "game/rooms/gamehost.h"

namespace game::rooms {
namespace {

// Finds the clip whose frames a tapped button should change. The pointer cast gives null when the
// scope is a plain container, and then the main timeline is returned, so a gotoAndStop on the
// result moves the main view. The caller gets a reference and owns nothing.
rt::Clip& clipOf(Room& room, rt::DisplayObject* tapped) {
  rt::Container& scope = room.scopeOf(tapped);
  if (auto* clip = dynamic_cast<rt::Clip*>(&scope)) return *clip;
  return room.host().timeline();
}

// A name that isn't found in the scope is passed over silently, so callers need not check which
// frame of the clip is showing.
void showIn(Room& room, rt::Container& scope, const std::string& name, bool shown) {
  if (rt::DisplayObject* o = room.object(scope, name)) o->setVisible(shown);
}

// The order is shared with the handlers f17_col1 to f17_col4 and with the wanted heights in
// f17_inext1; the three must be changed together.
const char* const kBars[] = {"s17_col1", "s17_col2", "s17_col3", "s17_col4"};

// The tablet: start screen, bar puzzle, arrow puzzle, activation.
void tablet(const std::shared_ptr<Room>& room) {
  // The taps land on the s17_icol areas, while the handlers resize the s17_col bars. A bar of
  // height 10 would be a small target by itself.
  room->share({{"s17_icol1", "f17_col1"}, {"s17_icol2", "f17_col2"}, {"s17_icol3", "f17_col3"}, {"s17_icol4", "f17_col4"}});
  Room& r = *room;
  r.handler("f17_start", [&r](rt::DisplayObject* tapped) {
    r.host().play("sndBeep");
    // The start button resumes at the first puzzle not yet solved: 2 with no flag, 3 after the
    // bars, 5 after the arrows too. The test for both flags must come first, as ipad1_17 alone
    // also holds in that case.
    const int to = r.holds({"ipad1_17", "ipad2_17"}) ? 5 : r.holds({"ipad1_17"}) ? 3 : 2;
    clipOf(r, tapped).gotoAndStop(to);
  });
  // The index is captured by value, since the loop variable is gone by the time a bar is tapped.
  for (int i = 0; i < 4; ++i)
    r.handler("f17_col" + std::to_string(i + 1), [&r, i](rt::DisplayObject* tapped) {
      // A tap raises the bar by 42.5, giving the heights 10, 52.5, 95, 137.5 and 180. At 180 the
      // test against 179 sends it back to 10, the one unit of slack allowing for a height that
      // reads a little low.
      rt::Container& clip = r.scopeOf(tapped);
      r.host().play("sndLock");
      // The mark for a wrong answer goes away as soon as a bar changes.
      showIn(r, clip, "s17_wrmc", false);
      if (rt::DisplayObject* bar = r.object(clip, kBars[i]))
        bar->setSize(bar->width(), bar->height() > 179 ? 10 : bar->height() + 42.5);
    });
  r.handler("f17_inext1", [&r](rt::DisplayObject* tapped) {
    rt::Clip& clip = clipOf(r, tapped);
    r.host().play("sndBeepreset");
    // Starting from 10, these heights take 4, 2, 2 and 4 taps.
    const double want[] = {180, 95, 95, 180};
    bool solved = true;
    for (int i = 0; i < 4; ++i) {
      // A missing bar makes the answer wrong instead of being read through a null pointer.
      rt::DisplayObject* bar = r.object(clip, kBars[i]);
      // Rounded up, so that a height drawn with a fraction still matches.
      solved = solved && bar && std::ceil(bar->height()) == want[i];
    }
    // A wrong answer leaves the bars as they stand, so the player can go on from there.
    if (!solved) return showIn(r, clip, "s17_wrmc", true);
    // The flag makes f17_start skip the bars when the tablet is opened again.
    r.host().setFlag("ipad1_17", true);
    clip.gotoAndStop(3);
  });
  // The code's angles are signed: -45 points the same way as 315, and -135 the same way as 225.
  // They are multiples of the 45 degree step, so arrows that start on such a multiple can reach
  // them. The cast in success has no check, so the scope given to it must be a clip, as it is for
  // the arrows on frame 3 of the tablet.
  r.lock(RotationLock{.view = 0,
                      .steps = {"f17_ar"},
                      .pointers = {"s17_ar1", "s17_ar2", "s17_ar3"},
                      .step = 45,
                      .stepSound = "sndClick",
                      .enter = "f17_inext2",
                      .code = {{-45}, {-135}, {135}},
                      .success = {.flag = "ipad2_17",
                                  .sounds = {"sndBeepreset"},
                                  .also = [](rt::Container& clip) { static_cast<rt::Clip&>(clip).gotoAndStop(5); }},
                      .failure = {.sounds = {"sndBeepreset"},
                                  .also = [&r](rt::Container& clip) { showIn(r, clip, "s17_wrmc", true); }},
                      .onStep = [&r](rt::Container& clip) { showIn(r, clip, "s17_wrmc", false); }});
  r.handler("f17_activate", [&r](rt::DisplayObject*) {
    RoomHost& h = r.host();
    h.play("sndBeepreset");
    h.play("sndLap1");
    // This flag stands for the tablet being on, unlike ipad_pos_17 for having taken it. It leads
    // the door to 663, the crown to 647 and the second statue to frames 651 to 653, and it is half
    // of the condition for the secret box.
    h.setFlag("ipad_17", true);
    // The tablet leaves the inventory here: its selection is cleared, its slot freed and its icon
    // hidden before the close-up that shows it is shut.
    h.setFlag("ipad_foc_17", false);
    h.releaseSlot("s17_ipad");
    h.showIcon("s17_ipad", false);
    h.closeCloseup();
  });
  // The tablet clip on close-up 75; the handlers hold the room by reference, which lives as
  // long as the timeline holding its scripts.
  r.closeups({{.frame = 75}});
  // The frames are the stages that f17_start chooses between: 1 start, 2 bars, 3 arrows, 5
  // activation. Frame 4 has no hotspots.
  r.clipFrames("s17_ipadmc_203",
               {{.frame = 1, .hotspots = {"s17_start"}},
                {.frame = 2,
                 .hotspots = {"s17_inext1", "s17_icol1", "s17_icol2", "s17_icol3", "s17_icol4"},
                 .entry = [&r](rt::Clip& c) {
                   // The bars go back to 10 on entry, so a half-finished answer isn't kept and the
                   // heights begin on the steps that lead to 95 and 180.
                   for (const char* b : kBars)
                     if (rt::DisplayObject* bar = r.object(c, b)) bar->setSize(bar->width(), 10);
                   showIn(r, c, "s17_wrmc", false);
                 }},
                {.frame = 3,
                 .hotspots = {"s17_inext2", "s17_ar1", "s17_ar2", "s17_ar3"},
                 .entry = [&r](rt::Clip& c) { showIn(r, c, "s17_wrmc", false); }},
                {.frame = 4},
                {.frame = 5, .hotspots = {"s17_activate"}}});
}

// The first statue: three views turned with left and right, and six presses from view 1's
// right button on.
void statue(const std::shared_ptr<Room>& room) {
  // The wrong buttons share the handlers of the turning buttons. A wrong press therefore looks
  // like an ordinary turn, to view 1, 2 or 3, and the sequence has to be started again from view
  // 1.
  room->share({{"s17_l0", "f17_lx"},     {"s17_lx1", "f17_lx"},    {"s17_rx1", "f17_nx"},    {"s17_lx2", "f17_nx"},
               {"s17_rx2", "f17_rx"},    {"s17_next1", "f17_next"}, {"s17_next2", "f17_next"}, {"s17_next3", "f17_next"},
               {"s17_next4", "f17_next"}, {"s17_next5", "f17_next"}, {"s17_wrong1", "f17_nx"}, {"s17_wrong2", "f17_rx"},
               {"s17_wrong3", "f17_lx"}, {"s17_wrong4", "f17_nx"},  {"s17_wrong5", "f17_nx"}, {"s17_wrong6", "f17_lx"}});
  Room& r = *room;
  // Makes a handler that jumps to a fixed frame. The frame is copied into it because the parameter
  // ends when this call returns, while the room is held by reference.
  auto to = [&r](int frame) {
    return [&r, frame](rt::DisplayObject* tapped) {
      r.host().play("sndClosebox");
      clipOf(r, tapped).gotoAndStop(frame);
    };
  };
  r.handler("f17_lx", to(3));
  // The right button of view 1 goes to frame 5, where the sequence begins, and not to view 2 or 3.
  r.handler("f17_r0", to(5));
  r.handler("f17_nx", to(1));
  r.handler("f17_rx", to(2));
  r.handler("f17_next", [&r](rt::DisplayObject* tapped) {
    r.host().play("sndClosebox");
    rt::Clip& clip = clipOf(r, tapped);
    // From frame 5 the right presses lead through 6, 7, 8 and 9 to 10. This relies on the frames
    // being consecutive; on 10 the button is s17_next6, which has a handler of its own and ends
    // the sequence.
    clip.gotoAndStop(clip.currentFrame() + 1);
  });
  r.handler("f17_next6", [&r](rt::DisplayObject*) {
    r.host().play("sndClosebox");
    r.host().play("sndTick");
    // From now on f17_statue1 leads to 638 and no longer to the puzzle. The ball lock makes the
    // matching check for istatue_17, so whichever of the two is solved second puts the hint away.
    r.host().setFlag("istatue_17", true);
    // The hint is spent once the ball box is open too.
    if (r.holds({"iballs_17"})) r.hidePiece("hint");
    r.go(639);
  });
  // Frames with their button pairs. From 5 on, the first of a pair goes forward and the second
  // falls back.
  const std::map<int, std::vector<std::string>> buttons = {
      {1, {"s17_l0", "s17_r0"}},          {2, {"s17_lx1", "s17_rx1"}},        {3, {"s17_lx2", "s17_rx2"}},
      {5, {"s17_next1", "s17_wrong1"}},   {6, {"s17_next2", "s17_wrong2"}},   {7, {"s17_next3", "s17_wrong3"}},
      {8, {"s17_next4", "s17_wrong4"}},   {9, {"s17_next5", "s17_wrong5"}},   {10, {"s17_next6", "s17_wrong6"}}};
  // Frame 4 has no buttons and is listed by itself.
  std::vector<ClipFrame> frames = {{.frame = 4}};
  for (const auto& [frame, names] : buttons) frames.push_back({.frame = frame, .hotspots = names});
  room->clipFrames("s17_statuemc_334", std::move(frames));
  // View 637, which f17_statue1 opens while the puzzle is unsolved, is declared here and not in
  // makeS17's table, so this second call to views must add to the first.
  room->views({{.frame = 637, .hotspots = {"s17_back1"}}});
}

}  // namespace

// Builds the room in one pass, with the tablet and the first statue added at the end to the same
// room object. Handlers refer to that object by reference, so it has to stay at its address for as
// long as they can be called.
std::shared_ptr<Room> makeS17(GameDocument& doc) {
  for (const char* item : {"stone", "hint", "mg", "eye", "bat", "uv", "ipad", "glue", "key2"})
    doc.inventory().setIconArt(std::string("s17_") + item, std::string("s17/icon_") + item);
  auto room = makeRoom(doc, 17);
  Room& r = *room;
  // The glue and eye hotspots exist twice, for the statue before and after the tablet is on. One
  // handler serves both because it moves on by one frame and doesn't name its target.
  room->share({{"s17_useglue2", "f17_useglue1"}, {"s17_useeye2", "f17_useeye1"}, {"s17_opendoor1", "f17_opendoor"}});
  const std::vector<std::string> statue2 = {"s17_back1", "s17_getstone"};
  // The list is taken by value, so statue2 itself stays unchanged and can be extended again for
  // the next view.
  auto plus = [](std::vector<std::string> a, const std::string& b) {
    a.push_back(b);
    return a;
  };
  // Used on the six views of the second statue, since the stone can be taken at any stage of the
  // glue and the eye.
  const std::vector<Vis> stone = {hideIf("s17_msk5", {"stone_pos_17"})};
  // The stone, once set, shows in the box's hollow on every view of the shut box.
  const Vis stoneSet = showIf("s17_stoneset", {"stone_test_17"});
  room->views({
      {.frame = 620,
       .hotspots = {"s17_seat", "s17_pic", "s17_pics2", "s17_pics3", "s17_pics1", "s17_balls", "s17_door", "s17_secret",
                    "s17_statue1", "s17_crown", "s17_statue2"},
       // The small copies of the crown's glue, the second statue's stone and its socket, as their
       // own views draw them.
       .overlays = {hideIf("s17_batsmall", {"bat_pos_17"}), stoneSet, hideIf("s17_gluesmall", {"glue_pos_17"}),
                    hideIf("s17_stonesmall", {"stone_pos_17"}), showIf("s17_gluering", {"glue_test_17", "!eye_test_17"}),
                    showIf("s17_eyeset", {"eye_test_17"})},
       .icons = {{"mg", {"mg_pos_17", "!iballs_17"}}, {"uv", {"uv_pos_17", "!isafe_17"}}},
       .entry = [&r](rt::Container& doc) {
         // Until the tablet is on, the main clip is left as placed. After that it shows frame 2,
         // or 3 once the eye is set. The choice is made on entering 620, so a change made in
         // another view appears on the way back.
         if (!r.holds({"ipad_17"})) return;
         if (auto* main = dynamic_cast<rt::Clip*>(r.object(doc, "s17_main"))) main->gotoAndStop(r.holds({"eye_test_17"}) ? 3 : 2);
       }},
      {.frame = 621, .hotspots = {"s17_back1", "s17_ph1", "s17_ph2"}, .overlays = {hideIf("s17_msk1", {"!ipad_17"}), stoneSet}},
      {.frame = 622, .hotspots = {"s17_back2", "s17_usemg1", "s17_usestone"}, .overlays = {stoneSet}},
      {.frame = 623, .hotspots = {"s17_back2", "s17_usemg1", "s17_gethint"}},
      {.frame = 624, .hotspots = {"s17_back2", "s17_usemg1", "s17_gethint2"}},
      {.frame = 625, .hotspots = {"s17_back2a", "s17_usestone"}, .overlays = {stoneSet}},
      {.frame = 626, .hotspots = {"s17_back2", "s17_usemg2"}},
      {.frame = 627, .hotspots = {"s17_back2a"}},
      {.frame = 628, .hotspots = {"s17_back1", "s17_getmg"}},
      {.frame = 629, .hotspots = {"s17_back1"}},
      {.frame = 630, .hotspots = {"s17_back1", "s17_cop1", "s17_getbat"}, .overlays = {hideIf("s17_msk2", {"bat_pos_17"})}},
      {.frame = 631,
       .hotspots = {"s17_back1", "s17_cop2", "s17_safe", "s17_getbat"},
       .overlays = {hideIf("s17_msk2", {"bat_pos_17"})}},
      {.frame = 632, .hotspots = {"s17_back3", "s17_safe1"}},
      // The display is placed on this frame only, so every visit starts it empty.
      {.frame = 633,
       .hotspots = {"s17_back3", "s17_enter1", "s17_reset", "s17_no0", "s17_no1", "s17_no2", "s17_no3", "s17_no4",
                    "s17_no5", "s17_no6", "s17_no7", "s17_no8", "s17_no9"}},
      {.frame = 634, .hotspots = {"s17_back3a", "s17_safe2"}},
      {.frame = 635, .hotspots = {"s17_back3", "s17_safe3", "s17_getipad"}},
      {.frame = 636, .hotspots = {"s17_back3", "s17_safe3"}},
      {.frame = 638, .hotspots = {"s17_back1", "s17_openstatue"}},
      {.frame = 639, .hotspots = {"s17_back1", "s17_getuv"}},
      {.frame = 640, .hotspots = {"s17_back1", "s17_openstatue2"}},
      {.frame = 641, .hotspots = {"s17_back1", "s17_balls", "s17_pa1", "s17_pa2"}},
      {.frame = 642, .hotspots = {"s17_back4", "s17_usemg3"}},
      {.frame = 643, .hotspots = {"s17_back4a"}},
      {.frame = 644, .hotspots = {"s17_back4", "s17_usemg4"}},
      {.frame = 645, .hotspots = {"s17_back4a"}},
      {.frame = 646, .hotspots = {"s17_back1", "s17_getglue"}, .overlays = {hideIf("s17_msk3", {"glue_pos_17"})}},
      {.frame = 647, .hotspots = {"s17_back1", "s17_getglue"}, .overlays = {hideIf("s17_msk3", {"glue_pos_17"})}},
      {.frame = 648, .hotspots = plus(statue2, "s17_useglue1"), .overlays = stone},
      {.frame = 649, .hotspots = plus(statue2, "s17_useeye1"), .overlays = stone},
      {.frame = 650, .hotspots = statue2, .overlays = stone},
      {.frame = 651, .hotspots = plus(statue2, "s17_useglue2"), .overlays = stone},
      {.frame = 652, .hotspots = plus(statue2, "s17_useeye2"), .overlays = stone},
      {.frame = 653, .hotspots = statue2, .overlays = stone},
      {.frame = 654, .hotspots = {"s17_back1"}},
      {.frame = 655, .hotspots = {"s17_back1", "s17_box1"}},
      {.frame = 656, .hotspots = {"s17_back1", "s17_getkey2"}},
      {.frame = 657, .hotspots = {"s17_back1", "s17_box2"}},
      {.frame = 658, .hotspots = {"s17_back1", "s17_openballs"}},
      // The balls are placed on this frame only: every visit starts them at their placed tint.
      {.frame = 659,
       .hotspots = {"s17_back1", "s17_enter2", "s17_cirpuz1", "s17_cirpuz2", "s17_cirpuz3", "s17_cirpuz4"}},
      {.frame = 660, .hotspots = {"s17_back1", "s17_geteye"}},
      {.frame = 661, .hotspots = {"s17_back1", "s17_closeballs"}},
      {.frame = 662, .hotspots = {"s17_back1", "s17_opendoor1"}},
      {.frame = 663, .hotspots = {"s17_back1", "s17_opendoor"}},
      {.frame = 664, .hotspots = {"s17_back1", "s17_endlevel"}},
  });
  // Loading the torch runs through 72, 73 and 74: open it, put the batteries in, then f17_usebat2
  // goes on to frame 1.
  room->closeups({{.frame = 71},
                  {.frame = 72, .hotspots = {"s17_opentorch"}},
                  {.frame = 73, .hotspots = {"s17_usebat"}},
                  {.frame = 74, .hotspots = {"s17_usebat2"}}});

  // The rows of f17_statue2 go from the narrowest condition to the empty one. With the tablet on,
  // the glue and the eye in place, every row would match, and only the order picks 653. Frames 648
  // to 650 are the statue bare, glued and with its eye; 651 to 653 repeat this with the tablet on.
  room->navs({
      {.handler = "f17_seat", .to = {{{"mg_pos_17"}, 629}, {{}, 628}}},
      {.handler = "f17_pic", .to = {{{}, 654}}},
      {.handler = "f17_pics2", .to = {{{}, 621}}},
      {.handler = "f17_pics3", .to = {{{}, 630}}},
      {.handler = "f17_pics1", .to = {{{}, 641}}},
      {.handler = "f17_balls", .to = {{{}, 658}}},
      {.handler = "f17_door", .to = {{{"ipad_17", "eye_test_17"}, 663}, {{}, 662}}},
      // Nothing at all until the tablet is on and the eye set.
      {.handler = "f17_secret", .to = {{{"ipad_17", "eye_test_17"}, 655}}},
      {.handler = "f17_statue1", .to = {{{"istatue_17"}, 638}, {{}, 637}}},
      {.handler = "f17_crown", .to = {{{"ipad_17"}, 647}, {{}, 646}}},
      {.handler = "f17_statue2",
       .to = {{{"ipad_17", "eye_test_17"}, 653},
              {{"ipad_17", "glue_test_17"}, 652},
              {{"ipad_17"}, 651},
              {{"eye_test_17"}, 650},
              {{"glue_test_17"}, 649},
              {{}, 648}}},
      {.handler = "f17_ph1", .to = {{{}, 626}}},
      {.handler = "f17_ph2", .to = {{{}, 622}}},
      {.handler = "f17_pa1", .to = {{{}, 642}}},
      {.handler = "f17_pa2", .to = {{{}, 644}}},
      {.handler = "f17_safe", .to = {{{}, 632}}},
      {.handler = "f17_gethint2", .sound = "sndClick", .to = {{{}, 622}}},
      {.handler = "f17_cop1", .sound = "sndMove1", .to = {{{}, 631}}},
      {.handler = "f17_cop2", .sound = "sndClosebook", .to = {{{}, 630}}},
      {.handler = "f17_safe3", .sound = "sndClosefridge", .to = {{{}, 632}}},
      {.handler = "f17_openstatue", .sound = "sndTick", .to = {{{"uv_pos_17"}, 640}, {{}, 639}}},
      {.handler = "f17_openstatue2", .sound = "sndClosebox", .to = {{{}, 638}}},
      {.handler = "f17_box1", .sound = "sndOpenbox", .to = {{{"key2_pos_17"}, 657}, {{}, 656}}},
      {.handler = "f17_box2", .sound = "sndClosebox", .to = {{{}, 655}}},
      {.handler = "f17_closeballs", .sound = "sndClosebox", .to = {{{}, 658}}},
  });
  // The flag iballs_17 is set by the tint lock on view 659. Without it the box leads there; with
  // it the box opens on 660, or on 661 once the eye has been taken.
  room->containers({{.handler = "f17_openballs", .state = "iballs_17", .sound = "sndOpenfridge", .full = 660,
                     .empty = 661, .content = "eye", .lock = 659}});
  // The handlers ending in "a" belong to views where an item is in use: the magnifier on 625, 627,
  // 643 and 645, the torch on 634. They must hand it back, since a plain back would leave the
  // player without it. A new view of this kind needs such a back too.
  room->backs({
      {.handler = "f17_back1", .to = {{{}, 620}}},
      {.handler = "f17_back2", .to = {{{}, 621}}},
      {.handler = "f17_back2a", .to = {{{}, 621}}, .gives = "mg"},
      {.handler = "f17_back3", .to = {{{}, 631}}},
      {.handler = "f17_back3a", .to = {{{}, 631}}, .gives = "uv"},
      {.handler = "f17_back4", .to = {{{}, 641}}},
      {.handler = "f17_back4a", .to = {{{}, 641}}, .gives = "mg"},
      // From the UV view to the keypad, the torch back in hand.
      {.handler = "f17_safe2", .to = {{{}, 633}}, .gives = "uv"},
  });
  // The last three rows change an overlay and name no frame, because their items can be taken from
  // more than one view: the batteries on 630 and 631, the glue on 646 and 647, the stone on 648 to
  // 653. A fixed frame would throw the player into the wrong one.
  room->pickups({
      {.handler = "f17_getmg", .item = "mg", .frame = 629},
      {.handler = "f17_gethint", .item = "hint", .frame = 624},
      {.handler = "f17_getipad", .item = "ipad", .frame = 636},
      {.handler = "f17_getuv", .item = "uv", .frame = 640},
      {.handler = "f17_getkey2", .item = "key2", .frame = 657},
      {.handler = "f17_geteye", .item = "eye", .frame = 661},
      {.handler = "f17_getbat", .item = "bat", .overlays = {hideIf("s17_msk2")}},
      {.handler = "f17_getglue", .item = "glue", .overlays = {hideIf("s17_msk3")}},
      {.handler = "f17_getstone", .item = "stone", .overlays = {hideIf("s17_msk5")}},
  });
  // The magnifier is not spent on the pictures: the back of each magnified view gives it back.
  room->uses({
      {.handler = "f17_usemg1", .item = "mg", .sound = "sndLap1", .frame = 625, .used = false},
      {.handler = "f17_usemg2", .item = "mg", .sound = "sndLap1", .frame = 627, .used = false},
      {.handler = "f17_usemg3", .item = "mg", .sound = "sndLap1", .frame = 643, .used = false},
      {.handler = "f17_usemg4", .item = "mg", .sound = "sndLap1", .frame = 645, .used = false},
  });
  // f17_usestone serves both the plain view 622 and the magnified view 625. Its targets depend on
  // whether the hint was taken: 624 shows the box without it, 623 with it.
  room->keys({
      // The stone opens the picture's box once; later taps open it without the stone.
      {.handler = "f17_usestone", .key = "stone", .sound = "sndMove1", .open = {{{"hint_pos_17"}, 624}, {{}, 623}},
       .firstSounds = {"sndTick"}, .closedSound = false},
      {.handler = "f17_opendoor", .key = "key2", .sound = "sndOpendoor", .open = {{{}, 664}}},
  });
  // The glue and then the eye go on the second statue, each moving on to the next frame.
  auto useNext = [&r](const std::string& item, const std::string& sound) {
    // The item and the sound are copied into the handler. They are references to temporary strings
    // made for the call to useNext, so capturing them by reference would leave them dangling.
    return [&r, item, sound](rt::DisplayObject*) {
      // Nothing happens unless the item is selected; for the glue that is its focus flag.
      if (!r.holds({r.focFlag(item)})) return;
      RoomHost& h = r.host();
      h.play(sound);
      h.focreset(17);
      // The test flag records the step for good, so that f17_statue2 finds the right view on a
      // later visit.
      h.setFlag(r.testFlag(item), true);
      h.showIcon(r.icon(item), false);
      // The glue leads from 648 to 649 or from 651 to 652, the eye from 649 to 650 or from 652 to
      // 653. The six frames must keep this order for the step of one to be right.
      r.go(h.timeline().currentFrame() + 1);
    };
  };
  room->handler("f17_useglue1", useNext("glue", "sndSpill"));
  room->handler("f17_useeye1", useNext("eye", "sndLock"));
  room->handler("f17_safe1", [&r](rt::DisplayObject*) {
    // An open safe is dealt with first: its lock has put the torch away by then, so neither the
    // ultraviolet view nor the keypad is of further use.
    if (r.holds({"isafe_17"})) return r.follow({{{"ipad_pos_17"}, 636}, {{}, 635}}, "sndOpenfridge");
    // The torch must be both selected and loaded. If either is missing, the tap leads to the
    // keypad, so the code can be entered without ever having lit the safe.
    if (!r.holds({"uv_foc_17", "bat_test_17"})) return r.go(633);
    RoomHost& h = r.host();
    h.play("sndLap1");
    h.focreset(17);
    // The torch is out of the inventory while its light is shown. Both ways out of 634, f17_back3a
    // and f17_safe2, give it back.
    h.showIcon("s17_uv", false);
    r.go(634);
  }, {633, 634, 635, 636});

  room->moves({
      {.handler = "f17_opentorch", .sound = "sndOpenbox", .to = {{{}, 73}}},
      {.handler = "f17_usebat2", .sound = "sndGetitem", .to = {{{}, 1}}},
  });
  // Using the batteries marks them as spent, and f17_safe1 asks for that mark as bat_test_17
  // before it will show the light.
  room->applies({{.handler = "f17_usebat", .item = "bat", .sound = "sndClick", .used = true, .hides = {"bat"},
                  .frame = 74}});

  // The code is text and not a number, so its leading zero counts and 75 would not do. Success
  // leads to 635, the view with the tablet, and its flag also keeps the torch's icon from coming
  // back on view 620.
  room->lock(KeypadLock{.view = 633,
                        .display = "s17_numtxt",
                        .keys = "f17_no",
                        .reset = "f17_reset",
                        .enter = "f17_enter1",
                        .code = "075",
                        .success = {.flag = "isafe_17",
                                    .sounds = {"sndOpenfridge"},
                                    .focreset = true,
                                    .hides = {"uv", "bat"},
                                    .frame = 635}});
  // The four wanted tints must appear in the cycle, or they could not be reached. Counting from 0
  // they stand at places 3, 1, 4 and 8. Success puts the magnifier away for good, and view 620
  // leaves out its icon once iballs_17 is set.
  room->lock(TintLock{.view = 659,
                      .step = "f17_cirpuz",
                      .circles = {"s17_cirpuz1", "s17_cirpuz2", "s17_cirpuz3", "s17_cirpuz4"},
                      .cycle = {0xFF0000, 0x4B0082, 0x3300CC, 0x66FF33, 0xFFCC00, 0xFF6699, 0x006600, 0xFF8C00, 0x33FFFF},
                      .enter = "f17_enter2",
                      .code = {0x66FF33, 0x4B0082, 0xFFCC00, 0x33FFFF},
                      .success = {.flag = "iballs_17",
                                  .sounds = {"sndOpenfridge"},
                                  .focreset = true,
                                  .hides = {"mg"},
                                  .frame = 660,
                                  .also = [&r](rt::Container&) {
                                    // The hint is still needed for the first statue, so it stays
                                    // if that puzzle is unsolved; f17_next6 then hides it later.
                                    if (r.holds({"istatue_17"})) r.host().showIcon("s17_hint", false);
                                  }}});
  tablet(room);
  statue(room);
  return room;
}

}  // namespace game::rooms
