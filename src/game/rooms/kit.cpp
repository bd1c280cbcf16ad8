/*
 * Turns a room's tables into running scripts. Each table method registers handlers by name and
 * also records which flags, icons, objects and frames they touch. install() refuses inconsistent
 * tables, then sets the scripts of the room's frames; these wire hotspots to handlers, and the
 * handlers change state through the host and move the timeline or the close-up view. check() and
 * waysIn() work from the recorded notes without running a handler. Tables must be complete before
 * install(), and the room must be held by a shared_ptr, since the scripts and listeners keep it
 * alive.
 */
#include "game/rooms/kit.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

#include "lib/Log.h"

namespace game::rooms {

namespace {

std::string twoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

[[noreturn]] void fault(const std::string& what) { throw std::logic_error("room kit: " + what); }

// Rows that share a handler, together and in table order: tried one after the other.
template <class Row>
std::vector<std::pair<std::string, std::vector<Row>>> byHandler(const std::vector<Row>& rows) {
  // A vector and not a map, so groups keep the order in which their handlers first appear.
  // Grouping is needed because add() refuses a second handler of the same name.
  std::vector<std::pair<std::string, std::vector<Row>>> groups;
  for (const Row& r : rows) {
    auto g = std::find_if(groups.begin(), groups.end(), [&](const auto& x) { return x.first == r.handler; });
    if (g == groups.end()) groups.push_back({r.handler, {r}});
    else g->second.push_back(r);
  }
  return groups;
}

}  // namespace

Room::Room(RoomHost& host, int number)
    : host_(host), number_(number), prefix_("s" + twoDigits(number)), suffix_("_" + twoDigits(number)) {
  // Two digits is the limit because the names are cut at fixed places: room 5 has the prefix "s05"
  // and the suffix "_05".
  if (number < 1 || number > 99) fault("no room " + std::to_string(number));
}

// The reference is taken before the pointer is moved. Moving a unique_ptr leaves the object where
// it is, so host_ stays valid while owned_ keeps it alive.
Room::Room(std::unique_ptr<RoomHost> host, int number) : Room(*host, number) { owned_ = std::move(host); }

// ---------------------------------------------------------------------------
// Small steps

bool Room::holds(const Cond& c) const {
  // All terms must hold, and an empty condition is true. A leading "!" asks for a clear flag: with
  // "!a", a set flag gives true == true and the condition fails.
  for (const auto& term : c) {
    const bool negated = !term.empty() && term[0] == '!';
    if (host_.flag(negated ? term.substr(1) : term) == negated) return false;
  }
  return true;
}

void Room::play(const std::string& sound) {
  if (!sound.empty()) host_.play(sound);
}

void Room::go(int frame) {
  // Frame 0 means staying on the view, so rows without a target need no special case.
  if (frame > 0) host_.timeline().gotoAndStop(frame);
}

void Room::follow(const Route& route, const std::string& sound) {
  // The first branch that holds wins, so narrower conditions must come before wider ones. A
  // branch's own sound replaces the common one. When no branch holds, there is neither a sound nor
  // a move.
  for (const Branch& b : route) {
    if (!holds(b.when)) continue;
    play(b.sound.empty() ? sound : b.sound);
    go(b.frame);
    return;
  }
}

void Room::closeupGo(int frame) {
  // Unlike go(), a frame of 0 does not stay here: both 0 and 1 close the view.
  if (frame <= 1) host_.closeCloseup();
  else host_.showCloseup(frame);
}

rt::Container& Room::scopeOf(rt::DisplayObject* tapped) {
  // Overlays are looked up beside the tapped object, which may lie inside a puzzle clip. A handler
  // run without a tapped object falls back to the document timeline.
  if (tapped && tapped->parent()) return *tapped->parent();
  return host_.timeline();
}

rt::DisplayObject* Room::object(rt::Container& scope, const std::string& name) {
  rt::DisplayObject* o = scope.getChildByName(name);
  // A missing object is logged and returned as null, and the callers here skip it, so one bad name
  // does not stop the rest of a view. The frame is known for clips only; other containers log 0.
  if (!o) {
    auto* clip = dynamic_cast<rt::Clip*>(&scope);
    lib::Log::error(prefix_ + ": no object", name, "on frame", clip ? clip->currentFrame() : 0, "of", scope.name());
  }
  return o;
}

// A selected piece that leaves the inventory would keep its slot dimmed for an item that is
// gone: it is deselected with its icon.
void Room::hidePiece(const std::string& item) {
  host_.showIcon(icon(item), false);
  const std::string foc = focFlag(item);
  // The field is tested first because a piece need not have a selection flag, and reading an
  // unknown flag throws.
  if (host_.hasField(foc) && host_.flag(foc)) {
    host_.setFlag(foc, false);
    host_.releaseSlot(icon(item));
  }
}

void Room::setOverlays(const std::vector<Vis>& rows, rt::Container& scope) {
  // A row whose condition fails leaves its object as it was; it does not set the opposite. Showing
  // and hiding by one flag therefore takes two rows.
  for (const Vis& v : rows)
    if (holds(v.when))
      if (rt::DisplayObject* o = object(scope, v.object)) o->setVisible(v.shown);
}

void Room::apply(const Outcome& o, rt::Container& scope) {
  // The flag is set first and the move comes last, so the next view's overlays read the new state.
  // The extra step runs before the move because its scope belongs to the view still on screen.
  if (!o.flag.empty()) host_.setFlag(o.flag, true);
  for (const auto& s : o.sounds) play(s);
  if (o.focreset) host_.focreset(number_);
  for (const auto& item : o.hides) host_.showIcon(icon(item), false);
  if (o.also) o.also(scope);
  go(o.frame);
}

// ---------------------------------------------------------------------------
// Handlers by name

void Room::add(const std::string& name, Handler fn) {
  // Three rules keep the names dependable: nothing is added after the tables were checked, a name
  // starts with the room's own prefix such as "f05_", and no name is made twice.
  if (installed_) fault(name + " made after install");
  if (!name.starts_with("f" + prefix_.substr(1) + "_")) fault("handler " + name + " is not one of room " + prefix_);
  if (!handlers_.emplace(name, std::move(fn)).second) fault("handler " + name + " made twice");
}

void Room::handler(const std::string& name, Handler fn, std::vector<int> shows, std::vector<int> closeupShows) {
  // Free code can change flags that the tables do not know of, so its leads are recorded as not
  // keeping what held on the view before. The frames must be listed by the caller; without them
  // the reach check sees no way there.
  for (int f : shows) lead(name, f, false, {}, false);
  for (int f : closeupShows) lead(name, f, true);
  add(name, std::move(fn));
}

void Room::clipFrames(const std::string& symbol, std::vector<ClipFrame> frames) {
  clips_.emplace_back(symbol, std::move(frames));
}

void Room::run(const std::string& name, rt::DisplayObject* tapped) {
  auto it = handlers_.find(name);
  // A wrong name is logged and does not throw, because this runs on a click in the middle of play.
  // install() has already refused table hotspots without a handler.
  if (it == handlers_.end()) {
    lib::Log::error(prefix_ + ": no handler", name);
    return;
  }
  if (it->second) it->second(tapped);
}

void Room::alias(const std::string& hotspot, const std::string& handler) {
  // emplace leaves an existing entry alone, so repeating the same pair is harmless and a second,
  // different handler is a fault.
  auto [it, fresh] = aliases_.emplace(hotspot, handler);
  if (!fresh && it->second != handler) fault(hotspot + " runs both " + it->second + " and " + handler);
}

void Room::share(const std::vector<std::pair<std::string, std::string>>& hotspotToHandler) {
  for (const auto& [hotspot, handler] : hotspotToHandler) alias(hotspot, handler);
}

std::string Room::handlerOf(const std::string& hotspot) const {
  // An alias wins. Otherwise the first letter is swapped for "f": "s05_door" gives "f05_door".
  if (auto it = aliases_.find(hotspot); it != aliases_.end()) return it->second;
  return hotspot.empty() ? hotspot : "f" + hotspot.substr(1);
}

void Room::wire(rt::Container& scope, const std::vector<std::string>& hotspots) {
  // The listeners hold a shared pointer, so the room lives as long as an object that can still be
  // clicked.
  auto self = shared_from_this();
  for (const auto& name : hotspots) {
    rt::DisplayObject* o = object(scope, name);
    if (!o) continue;
    const std::string h = handlerOf(name);
    // Keyed by the handler: wiring the same object again on a later visit leaves one listener.
    o->addEventListener(rt::EventType::CLICK, h, [self, h](rt::Event& e) { self->run(h, e.currentTarget); });
  }
}

// ---------------------------------------------------------------------------
// What check() looks at

void Room::note(const Cond& c) {
  for (const auto& term : c) noteFlag(!term.empty() && term[0] == '!' ? term.substr(1) : term);
}

void Room::noteObjects(const std::string& handler, const std::vector<Vis>& rows) {
  for (const Vis& v : rows) {
    // The objects are kept by handler, not by view, because a handler may be wired on several
    // views; check() then asks for them on each view that carries its hotspot.
    objects_[handler].insert(v.object);
    note(v.when);
  }
}

void Room::lead(const std::string& handler, int frame, bool closeup, const Cond& when, bool keeps) {
  // Frame 0 stays; close-up frame 1 closes the view.
  if (frame <= (closeup ? 1 : 0)) return;
  (closeup ? closeupLeads_ : leads_)[handler].insert(frame);
  // Only moves of the document timeline are kept with their conditions, for waysIn(). The plain
  // frame sets above serve the reach checks.
  if (!closeup) whens_[handler].push_back({frame, when, keeps});
}

void Room::leadOutcomes(const std::vector<std::string>& testers, const Outcome& success, const Outcome& failure) {
  for (const auto& t : testers) {
    // A success arrives with its flag set, so that flag is recorded as holding on the target view.
    // A failure brings nothing certain.
    lead(t, success.frame, false, success.flag.empty() ? Cond{} : Cond{success.flag});
    lead(t, failure.frame);
  }
}

namespace {

// The term must not be empty, as its first character is read.
std::string negated(const std::string& term) { return term[0] == '!' ? term.substr(1) : "!" + term; }

}  // namespace

void Room::noteRoute(const std::string& handler, const Route& r, bool closeup, const Cond& also) {
  // A branch is taken when its condition holds and no earlier one did: an earlier branch whose
  // terms all hold here but one says that one is the other way round.
  for (auto b = r.begin(); b != r.end(); ++b) {
    note(b->when);
    Cond when = b->when;
    when.insert(when.end(), also.begin(), also.end());
    // Take the branches {open, got}, {open} and {}. For the second, the first lacks only got, so
    // "!got" is added. For the third, the first lacks two terms and proves nothing, while the
    // second adds "!open". With two or more terms missing, it is not known which one failed.
    for (auto e = r.begin(); e != b; ++e) {
      Cond open;
      for (const auto& t : e->when)
        if (std::find(when.begin(), when.end(), t) == when.end()) open.push_back(t);
      if (open.size() == 1) when.push_back(negated(open[0]));
    }
    lead(handler, b->frame, closeup, when);
  }
}

void Room::noteParts(int view, const std::vector<std::string>& parts) {
  if (view > 0) parts_[view].insert(parts_[view].end(), parts.begin(), parts.end());
}

// ---------------------------------------------------------------------------
// Views

void Room::views(std::vector<View> rows) {
  for (auto& v : rows) {
    for (const Vis& o : v.overlays) note(o.when);
    for (const GiveBack& g : v.icons) {
      note(g.when);
      noteIcon(g.item);
    }
    // The row is moved away only after its conditions and icons were noted, as it is empty of them
    // afterwards.
    views_.push_back(std::move(v));
  }
}

void Room::closeups(std::vector<CloseupView> rows) {
  for (auto& v : rows) closeups_.push_back(std::move(v));
}

void Room::onEntry(int view, Hook hook) {
  // Several hooks may share a view and run in the order they were added, before the view's own
  // entry code. A view of 0 is ignored.
  if (view > 0) entries_[view].push_back(std::move(hook));
}

void Room::enterView(const View& v, rt::Clip& doc) {
  // The order matters. The common entry script and the hooks come first, so overlays and icons are
  // set from the state they leave behind, and the hotspots are wired last. Icons are only shown
  // here, never hidden.
  doc.stop();
  if (v.frame == host_.frames(number_).entry) host_.enterRoom(number_);
  if (auto it = entries_.find(v.frame); it != entries_.end())
    for (const Hook& h : it->second) h(doc);
  if (v.entry) v.entry(doc);
  setOverlays(v.overlays, doc);
  for (const GiveBack& g : v.icons)
    if (holds(g.when)) host_.showIcon(icon(g.item), true);
  wire(doc, v.hotspots);
}

void Room::install() {
  if (installed_) fault(prefix_ + " installed twice");
  const RoomFrames frames = host_.frames(number_);
  auto inRoom = [&](int f) { return f >= frames.first && f <= frames.last; };
  // A room may define its own level end; this one is made just when it did not. The handler
  // captures a plain this because the room itself stores it, and a shared pointer would keep the
  // room alive for good.
  if (!hasHandler("f" + prefix_.substr(1) + "_endlevel")) {
    const int n = number_;
    add("f" + prefix_.substr(1) + "_endlevel", [this, n](rt::DisplayObject*) { host_.levelEnd(n); });
  }

  std::set<int> shown;
  // Collects all hotspots without a handler, so one fault names them together instead of one per
  // run.
  std::string missing;
  for (const View& v : views_) {
    if (!inRoom(v.frame)) fault("view " + std::to_string(v.frame) + " lies outside " + prefix_);
    if (!shown.insert(v.frame).second) fault("view " + std::to_string(v.frame) + " given twice");
    for (const auto& h : v.hotspots)
      if (!hasHandler(handlerOf(h))) missing += " " + h + " (" + handlerOf(h) + ")";
  }
  for (const CloseupView& v : closeups_)
    for (const auto& h : v.hotspots)
      if (!hasHandler(handlerOf(h))) missing += " " + h + " (" + handlerOf(h) + ")";
  for (const auto& [symbol, clipFrames] : clips_) {
    if (!host_.symbol(symbol)) fault("puzzle clip " + symbol + " is not in the data");
    for (const ClipFrame& f : clipFrames)
      for (const auto& h : f.hotspots)
        if (!hasHandler(handlerOf(h))) missing += " " + h + " (" + handlerOf(h) + ")";
  }
  if (!missing.empty()) fault("hotspots without a handler:" + missing);
  // Targets are checked against the room's frame range only; a target inside the range without a
  // view row is reported by check().
  for (const auto& [h, shows] : leads_)
    for (int f : shows)
      if (!inRoom(f)) fault(h + " shows frame " + std::to_string(f) + ", outside " + prefix_);
  auto ownCloseup = [&](int f) { return std::find(frames.closeups.begin(), frames.closeups.end(), f) != frames.closeups.end(); };
  for (const CloseupView& v : closeups_)
    if (!ownCloseup(v.frame)) fault("close-up frame " + std::to_string(v.frame) + " is not one of " + prefix_);
  for (const auto& [h, shows] : closeupLeads_)
    for (int f : shows)
      if (!ownCloseup(f)) fault(h + " shows close-up frame " + std::to_string(f) + " of another room");
  // A hook on a frame without a view row would never run, since enterView() is what calls it.
  for (const auto& [f, hooks] : entries_)
    if (!shown.count(f)) fault("lock view " + std::to_string(f) + " has no view row");
  // Set after the last check and before the first script, so a refused room has touched no
  // timeline, and from here on add() refuses new handlers.
  installed_ = true;

  auto self = shared_from_this();
  rt::TimelineDef& def = host_.timeline().timeline();
  // Each script holds its own copy of the row as well as the room, so it does not depend on views_
  // staying unchanged.
  for (const View& v : views_) def.setScript(v.frame, [self, v](rt::Clip& c) { self->enterView(v, c); });
  for (const CloseupView& v : closeups_) {
    std::vector<Wiring> buttons;
    for (const auto& h : v.hotspots) {
      const std::string name = handlerOf(h);
      // Close-up buttons run their handler without a tapped object, so scopeOf() would give the
      // document timeline, not the close-up view.
      buttons.push_back({h, name, [self, name] { self->run(name); }});
    }
    // Without entry code an empty function is passed on, so the host can tell that there is
    // nothing extra to run.
    host_.setCloseupFrame(v.frame, std::move(buttons), v.entry ? [entry = v.entry](rt::Clip& c) { entry(c); }
                                                                 : std::function<void(rt::Clip&)>());
  }
  for (const auto& [symbol, clipFrames] : clips_) {
    rt::TimelineDef& def = *host_.symbol(symbol);
    for (const ClipFrame& f : clipFrames)
      def.setScript(f.frame, [self, f](rt::Clip& c) {
        c.stop();
        if (f.entry) f.entry(c);
        self->wire(c, f.hotspots);
      });
  }
}

// ---------------------------------------------------------------------------
// Scene handlers

void Room::navs(const std::vector<Nav>& rows) {
  for (const Nav& n : rows) {
    // The same route serves twice: here for the checks, and in the handler for the move, so the
    // two cannot drift apart.
    noteRoute(n.handler, n.to, false);
    add(n.handler, [this, n](rt::DisplayObject*) { follow(n.to, n.sound); });
  }
}

void Room::containers(const std::vector<Container>& rows) {
  for (const Container& c : rows) {
    Route to;
    if (!c.content.empty()) {
      // The two-term branch must come first, since {state} alone would also match once the content
      // is taken. With the container closed, neither holds and the last branch leads to the lock,
      // without a sound.
      to.push_back({{c.state, posFlag(c.content)}, c.empty, c.sound});
      noteFlag(posFlag(c.content));
    }
    to.push_back({{c.state}, c.full, c.sound});
    to.push_back({{}, c.lock, ""});
    navs({{c.handler, "", to}});
  }
}

void Room::pickups(const std::vector<Pickup>& rows) {
  for (const Pickup& p : rows) {
    if (p.flag) noteFlag(posFlag(p.item));
    if (!p.tool.empty()) {
      noteFlag(focFlag(p.tool));
      noteIcon(p.tool);
    }
    for (const auto& piece : p.pieces) noteFlag(posFlag(piece));
    for (const Partial& part : p.partials) {
      note(part.held);
      noteIcon(part.item);
    }
    if (!p.whole.empty()) noteIcon(p.whole);
    // The item's own icon is shown in two cases: when there are no pieces, or when pieces have no
    // partial pictures. With both lists given it never appears, so it is not required.
    if (p.pieces.empty() || p.partials.empty()) noteIcon(p.item);
    lead(p.handler, p.frame, false, p.flag ? Cond{posFlag(p.item)} : Cond{});
    noteObjects(p.handler, p.overlays);
    add(p.handler, [this, p](rt::DisplayObject* tapped) {
      // Without the needed tool selected, the tap does nothing at all, not even a sound.
      if (!p.tool.empty() && !host_.flag(focFlag(p.tool))) return;
      if (p.frame == 0 && p.flag && host_.flag(posFlag(p.item))) return;  // in place: taken once
      rt::Container& scope = scopeOf(tapped);
      if (!p.tool.empty()) {
        play(p.toolSound);
        host_.showIcon(icon(p.tool), false);
        // Clears the selection once the tool is spent, so that its flag does not stay set for a
        // hidden icon.
        host_.focreset(number_);
      }
      play("sndGetitem");
      if (p.flag) host_.setFlag(posFlag(p.item), true);
      if (p.pieces.empty()) {
        host_.showIcon(icon(p.item), true);
      } else {
        bool all = true;
        // This pickup's flag was set above, so the last piece taken counts here and completes the
        // set.
        for (const auto& piece : p.pieces) all = all && host_.flag(posFlag(piece));
        // The icons that pictured the set held so far go.
        if (!p.partials.empty()) {
          // All partial pictures go, whichever was showing, and at most one comes back below.
          // Without partials the single pieces stay visible until the set is complete.
          for (const Partial& part : p.partials) hidePiece(part.item);
        } else if (all) {
          for (const auto& piece : p.pieces) hidePiece(piece);
        }
        if (all) {
          host_.showIcon(icon(p.whole), true);
        } else if (p.partials.empty()) {
          host_.showIcon(icon(p.item), true);
        } else {
          // Picks the first partial that matches the pieces held, so a row that asks for more
          // pieces must stand before one that asks for fewer.
          auto part = std::find_if(p.partials.begin(), p.partials.end(), [&](const Partial& x) { return holds(x.held); });
          if (part != p.partials.end()) host_.showIcon(icon(part->item), true);
        }
      }
      setOverlays(p.overlays, scope);
      go(p.frame);
    });
  }
}

void Room::uses(const std::vector<Use>& rows) {
  for (const Use& u : rows) {
    noteFlag(focFlag(u.item));
    if (u.used) noteFlag(testFlag(u.item));
    noteIcon(u.item);
    note(u.also);
    lead(u.handler, u.frame, false, u.used ? Cond{testFlag(u.item)} : Cond{});
    lead(u.handler, u.elseFrame);
    noteObjects(u.handler, u.overlays);
  }
  for (auto& [name, group] : byHandler(rows)) {
    add(name, [this, group](rt::DisplayObject* tapped) {
      for (const Use& u : group) {
        // The item must be selected and its extra condition must hold; the first such row acts and
        // ends the search, so one tap uses one item.
        if (!host_.flag(focFlag(u.item)) || !holds(u.also)) continue;
        play(u.sound);
        // Set before the move, so the view that follows already sees the item as used.
        if (u.used) host_.setFlag(testFlag(u.item), true);
        host_.focreset(number_);
        host_.showIcon(icon(u.item), false);
        setOverlays(u.overlays, scopeOf(tapped));
        go(u.frame);
        return;
      }
      // No row applied. The first row that names a fallback sound or frame speaks for the whole
      // group, so giving one in a single row is enough.
      for (const Use& u : group)
        if (!u.elseSound.empty() || u.elseFrame > 0) {
          play(u.elseSound);
          go(u.elseFrame);
          return;
        }
    });
  }
}

void Room::keys(const std::vector<KeyLock>& rows) {
  for (const KeyLock& k : rows) {
    noteFlag(focFlag(k.key));
    noteFlag(testFlag(k.key));
    noteIcon(k.key);
    // Each way through the lock happens with the key's used flag set, so that flag is recorded as
    // holding on the target.
    noteRoute(k.handler, k.open, false, {testFlag(k.key)});
    noteObjects(k.handler, k.firstOverlays);
    add(k.handler, [this, k](rt::DisplayObject* tapped) {
      // Three states: already unlocked, unlocked by this tap, or still closed. The used flag is
      // asked first, because the key's icon is gone and its selection cleared after the first
      // time.
      if (host_.flag(testFlag(k.key))) {
        play(k.sound);
        follow(k.open);
      } else if (host_.flag(focFlag(k.key))) {
        // The first opening has sounds of its own when given; otherwise it sounds like later ones.
        if (k.firstSounds.empty()) play(k.sound);
        for (const auto& s : k.firstSounds) play(s);
        host_.setFlag(testFlag(k.key), true);
        host_.focreset(number_);
        host_.showIcon(icon(k.key), false);
        setOverlays(k.firstOverlays, scopeOf(tapped));
        // With firstStays the tap only unlocks, and the next tap takes the first branch above and
        // moves.
        if (!k.firstStays) follow(k.open);
      } else if (k.closedSound) {
        play("sndClosed");
      }
    });
  }
}

void Room::backs(const std::vector<Back>& rows) {
  for (const Back& b : rows) {
    noteRoute(b.handler, b.to, false, b.flag ? Cond{posFlag(b.gives)} : Cond{});
    if (!b.gives.empty()) noteIcon(b.gives);
    if (b.flag) noteFlag(posFlag(b.gives));
    add(b.handler, [this, b](rt::DisplayObject*) {
      // Closed before the move, so that a close-up does not stay over the next view.
      host_.closeCloseup();
      if (!b.gives.empty()) {
        play(b.sound);
        // Set before the route is followed, so its branches can depend on the item just given.
        if (b.flag) host_.setFlag(posFlag(b.gives), true);
        host_.showIcon(icon(b.gives), true);
      }
      follow(b.to);
    });
  }
}

// ---------------------------------------------------------------------------
// In-view handlers

void Room::applies(const std::vector<Apply>& rows) {
  for (const Apply& a : rows) {
    noteFlag(focFlag(a.item));
    if (a.used) noteFlag(testFlag(a.item));
    noteIcon(a.item);
    for (const auto& h : a.hides) noteIcon(h);
    if (!a.result.empty()) noteIcon(a.result);
    lead(a.handler, a.frame, true);
  }
  for (auto& [name, group] : byHandler(rows)) {
    add(name, [this, group](rt::DisplayObject*) {
      for (const Apply& a : group) {
        // Rows are tried in table order, and the first selected item acts. With none selected the
        // tap has no effect.
        if (!host_.flag(focFlag(a.item))) continue;
        play(a.sound);
        host_.setFlag(focFlag(a.item), false);
        if (a.used) host_.setFlag(testFlag(a.item), true);
        // The applied item keeps its icon unless it is listed in hides itself. Only its selection
        // is cleared and its slot released.
        for (const auto& h : a.hides) host_.showIcon(icon(h), false);
        if (!a.result.empty()) host_.showIcon(icon(a.result), true);
        host_.releaseSlot(icon(a.item));
        // A frame of 0 or 1 closes the view; a higher one replaces what is shown.
        closeupGo(a.frame);
        return;
      }
    });
  }
}

void Room::takes(const std::vector<Take>& rows) {
  for (const Take& t : rows) {
    noteIcon(t.item);
    noteIcon(t.from);
    noteFlag(focFlag(t.from));
    add(t.handler, [this, t](rt::DisplayObject*) {
      // One item is exchanged for another: the new icon appears before the old one goes, and no
      // possession or used flag is set here.
      play("sndGetitem");
      host_.showIcon(icon(t.item), true);
      host_.showIcon(icon(t.from), false);
      // Its slot shows it deselected; so does its flag, or a hidden item would still act.
      host_.setFlag(focFlag(t.from), false);
      host_.releaseSlot(icon(t.from));
      host_.closeCloseup();
    });
  }
}

void Room::moves(const std::vector<Move>& rows) {
  for (const Move& m : rows) {
    noteRoute(m.handler, m.to, true);
    add(m.handler, [this, m](rt::DisplayObject*) {
      // The same first-match rule as follow(), but the frame belongs to the close-up view, where 0
      // or 1 closes it.
      for (const Branch& b : m.to) {
        if (!holds(b.when)) continue;
        play(b.sound.empty() ? m.sound : b.sound);
        closeupGo(b.frame);
        return;
      }
    });
  }
}

// ---------------------------------------------------------------------------
// The checks against the data

namespace {

bool placedOn(const rt::TimelineDef& def, const std::string& name, int frame) {
  for (const auto& p : def.placements)
    if (p.design.name == name && p.from <= frame && frame <= p.to) return true;
  return false;
}

}  // namespace

std::vector<std::string> Room::check() {
  // Problems are gathered as text and not thrown, so a single run shows them all; an empty result
  // means none were found.
  std::vector<std::string> out;
  const rt::TimelineDef& doc = host_.timeline().timeline();
  const rt::TimelineDef& view = host_.closeup().timeline();
  auto need = [&](const rt::TimelineDef& def, const std::string& what, const std::string& name, int frame) {
    if (!placedOn(def, name, frame))
      out.push_back(prefix_ + ": " + what + " " + name + " is not placed on " + (&def == &view ? "close-up " : "") +
                    "frame " + std::to_string(frame));
  };
  for (const View& v : views_) {
    for (const auto& h : v.hotspots) {
      need(doc, "hotspot", h, v.frame);
      // What a handler shows or hides must be placed on the views where it can be tapped, or the
      // change would be lost with a log line.
      if (auto it = objects_.find(handlerOf(h)); it != objects_.end())
        for (const auto& o : it->second) need(doc, "object", o, v.frame);
    }
    for (const Vis& o : v.overlays) need(doc, "overlay", o.object, v.frame);
    if (auto it = parts_.find(v.frame); it != parts_.end())
      for (const auto& p : it->second) need(doc, "lock part", p, v.frame);
  }
  for (const CloseupView& v : closeups_)
    for (const auto& h : v.hotspots) need(view, "hotspot", h, v.frame);
  for (const auto& f : flags_)
    if (!host_.hasField(f)) out.push_back(prefix_ + ": no field " + f);
  for (const auto& i : icons_)
    if (!host_.isIcon(i)) out.push_back(prefix_ + ": no icon " + i);
  checkReach(out);
  return out;
}

// The room's paths: what install would refuse, then every view and close-up frame reached
// from where the player comes in.
void Room::checkReach(std::vector<std::string>& out) const {
  const RoomFrames frames = host_.frames(number_);
  const std::string of = prefix_ + ": ";
  std::map<int, const View*> views;
  for (const View& v : views_) {
    if (v.frame < frames.first || v.frame > frames.last)
      out.push_back(of + "view " + std::to_string(v.frame) + " lies outside the room");
    // For a frame given twice the first row is kept; install() refuses the second.
    views.emplace(v.frame, &v);
  }
  std::set<int> closeups;
  for (const CloseupView& v : closeups_) {
    if (std::find(frames.closeups.begin(), frames.closeups.end(), v.frame) == frames.closeups.end())
      out.push_back(of + "close-up frame " + std::to_string(v.frame) + " is not one of the room's");
    closeups.insert(v.frame);
  }
  // install makes the level end when the room did not.
  std::set<std::string> missing;
  auto lacks = [&](const std::string& h) {
    const std::string name = handlerOf(h);
    if (!hasHandler(name) && name != "f" + prefix_.substr(1) + "_endlevel") missing.insert(h + " (" + name + ")");
  };
  for (const View& v : views_) std::for_each(v.hotspots.begin(), v.hotspots.end(), lacks);
  for (const CloseupView& v : closeups_) std::for_each(v.hotspots.begin(), v.hotspots.end(), lacks);
  for (const auto& m : missing) out.push_back(of + "hotspot " + m + " has no handler");
  for (const auto& [h, shows] : leads_)
    for (int f : shows)
      if (!views.count(f)) out.push_back(of + h + " shows frame " + std::to_string(f) + ", which has no view row");
  for (const auto& [h, shows] : closeupLeads_)
    for (int f : shows)
      if (!closeups.count(f)) out.push_back(of + h + " shows close-up frame " + std::to_string(f) + ", which has no row");

  // Close-up frames: from those the items open, through the in-view handlers. A handler of the
  // close-up view can run over any view of the room.
  std::set<int> reachedUp(frames.opened.begin(), frames.opened.end());
  std::set<int> reached{frames.entry};
  std::vector<int> todo(reachedUp.begin(), reachedUp.end());
  while (!todo.empty()) {
    const int f = todo.back();
    todo.pop_back();
    for (const CloseupView& v : closeups_) {
      if (v.frame != f) continue;
      for (const auto& h : v.hotspots) {
        const std::string name = handlerOf(h);
        if (auto it = closeupLeads_.find(name); it != closeupLeads_.end())
          for (int to : it->second)
            if (reachedUp.insert(to).second) todo.push_back(to);
        // A close-up handler may also move the document, so its targets count as starting points
        // for the search over the views below.
        if (auto it = leads_.find(name); it != leads_.end()) reached.insert(it->second.begin(), it->second.end());
      }
    }
  }
  // Views: from the entry frame, through the handlers of each view's hotspots.
  todo.assign(reached.begin(), reached.end());
  while (!todo.empty()) {
    auto v = views.find(todo.back());
    todo.pop_back();
    // A frame without a view row has nothing to follow and has been reported above.
    if (v == views.end()) continue;
    for (const auto& h : v->second->hotspots)
      if (auto it = leads_.find(handlerOf(h)); it != leads_.end())
        for (int to : it->second)
          if (reached.insert(to).second) todo.push_back(to);
  }
  for (const auto& [f, v] : views)
    if (!reached.count(f) && !v->neverShown)
      out.push_back(of + "view " + std::to_string(f) + " cannot be reached from the entry frame " +
                    std::to_string(frames.entry));
  // A host that names no frames its items open leaves the close-up view unchecked.
  if (!frames.opened.empty())
    for (int f : closeups)
      if (!reachedUp.count(f)) out.push_back(of + "close-up frame " + std::to_string(f) + " cannot be reached");
}

// ---------------------------------------------------------------------------
// The ways into each view

namespace {

// Like negated(), it needs a term of at least one character.
std::string flagOf(const std::string& term) { return term[0] == '!' ? term.substr(1) : term; }

// What held before, with `when`'s terms in place of those of the same flags.
Cond arriving(const Cond& before, const Cond& when) {
  // Newer terms replace older ones about the same flag: before {a, !b} and when {b} give {a, b}.
  std::set<std::string> named;
  for (const auto& t : when) named.insert(flagOf(t));
  Cond out;
  for (const auto& t : before)
    if (!named.count(flagOf(t))) out.push_back(t);
  for (const auto& t : when)
    if (std::find(out.begin(), out.end(), t) == out.end()) out.push_back(t);
  // The callers intersect and compare these lists, which works on sorted input only.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

std::map<int, WaysIn> Room::waysIn() const {
  // One possible move: from 0 stands for the close-up view or a puzzle clip. The pointer leads
  // into whens_, which stays unchanged during this const method.
  struct Edge {
    int from;
    std::string handler;
    const Lead* lead;
  };
  std::vector<Edge> edges;
  std::set<std::string> wired;
  auto add = [&](int from, const std::string& handler) {
    wired.insert(handler);
    if (auto it = whens_.find(handler); it != whens_.end())
      for (const Lead& l : it->second) edges.push_back({from, handler, &l});
  };
  for (const View& v : views_)
    for (const auto& h : v.hotspots) add(v.frame, handlerOf(h));
  for (const CloseupView& v : closeups_)
    for (const auto& h : v.hotspots) add(0, handlerOf(h));
  // Locks in puzzle clips and handlers run by name: from no view of the tables.
  for (const auto& [handler, leads] : whens_)
    if (!wired.count(handler)) add(0, handler);

  // What surely holds on each view: the terms every way in brings, until nothing changes. The
  // room's start (a level begun or resumed) and the close-up view bring nothing sure.
  const int entry = host_.frames(number_).entry;
  std::map<int, Cond> known{{entry, {}}, {0, {}}};
  auto bring = [&](const Edge& e) {
    Cond when;
    // Selection flags are left out because a selection can change while the player stays on the
    // same view, so it proves nothing later.
    for (const auto& t : e.lead->when)
      if (flagOf(t).find("_foc_") == std::string::npos) when.push_back(t);
    return arriving(e.lead->keeps ? known.at(e.from) : Cond{}, when);
  };
  // After a view's first way in, its set can only shrink, so the loop ends. Ways in with {a, b}
  // and {b, c} leave {b}. Edges from a view not yet known wait for a later pass.
  for (bool changed = true; changed;) {
    changed = false;
    for (const Edge& e : edges) {
      if (!known.count(e.from)) continue;
      const Cond in = bring(e);
      auto [it, fresh] = known.emplace(e.lead->frame, in);
      if (fresh) {
        changed = true;
        continue;
      }
      // The entry frame keeps its empty set, as the room can start there with nothing certain.
      if (e.lead->frame == entry) continue;
      Cond both;
      std::set_intersection(it->second.begin(), it->second.end(), in.begin(), in.end(), std::back_inserter(both));
      if (both != it->second) it->second = std::move(both), changed = true;
    }
  }

  std::map<int, WaysIn> out;
  out[entry].ways.push_back({-1, "", {}});
  // Edges from views that never became known are left out, so the lookup of each target's set
  // below finds an entry.
  for (const Edge& e : edges)
    if (known.count(e.from)) out[e.lead->frame].ways.push_back({e.from, e.handler, bring(e)});
  for (auto& [frame, w] : out) {
    if (frame != entry) w.holds = known.at(frame);
    std::set<std::string> named, drawn;
    for (const WayIn& way : w.ways)
      for (const auto& t : way.when) named.insert(flagOf(t));
    // A flag counts as differing when some way in names it, it does not surely hold, and neither
    // the overlays nor the given-back icons of the view read it. Such a view looks the same in
    // states that are not.
    for (const auto& t : w.holds) named.erase(flagOf(t));
    auto it = std::find_if(views_.begin(), views_.end(), [f = frame](const View& v) { return v.frame == f; });
    if (it != views_.end()) {
      for (const Vis& o : it->overlays)
        for (const auto& t : o.when) drawn.insert(flagOf(t));
      for (const GiveBack& g : it->icons)
        for (const auto& t : g.when) drawn.insert(flagOf(t));
    }
    for (const auto& f : named)
      if (!drawn.count(f)) w.differ.push_back(f);
  }
  return out;
}

std::vector<std::string> Room::describeWaysIn() const {
  auto join = [](const std::vector<std::string>& v) {
    std::string s;
    for (const auto& x : v) s += (s.empty() ? "" : ", ") + x;
    return s.empty() ? std::string("-") : s;
  };
  std::vector<std::string> out;
  for (const auto& [frame, w] : waysIn()) {
    std::vector<std::string> from;
    for (const WayIn& way : w.ways) {
      const std::string where = way.from < 0 ? "the room's start" : way.from == 0 ? "the close-up view" : std::to_string(way.from);
      const std::string what = way.handler.empty() ? where : where + " by " + way.handler;
      // One handler can have several leads to the same frame under different conditions; the text
      // names that way once.
      if (std::find(from.begin(), from.end(), what) == from.end()) from.push_back(what);
    }
    out.push_back(prefix_ + " view " + std::to_string(frame) + ": from " + join(from) + "; holds " + join(w.holds) +
                  "; differs " + join(w.differ));
  }
  return out;
}

}  // namespace game::rooms
