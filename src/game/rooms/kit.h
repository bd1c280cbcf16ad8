#pragma once
// The room kit: a room is written as tables of its views and handlers, in the terms the
// game's rooms share. Each row makes one handler `fNN_<action>` of a known kind; each view
// row makes the script of one frame (stop, the room's entry steps, lock working state,
// overlays and handed-back icons from flags, then its hotspots wired). A hotspot `sNN_<action>` runs the
// handler of the same name with f for s; `share` names the exceptions, and a lock with one
// step handler for all its parts shares it among them by itself.
//
// Names: flags and placed objects are written in full ("ibox_05", "s05_msk1"); items by their
// word ("pliers1"), from which the room makes `s05_pliers1`, `pliers1_pos_05`,
// `pliers1_foc_05` and `pliers1_test_05`.
//
//   auto room = makeRoom(doc, 5);  // gamehost.h; a test makes std::make_shared<Room>(host, 5)
//   room->views({{.frame = 185, .hotspots = {"s05_bike", "s05_door"}},
//                {.frame = 202, .hotspots = {"s05_back1", "s05_getpliers2"}}, ...});
//   room->navs({{.handler = "f05_bike", .to = {{{"pliers2_pos_05"}, 203}, {{}, 202}}}});
//   room->pickups({{.handler = "f05_getpliers2", .item = "pliers2", .frame = 203}});
//   room->backs({{.handler = "f05_back1", .to = {{{}, 185}}}});
//   return room;  // from makeS05; index.inc registers it and the document installs it
//
// docs/rooms.md tells the whole of it, with a room written step by step.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/rooms/host.h"
#include "game/rooms/locks.h"

namespace game::rooms {

// Flags that must all hold; "!name" holds while the flag is false. Empty: always holds.
using Cond = std::vector<std::string>;
// Something a table row runs on the frame (or puzzle clip) where it acts.
using Hook = std::function<void(rt::Container& scope)>;
// A handler; `tapped` is the hotspot that ran it (null when run by name from code).
using Handler = std::function<void(rt::DisplayObject* tapped)>;

// One frame of a puzzle clip: the hotspots it wires and what it does first.
struct ClipFrame {
  int frame = 1;
  std::vector<std::string> hotspots{};
  std::function<void(rt::Clip& clip)> entry{};
};

// Routes: the first branch whose condition holds decides; a branch with an empty condition
// closes the list. Frame 0 stays. A branch's sound, if any, replaces the row's sound.
struct Branch {
  Cond when{};
  int frame = 0;
  std::string sound{};
};
using Route = std::vector<Branch>;

// A placed object of the view shown or hidden while `when` holds (left as it is otherwise).
struct Vis {
  std::string object{};
  bool shown = false;
  Cond when{};
};
inline Vis showIf(std::string object, Cond when = {}) { return {std::move(object), true, std::move(when)}; }
inline Vis hideIf(std::string object, Cond when = {}) { return {std::move(object), false, std::move(when)}; }

// Give-back on entry: the item's icon shown again while `when` holds.
struct GiveBack {
  std::string item{};
  Cond when{};
};

// One frame of the room. `entry` runs after the lock working state and before the overlays.
struct View {
  int frame = 0;
  std::vector<std::string> hotspots{};
  std::vector<Vis> overlays{};
  std::vector<GiveBack> icons{};
  Hook entry{};
  // A frame that has its script but that no handler shows: the reach check leaves it out.
  bool neverShown = false;
};

// One close-up frame of the room: its in-view hotspots; `entry` runs after they are wired.
struct CloseupView {
  int frame = 0;
  std::vector<std::string> hotspots{};
  Hook entry{};
};

// One way into a view: the view it is taken from (0: the close-up view or a puzzle clip, -1:
// coming into the room), the handler, and the flags known to hold as it arrives (what held on
// the view it left, with what the handler tests and sets; selection flags left out).
struct WayIn {
  int from = 0;
  std::string handler{};
  Cond when{};
};

// Every way into one view, what holds on all of them, and the flags that differ between them
// and that none of the view's own overlays or give-backs draws: the view's picture must hold
// in each state of those.
struct WaysIn {
  std::vector<WayIn> ways{};
  Cond holds{};
  std::vector<std::string> differ{};
};

// ---- scene handlers

// Navigation: a sound or none, then the view of the first branch that holds.
struct Nav {
  std::string handler{};
  std::string sound{};
  Route to{};
};

// The open handler of a container with a code lock: while `state` is set, `sound` and the open
// view (`empty` once `content` was taken, else `full`); otherwise the lock view, silently.
struct Container {
  std::string handler{};
  std::string state{};
  std::string sound{};
  int full = 0;
  int empty = 0;
  std::string content{};  // item word; none: `full` always
  int lock = 0;
};

// A partial set of pieces and the icon that pictures it.
struct Partial {
  Cond held{};
  std::string item{};
};

// Pick-up: `sndGetitem`, the possession flag, the icon, the view without the item.
//  - frame 0: in place; acts only while the possession flag is unset, and `overlays` change;
//  - flag false: an item without a possession flag (a take-back);
//  - tool: acts only while the tool is selected, and uses it up (icon hidden, `focreset`);
//  - pieces: the item is one piece of `whole`; once every piece is held the pieces' icons (or
//    the partials' icons) go and `whole`'s shows; before that the first partial that holds,
//    or with no partials the piece's own icon, shows.
struct Pickup {
  std::string handler{};
  std::string item{};
  int frame = 0;
  bool flag = true;
  std::vector<Vis> overlays{};
  std::string tool{};
  std::string toolSound{};
  std::vector<std::string> pieces{};
  std::string whole{};
  std::vector<Partial> partials{};
};

// Use: only while the item is selected (and `also` holds): its sound, its used flag, the
// room's `focreset`, its icon hidden, `overlays`, the after-use view (0: stays, in place).
// An item that stays in hand after its use is one room's exception: a handler of its own.
// Rows with the same handler are tried in order (two items on one hotspot); when none acts,
// the first row with a fallback plays `elseSound` and shows `elseFrame`.
struct Use {
  std::string handler{};
  std::string item{};
  std::string sound{};
  int frame = 0;
  bool used = true;  // false: a tool that comes back (no used flag)
  std::vector<Vis> overlays{};
  Cond also{};
  std::string elseSound{};
  int elseFrame = 0;
};

// The three-step key lock: key used before -> `sound`, the open view; key selected ->
// `sound`, used flag, `focreset`, icon hidden, the open view; else `sndClosed`, stay.
// The first opening may differ: other sounds, overlays, or staying on the view.
struct KeyLock {
  std::string handler{};
  std::string key{};
  std::string sound{};
  Route open{};
  std::vector<std::string> firstSounds{};
  std::vector<Vis> firstOverlays{};
  bool firstStays = false;
  bool closedSound = true;  // false: without the key nothing happens at all
};

// Back: the close-up view closed, a give-back (`sound`, the possession flag where `flag`,
// the icon), then the parent view.
struct Back {
  std::string handler{};
  Route to{};
  std::string gives{};
  std::string sound{};
  bool flag = false;
};

// ---- in-view handlers of the close-up view; close-up frame 1 means closed

// Combining: only while `item` is selected: its sound, its selection cleared (no
// `focreset`), its used flag where `used`, the `hides` icons gone, `result`'s icon shown, its
// slot at alpha 1, close-up frame `frame`. Rows with the same handler are tried in order.
struct Apply {
  std::string handler{};
  std::string item{};
  std::string sound{};
  bool used = false;
  std::vector<std::string> hides{};
  std::string result{};
  int frame = 1;
};

// Taking out of a shown item: `sndGetitem`, `item`'s icon, `from`'s icon hidden, deselected
// and its slot at alpha 1, the view closed. No possession flag: a take that sets one is one
// room's exception, a handler of its own.
struct Take {
  std::string handler{};
  std::string item{};
  std::string from{};
};

// Moving among close-up frames (frame 1 closes the view).
struct Move {
  std::string handler{};
  std::string sound{};
  Route to{};
};

// ---- locks

// What a solved (or failed) lock does, in this order: the room state flag, the sounds,
// `focreset`, the clue icons hidden, `also`, the view.
struct Outcome {
  std::string flag{};
  std::vector<std::string> sounds{};
  bool focreset = false;
  std::vector<std::string> hides{};  // item words
  int frame = 0;
  Hook also{};
};
inline Outcome closedOutcome() { return {.sounds = {"sndClosed"}}; }

// Every lock: its parts stand on `view` (0: in a puzzle clip, whose own script wires them);
// the step handlers act on the parts of the frame or clip their hotspot stands on.

// Digit wheels: steps[i] steps fields[i] (text fields). Any of `codes` opens ("612": one
// digit per wheel).
struct DigitLock {
  int view = 0;
  std::vector<std::string> steps{};
  std::vector<std::string> fields{};
  std::string stepSound{};
  std::string enter{};
  std::vector<std::string> codes{};
  Outcome success{};
  Outcome failure = closedOutcome();
  Hook onStep{};
};

// Letter wheels over `cycle` (one letter per character); `start`, if any, is set into every
// field on entry.
struct LetterLock {
  int view = 0;
  std::vector<std::string> steps{};
  std::vector<std::string> fields{};
  std::string cycle{};
  std::string start{};
  std::string stepSound{};
  std::string enter{};
  std::string enterSound{};
  std::string code{};
  Outcome success{};
  Outcome failure = closedOutcome();
};

// Tint circles: one handler for every circle, on the tapped one.
struct TintLock {
  int view = 0;
  std::string step{};
  std::vector<std::string> circles{};
  std::vector<std::uint32_t> cycle{};
  std::string stepSound = "sndLock";
  std::string enter{};
  std::vector<std::uint32_t> code{};
  Outcome success{};
  Outcome failure = closedOutcome();
};

// Keypad: keys `<keys>0` .. `<keys>9`, `reset` and `enter`; a wrong entry shows "Wrong!".
// Every digit key plays `stepSound` first; `onKey` then runs with what the press did (a room
// whose keys sound only when a digit goes in leaves `stepSound` empty and plays it there).
struct KeypadLock {
  int view = 0;
  std::string display{};
  std::string keys{};
  std::string reset{};
  std::string enter{};
  std::string code{};
  std::string stepSound = "sndBeep";
  std::size_t length = 3;
  Outcome success{};
  Outcome failure{};
  std::function<void(const KeypadPress&)> onKey{};
};

// Switch clips: steps[i] steps counters[i] and clips[i] (k positions). The view sets every
// counter to 0 on entry. No `enter`: a switch element without a test.
struct SwitchLock {
  int view = 0;
  std::vector<std::string> steps{};
  std::vector<std::string> counters{};
  std::vector<std::string> clips{};
  int k = 6;
  std::string stepSound{};
  std::string enter{};
  std::vector<int> code{};
  Outcome success{};
  Outcome failure = closedOutcome();
};

// Rotation: one step handler per pointer, or one for all (on the tapped pointer). code[i]
// lists the angles pointer i may stand at (a pair 180 apart where either counts). No `enter`:
// tested on every turn, `failure` being the answer to a miss. `start`: the angles set on entry.
struct RotationLock {
  int view = 0;
  std::vector<std::string> steps{};
  std::vector<std::string> pointers{};
  int step = 90;
  std::string stepSound{};
  std::string enter{};
  std::vector<std::vector<int>> code{};
  std::vector<int> start{};
  Outcome success{};
  Outcome failure = closedOutcome();
  Hook onStep{};
};

// Bars: one step handler per bar or one for all. Sizes are in units of `base` / `per` (a
// number field, e.g. w_07 in fifths) or plain with no base. At `limit` or more a bar goes
// back to `reset`, below it grows by `add`. On entry: `measure` sets `base` to bar 1's size
// as placed, cut to a whole number; then every bar is set to `start`, if given.
struct BarTest {
  enum Op { AtMost, AtLeast, Exactly } op = Exactly;
  double value = 0;
};
struct BarLock {
  int view = 0;
  std::vector<std::string> steps{};
  std::vector<std::string> bars{};
  bool width = false;  // the size stepped: width, else height
  std::string stepSound{};
  std::string base{};
  double per = 1;
  double limit = 0, add = 0, reset = 0;
  bool measure = false;
  double start = std::numeric_limits<double>::quiet_NaN();
  std::string enter{};
  std::vector<BarTest> code{};
  Outcome success{};
  Outcome failure = closedOutcome();
};

// ---- the room

// Made with std::make_shared: the frame scripts and listeners that `install` sets keep the
// room alive for as long as the timeline that holds them.
class Room : public std::enable_shared_from_this<Room> {
public:
  // `number` is the NN of the names (1..20; the tests use 99).
  Room(RoomHost& host, int number);
  // A room that owns its host (the game's adapter).
  Room(std::unique_ptr<RoomHost> host, int number);
  Room(const Room&) = delete;
  Room& operator=(const Room&) = delete;

  int number() const { return number_; }
  const std::string& prefix() const { return prefix_; }  // "s05"
  const std::string& suffix() const { return suffix_; }  // "_05"
  std::string icon(const std::string& item) const { return prefix_ + "_" + item; }
  std::string posFlag(const std::string& item) const { return item + "_pos" + suffix_; }
  std::string focFlag(const std::string& item) const { return item + "_foc" + suffix_; }
  std::string testFlag(const std::string& item) const { return item + "_test" + suffix_; }
  RoomHost& host() { return host_; }

  // The tables. A handler may be made once; `install` checks and sets the scripts.
  void views(std::vector<View> rows);
  void closeups(std::vector<CloseupView> rows);
  void share(const std::vector<std::pair<std::string, std::string>>& hotspotToHandler);
  void navs(const std::vector<Nav>& rows);
  void containers(const std::vector<Container>& rows);
  void pickups(const std::vector<Pickup>& rows);
  void uses(const std::vector<Use>& rows);
  void keys(const std::vector<KeyLock>& rows);
  void backs(const std::vector<Back>& rows);
  void applies(const std::vector<Apply>& rows);
  void takes(const std::vector<Take>& rows);
  void moves(const std::vector<Move>& rows);
  void lock(const DigitLock& l);
  void lock(const LetterLock& l);
  void lock(const TintLock& l);
  void lock(const KeypadLock& l);
  void lock(const SwitchLock& l);
  void lock(const RotationLock& l);
  void lock(const BarLock& l);
  // A handler written by hand; an empty function does nothing. `shows` names the views it
  // may go to and `closeupShows` the close-up frames it may show, so that check() can follow
  // the room's paths through it.
  void handler(const std::string& name, Handler fn, std::vector<int> shows = {}, std::vector<int> closeupShows = {});
  // The frames of a puzzle clip (a symbol of the room's data): each stops, runs `entry`, then
  // wires its hotspots, on every showing, so a hotspot that dropped its listener has it back.
  void clipFrames(const std::string& symbol, std::vector<ClipFrame> frames);

  // Checks the tables against each other (every hotspot has its handler, every frame lies in
  // the room) and sets the frame scripts. A fault is a programming error: std::logic_error.
  // The level end `fNN_endlevel` is made here unless the room made its own.
  void install();
  // Checks the tables against the timeline data and the game's fields: every hotspot,
  // overlay and lock part on the frames that use it, every flag, counter and icon named,
  // every frame in the room, every hotspot's handler made, and every view reached from the
  // entry frame by the handlers' routes (close-up frames from those the items open).
  std::vector<std::string> check();
  // Per view, the ways into it, from the tables alone (a handler written by hand, or a lock's
  // own hook, may change flags it does not name), and one line a view for whoever draws the
  // room's pictures.
  std::map<int, WaysIn> waysIn() const;
  std::vector<std::string> describeWaysIn() const;
  // The view rows as the room wrote them.
  const std::vector<View>& viewRows() const { return views_; }

  // Runs a handler by name.
  void run(const std::string& name, rt::DisplayObject* tapped = nullptr);
  bool hasHandler(const std::string& name) const { return handlers_.count(name) != 0; }
  // The handler a hotspot runs.
  std::string handlerOf(const std::string& hotspot) const;

  // For handlers written by hand.
  bool holds(const Cond& c) const;
  void go(int frame);
  // Plays the route's sound (or the branch's) and shows the first branch that holds.
  void follow(const Route& route, const std::string& sound = "");
  void apply(const Outcome& o, rt::Container& scope);
  void setOverlays(const std::vector<Vis>& rows, rt::Container& scope);
  // Hides a piece's icon as its set grows, deselecting the piece if it was selected.
  void hidePiece(const std::string& item);
  // Where a tapped hotspot's parts stand: its parent, or the document when run by name.
  rt::Container& scopeOf(rt::DisplayObject* tapped);
  // A placed object of the scope; logged when missing.
  rt::DisplayObject* object(rt::Container& scope, const std::string& name);
  // Wires hotspots of a frame or a puzzle clip to their handlers (one listener each).
  void wire(rt::Container& scope, const std::vector<std::string>& hotspots);

private:
  void add(const std::string& name, Handler fn);
  void play(const std::string& sound);
  void closeupGo(int frame);
  // What check() looks at: flags, icons, and objects a handler finds on its frame.
  void note(const Cond& c);
  void noteFlag(const std::string& flag) { flags_.insert(flag); }
  void noteIcon(const std::string& item) { icons_.insert(icon(item)); }
  void noteObjects(const std::string& handler, const std::vector<Vis>& rows);
  void noteRoute(const std::string& handler, const Route& r, bool closeup, const Cond& also = {});
  // `when`: what holds as the handler arrives there; `keeps`: whether what held before still does.
  void lead(const std::string& handler, int frame, bool closeup = false, const Cond& when = {}, bool keeps = true);
  // A lock's outcomes are shown by the handlers that test it.
  void leadOutcomes(const std::vector<std::string>& testers, const Outcome& success, const Outcome& failure);
  void checkReach(std::vector<std::string>& out) const;
  void noteParts(int view, const std::vector<std::string>& parts);
  void alias(const std::string& hotspot, const std::string& handler);
  void shareAmong(const std::vector<std::string>& steps, const std::vector<std::string>& parts);
  void onEntry(int view, Hook hook);
  void enterView(const View& v, rt::Clip& doc);
  void testRotation(const RotationLock& l, rt::Container& scope);

  std::unique_ptr<RoomHost> owned_{};
  RoomHost& host_;
  int number_;
  std::string prefix_, suffix_{};
  std::map<std::string, Handler> handlers_{};
  std::map<std::string, std::string> aliases_{};
  std::vector<View> views_{};
  std::vector<CloseupView> closeups_{};
  std::vector<std::pair<std::string, std::vector<ClipFrame>>> clips_{};
  std::map<int, std::vector<Hook>> entries_{};  // lock working state, by view
  // For the checks.
  std::set<std::string> flags_, icons_{};
  std::map<std::string, std::set<std::string>> objects_{};  // handler -> objects it finds
  std::map<int, std::vector<std::string>> parts_;         // view -> lock parts
  std::map<std::string, std::set<int>> leads_, closeupLeads_{};  // handler -> frames it shows
  struct Lead {
    int frame;
    Cond when;
    bool keeps;
  };
  std::map<std::string, std::vector<Lead>> whens_{};  // handler -> the views it shows, and how
  bool installed_ = false;
};

}  // namespace game::rooms
