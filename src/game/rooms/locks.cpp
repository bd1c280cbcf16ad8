// The lock kinds: their step rules, and the handlers a lock row makes.
#include "game/rooms/locks.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include "game/rooms/kit.h"
#include "lib/Log.h"
#include "runtime/geometry.h"

namespace game::rooms {

// ---------------------------------------------------------------------------
// The rules

std::string nextDigit(const std::string& text) {
  // Only the exact text "9" wraps. "09" is read as 9 and becomes "10", which the lock's enter
  // handler then counts as no digit.
  if (text == "9") return "0";
  long long value = 0;
  if (!text.empty()) {
    // strtoll sets errno on overflow but never clears it, so an old error would otherwise make a
    // good number read as 0.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(text.c_str(), &end, 10);
    // Anything but a whole decimal number reads as 0, as the empty text does.
    if (errno == 0 && end == text.c_str() + text.size() && v < 1'000'000'000'000LL) value = v;
  }
  // The limit on the value leaves room for this addition. "4" gives "5", while "7a" stops short of
  // the text's end, reads as 0 and gives "1".
  return std::to_string(value + 1);
}

std::string nextLetter(const std::string& text, const std::string& cycle) {
  // An empty cycle leaves the text alone, and it must be caught here because the remainder below
  // would divide by zero.
  if (cycle.empty()) return text;
  // With the cycle "ABC", "C" is found at 2 and (2 + 1) % 3 = 0 gives "A". The search finds the
  // first match, so a letter listed twice would cut the wheel short: "ABAC" never gets to "C".
  if (text.size() == 1)
    if (auto at = cycle.find(text[0]); at != std::string::npos) return std::string(1, cycle[(at + 1) % cycle.size()]);
  return std::string(1, cycle[0]);
}

std::uint32_t nextTint(std::optional<std::uint32_t> tint, std::span<const std::uint32_t> cycle) {
  // With no colours to step through, the present tint is kept, and a missing one becomes 0.
  if (cycle.empty()) return tint.value_or(0);
  if (tint) {
    auto at = std::find(cycle.begin(), cycle.end(), *tint);
    // The last colour has no successor to read, so it falls through to the first, as an unknown
    // colour does.
    if (at != cycle.end() && at + 1 != cycle.end()) return *(at + 1);
  }
  return cycle.front();
}

// Only a counter of exactly k - 1 wraps: with k = 3 the steps run 0, 1, 2, 0. A counter already
// past that would keep growing, so the start value must be below k.
int nextSwitch(int counter, int k) { return counter == k - 1 ? 0 : counter + 1; }

// Wrapping after each step keeps an angle in the same form as the wrapped code angles, which
// testRotation compares with ==.
double turn(double angle, double step) { return rt::normalizeAngle(angle + step); }

// The test looks at the size before the step, so a bar may pass its limit once. From 0 with limit
// 100, add 30 and reset 0 it goes 30, 60, 90, 120, then 0.
double nextBar(double size, double limit, double add, double reset) { return size >= limit ? reset : size + add; }

// With length 3, "61" and '2' give "612" with appended true; a fourth digit leaves "612" with
// appended false. "Wrong!" has to go first, as its six characters would count as a full display.
KeypadPress pressKey(const std::string& display, char digit, std::size_t length) {
  KeypadPress r{display == kWrong ? "" : display, false};
  if (r.display.size() < length) {
    r.display += digit;
    r.appended = true;
  }
  return r;
}

// ---------------------------------------------------------------------------
// The handlers

namespace {

// Gives null both for a missing object and for one of another kind, so callers must test the
// result. Only the second case is logged here.
rt::TextField* textIn(Room& room, rt::Container& scope, const std::string& name) {
  rt::DisplayObject* o = room.object(scope, name);
  auto* t = dynamic_cast<rt::TextField*>(o);
  if (o && !t) lib::Log::error(room.prefix() + ":", name, "is not a text field");
  return t;
}

double sizeOf(const rt::DisplayObject& o, bool width) { return width ? o.width() : o.height(); }

// setSize takes both sides at once, so the side that is not being changed is passed back as it
// stands.
void setSizeOf(rt::DisplayObject& o, bool width, double size) {
  if (width) o.setSize(size, o.height());
  else o.setSize(o.width(), size);
}

// Runs while a lock is being built. The handlers index their parallel lists by one shared i
// without a bounds check, and rely on the lengths having been compared here.
void needSizes(const std::string& what, std::size_t a, std::size_t b) {
  if (a != b) throw std::logic_error("room kit: " + what);
}

// The colour runs are set on every change, so the colour of "Wrong!" does not stay on the digits
// or the empty text that follow it.
void showOnKeypad(rt::TextField& t, const std::string& text) {
  t.setText(text);
  t.setColorRuns(text == kWrong ? std::vector<rt::TextField::ColorRun>{{0, kWrongColour}}
                                : std::vector<rt::TextField::ColorRun>{});
}

}  // namespace

void Room::shareAmong(const std::vector<std::string>& steps, const std::vector<std::string>& parts) {
  // One handler for several parts: the parts themselves are its hotspots.
  if (steps.size() == 1 && parts.size() > 1)
    for (const auto& p : parts) alias(p, steps[0]);
}

// The handlers copy the lock row, because they run long after this call and the row may be a
// temporary, as it is in room s01.
void Room::lock(const DigitLock& l) {
  needSizes("digit lock " + l.enter + ": one step handler per wheel", l.steps.size(), l.fields.size());
  for (const auto& code : l.codes) needSizes("digit lock " + l.enter + ": one digit per wheel", code.size(), l.fields.size());
  noteParts(l.view, l.fields);
  leadOutcomes({l.enter}, l.success, l.failure);
  for (std::size_t i = 0; i < l.steps.size(); ++i)
    add(l.steps[i], [this, l, i](rt::DisplayObject* tapped) {
      rt::Container& scope = scopeOf(tapped);
      play(l.stepSound);
      if (rt::TextField* t = textIn(*this, scope, l.fields[i])) t->setText(nextDigit(t->text()));
      // Called after the digit has changed, so it sees the new text. It is called even when the
      // field was not found.
      if (l.onStep) l.onStep(scope);
    });
  add(l.enter, [this, l](rt::DisplayObject* tapped) {
    rt::Container& scope = scopeOf(tapped);
    std::string shown;
    for (const auto& f : l.fields) {
      // The "?" keeps one character per wheel. Without it, fields reading "61", "2" and "" would
      // join into "612" and pass for that code; with it they read "?2?".
      rt::TextField* t = textIn(*this, scope, f);
      // Each field is compared as a whole text with its one digit.
      shown += t && t->text().size() == 1 ? t->text() : "?";
    }
    // One matching code is enough to open the lock.
    const bool open = std::find(l.codes.begin(), l.codes.end(), shown) != l.codes.end();
    apply(open ? l.success : l.failure, scope);
  });
}

void Room::lock(const LetterLock& l) {
  needSizes("letter lock " + l.enter + ": one step handler per wheel", l.steps.size(), l.fields.size());
  needSizes("letter lock " + l.enter + ": one letter per wheel", l.code.size(), l.fields.size());
  noteParts(l.view, l.fields);
  leadOutcomes({l.enter}, l.success, l.failure);
  // A start text is put back on every entry to the view; an empty one leaves the fields as they
  // are.
  if (!l.start.empty())
    onEntry(l.view, [this, l](rt::Container& scope) {
      for (const auto& f : l.fields)
        if (rt::TextField* t = textIn(*this, scope, f)) t->setText(l.start);
    });
  for (std::size_t i = 0; i < l.steps.size(); ++i)
    add(l.steps[i], [this, l, i](rt::DisplayObject* tapped) {
      play(l.stepSound);
      if (rt::TextField* t = textIn(*this, scopeOf(tapped), l.fields[i])) t->setText(nextLetter(t->text(), l.cycle));
    });
  add(l.enter, [this, l](rt::DisplayObject* tapped) {
    rt::Container& scope = scopeOf(tapped);
    play(l.enterSound);
    bool open = true;
    for (std::size_t i = 0; i < l.fields.size(); ++i) {
      rt::TextField* t = textIn(*this, scope, l.fields[i]);
      // The whole text must be the one letter, so a missing, empty or longer field keeps the lock
      // shut.
      open = open && t && t->text() == std::string(1, l.code[i]);
    }
    apply(open ? l.success : l.failure, scope);
  });
}

void Room::lock(const TintLock& l) {
  needSizes("tint lock " + l.enter + ": one colour per circle", l.code.size(), l.circles.size());
  noteParts(l.view, l.circles);
  // All circles share one step handler, which tells them apart by the name of the tapped object
  // instead of by an index.
  shareAmong({l.step}, l.circles);
  leadOutcomes({l.enter}, l.success, l.failure);
  add(l.step, [this, l](rt::DisplayObject* tapped) {
    // A call without a tapped object, or with one that is not a circle of this lock, ends before
    // the sound and changes nothing.
    if (!tapped || std::find(l.circles.begin(), l.circles.end(), tapped->name()) == l.circles.end()) return;
    play(l.stepSound);
    tapped->setTint(nextTint(tapped->tint(), l.cycle));
  });
  add(l.enter, [this, l](rt::DisplayObject* tapped) {
    rt::Container& scope = scopeOf(tapped);
    bool open = true;
    for (std::size_t i = 0; i < l.circles.size(); ++i) {
      rt::DisplayObject* c = object(scope, l.circles[i]);
      open = open && c && c->tint() == l.code[i];
    }
    apply(open ? l.success : l.failure, scope);
  });
}

void Room::lock(const KeypadLock& l) {
  noteParts(l.view, {l.display});
  leadOutcomes({l.enter}, l.success, l.failure);
  // Makes ten handlers, each named by l.keys and its digit. The digit is captured by value, so
  // each handler keeps its own.
  for (char d = '0'; d <= '9'; ++d)
    add(l.keys + d, [this, l, d](rt::DisplayObject* tapped) {
      play(l.stepSound);
      rt::TextField* t = textIn(*this, scopeOf(tapped), l.display);
      if (!t) return;
      KeypadPress r = pressKey(t->text(), d, l.length);
      showOnKeypad(*t, r.display);
      // Also called when the display was full; r.appended tells the two cases apart.
      if (l.onKey) l.onKey(r);
    });
  add(l.reset, [this, l](rt::DisplayObject* tapped) {
    play("sndBeepreset");
    if (rt::TextField* t = textIn(*this, scopeOf(tapped), l.display)) showOnKeypad(*t, "");
  });
  add(l.enter, [this, l](rt::DisplayObject* tapped) {
    rt::Container& scope = scopeOf(tapped);
    play("sndBeepreset");
    rt::TextField* t = textIn(*this, scope, l.display);
    if (!t) return;
    // The whole display must equal the code, so a part of it counts as wrong. pressKey stops at
    // l.length characters, so a longer code could not be typed.
    if (t->text() == l.code) {
      apply(l.success, scope);
    } else {
      // The word stays in the display as its text until the next digit key, where pressKey clears
      // it, or until reset.
      showOnKeypad(*t, kWrong);
      apply(l.failure, scope);
    }
  });
}

void Room::lock(const SwitchLock& l) {
  needSizes("switch lock: one step handler per counter", l.steps.size(), l.counters.size());
  needSizes("switch lock: one clip per counter", l.clips.size(), l.counters.size());
  // Without an enter button the code is never read, so its length is not checked.
  if (!l.enter.empty()) needSizes("switch lock " + l.enter + ": one value per counter", l.code.size(), l.counters.size());
  noteParts(l.view, l.clips);
  for (const auto& c : l.counters) noteFlag(c);
  if (!l.enter.empty()) leadOutcomes({l.enter}, l.success, l.failure);
  // The clips come back at frame 1 on every entry; their counters follow.
  onEntry(l.view, [this, l](rt::Container&) {
    for (const auto& c : l.counters) host_.setNumber(c, 0);
  });
  for (std::size_t i = 0; i < l.steps.size(); ++i)
    add(l.steps[i], [this, l, i](rt::DisplayObject* tapped) {
      play(l.stepSound);
      // The state is the host's number, not the clip's frame, so the count moves on even if the
      // clip is not found.
      const int next = nextSwitch(static_cast<int>(host_.number(l.counters[i])), l.k);
      host_.setNumber(l.counters[i], next);
      if (auto* clip = dynamic_cast<rt::Clip*>(object(scopeOf(tapped), l.clips[i]))) clip->gotoAndStop(next + 1);
    });
  // Such a lock has no outcome of its own; its steps just keep the counters up to date.
  if (l.enter.empty()) return;
  add(l.enter, [this, l](rt::DisplayObject* tapped) {
    bool open = true;
    // The code holds counter values, not frames: a clip showing frame 3 has to be written as 2.
    for (std::size_t i = 0; i < l.counters.size(); ++i)
      open = open && static_cast<int>(host_.number(l.counters[i])) == l.code[i];
    apply(open ? l.success : l.failure, scopeOf(tapped));
  });
}

// Each pointer has a list of accepted angles and needs to match one of them. They are wrapped
// first, so 210 matches a pointer at -150. The comparison is exact, so steps and angles should be
// values that add up without rounding, such as whole degrees.
void Room::testRotation(const RotationLock& l, rt::Container& scope) {
  bool open = true;
  for (std::size_t i = 0; i < l.pointers.size() && open; ++i) {
    rt::DisplayObject* p = object(scope, l.pointers[i]);
    open = p && std::any_of(l.code[i].begin(), l.code[i].end(),
                            [&](int a) { return rt::normalizeAngle(a) == p->rotation(); });
  }
  apply(open ? l.success : l.failure, scope);
}

void Room::lock(const RotationLock& l) {
  // One step handler for several pointers turns whichever was tapped; otherwise handler i turns
  // pointer i, even when something else was tapped.
  const bool shared = l.steps.size() == 1 && l.pointers.size() > 1;
  if (!shared) needSizes("rotation lock: one step handler per pointer, or one for all", l.steps.size(), l.pointers.size());
  needSizes("rotation lock: the angles of every pointer", l.code.size(), l.pointers.size());
  if (!l.start.empty()) needSizes("rotation lock: a start angle per pointer", l.start.size(), l.pointers.size());
  noteParts(l.view, l.pointers);
  shareAmong(l.steps, l.pointers);
  // Without an OPEN button every turn is a test.
  leadOutcomes(l.enter.empty() ? l.steps : std::vector<std::string>{l.enter}, l.success, l.failure);
  if (!l.start.empty())
    onEntry(l.view, [this, l](rt::Container& scope) {
      for (std::size_t i = 0; i < l.pointers.size(); ++i)
        if (rt::DisplayObject* p = object(scope, l.pointers[i])) p->setRotation(l.start[i]);
    });
  // The order matters: onStep and the test both need the new angle, and onStep runs before an
  // outcome is applied. Without an enter button, each turn that does not match applies the failure
  // outcome.
  auto stepOn = [this, l](rt::DisplayObject& pointer, rt::Container& scope) {
    play(l.stepSound);
    pointer.setRotation(turn(pointer.rotation(), l.step));
    if (l.onStep) l.onStep(scope);
    if (l.enter.empty()) testRotation(l, scope);
  };
  for (std::size_t i = 0; i < l.steps.size(); ++i)
    add(l.steps[i], [this, l, i, shared, stepOn](rt::DisplayObject* tapped) {
      rt::Container& scope = scopeOf(tapped);
      if (!shared) {
        if (rt::DisplayObject* p = object(scope, l.pointers[i])) stepOn(*p, scope);
      } else if (tapped && std::find(l.pointers.begin(), l.pointers.end(), tapped->name()) != l.pointers.end()) {
        stepOn(*tapped, scope);
      }
    });
  if (!l.enter.empty())
    add(l.enter, [this, l](rt::DisplayObject* tapped) { testRotation(l, scopeOf(tapped)); });
}

void Room::lock(const BarLock& l) {
  const bool shared = l.steps.size() == 1 && l.bars.size() > 1;
  if (!shared) needSizes("bar lock: one step handler per bar, or one for all", l.steps.size(), l.bars.size());
  needSizes("bar lock " + l.enter + ": a test per bar", l.code.size(), l.bars.size());
  // Empty lists pass the length checks above, but the entry handler reads l.bars[0] when it
  // measures.
  if (l.bars.empty()) throw std::logic_error("room kit: bar lock " + l.enter + " without bars");
  noteParts(l.view, l.bars);
  shareAmong(l.steps, l.bars);
  if (!l.base.empty()) noteFlag(l.base);
  leadOutcomes({l.enter}, l.success, l.failure);
  // Sizes in the lock's units.
  auto unit = [this, l](double n) { return l.base.empty() ? n : host_.number(l.base) * n / l.per; };
  // Measuring comes first, because the start size is worked out from the base it stores, and
  // because the first bar must be read before it is resized.
  onEntry(l.view, [this, l, unit](rt::Container& scope) {
    if (l.measure)
      if (rt::DisplayObject* first = object(scope, l.bars[0])) host_.setNumber(l.base, std::trunc(sizeOf(*first, l.width)));
    // NaN stands for no start size and leaves the bars as they were placed.
    if (!std::isnan(l.start))
      for (const auto& b : l.bars)
        if (rt::DisplayObject* bar = object(scope, b)) setSizeOf(*bar, l.width, unit(l.start));
  });
  auto stepOn = [this, l, unit](rt::DisplayObject& bar) {
    play(l.stepSound);
    // The base is read afresh on each press. With base 200 and per 10, a limit of 10 means 200 and
    // an add of 2 means 40, so a bar at 160 grows to 200 and the next press resets it.
    setSizeOf(bar, l.width, nextBar(sizeOf(bar, l.width), unit(l.limit), unit(l.add), unit(l.reset)));
  };
  for (std::size_t i = 0; i < l.steps.size(); ++i)
    add(l.steps[i], [this, l, i, shared, stepOn](rt::DisplayObject* tapped) {
      rt::Container& scope = scopeOf(tapped);
      if (!shared) {
        if (rt::DisplayObject* b = object(scope, l.bars[i])) stepOn(*b);
      } else if (tapped && std::find(l.bars.begin(), l.bars.end(), tapped->name()) != l.bars.end()) {
        stepOn(*tapped);
      }
    });
  add(l.enter, [this, l, unit](rt::DisplayObject* tapped) {
    rt::Container& scope = scopeOf(tapped);
    bool open = true;
    // Stops at the first bar that fails its test; a bar that is not found fails too.
    for (std::size_t i = 0; i < l.bars.size() && open; ++i) {
      rt::DisplayObject* b = object(scope, l.bars[i]);
      if (!b) {
        open = false;
        break;
      }
      // The wanted size goes through the same conversion as the steps, which matters most for
      // Exactly, where the two are compared without a tolerance.
      const double size = sizeOf(*b, l.width), want = unit(l.code[i].value);
      switch (l.code[i].op) {
        case BarTest::AtMost: open = size <= want; break;
        case BarTest::AtLeast: open = size >= want; break;
        case BarTest::Exactly: open = size == want; break;
      }
    }
    apply(open ? l.success : l.failure, scope);
  });
}

}  // namespace game::rooms
