// A random player (a UI monkey) on the whole game: it taps what is shown, presses back and
// menu, leaves and comes back, starts levels and closes the ads that show, and after every
// step the game must still hold together. ESC_SOAK_STEPS and ESC_SOAK_SEED make a longer or
// another run, e.g. ESC_SOAK_STEPS=100000 build-test/tests/test_app --gtest_filter='Soak*'.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <stdexcept>

#include "app/documents.h"
#include "app/session.h"
#include "game/progress_store.h"
#include "game/room_tables.h"
#include "helpers.h"
#include "platform/log.h"
#include "platform/null_audio.h"

namespace apptest {
namespace {

long envNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

long residentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return -1;
}

void collect(rt::DisplayObject& o, std::vector<rt::DisplayObject*>& out) {
  out.push_back(&o);
  if (auto* c = dynamic_cast<rt::Container*>(&o))
    for (const auto& k : c->children()) collect(*k, out);
}

// Shown, and neither it nor a parent turns the mouse off.
bool reachable(const rt::DisplayObject* o) {
  if (!o->effectivelyVisible()) return false;
  for (; o; o = o->parent())
    if (!o->mouseEnabled()) return false;
  return true;
}

class Monkey {
public:
  explicit Monkey(unsigned seed) : random_(seed) {
    platform::setLogEcho(false);
    session_.audio = std::make_unique<platform::NullAudio>();
    app::useStandIns(session_, clock_);
    // Most levels unlocked as if by earlier runs, so random taps reach the rooms; the rest
    // stay locked behind their level select buttons.
    for (int level = 2; level <= 20; ++level)
      if (pick(10) < 7) session_.storage->set(game::ProgressStore::kName, game::ProgressStore::keyOf(level), true);
    const char* argv[] = {"escape", "--ads", "fill"};
    std::string error;
    auto desktop = app::parseOptions(3, argv, error);
    if (!desktop) throw std::runtime_error(error);
    session_.start(*desktop, "", app::defaultDocument());
    wait(10100);  // the splash
    takeSnapshot(flags_);
    unlocks_ = unlocks();
  }

  // One random action, then a short wait; the invariants are checked after it.
  std::string step() {
    std::string did;
    const int roll = std::uniform_int_distribution<int>(0, 99)(random_);
    // The ad's close button, unless a dialog above the ad takes its taps: that is answered first.
    if (auto* close = shown("ad_close_btn"); close && takesTap(*close) && roll < 85) {
      did = "tap ad_close_btn";
      tapObject(*close);
    } else if (roll < 70) {
      auto targets = tappable();
      if (targets.empty()) return "nothing to tap";
      rt::DisplayObject* t = targets[pick(targets.size())];
      did = "tap " + (t->name().empty() ? std::string("an unnamed object") : t->name());
      tapObject(*t);
    } else if (roll < 75) {
      rt::Point p{uniform(0, rt::Stage::kDesignWidth), uniform(0, rt::Stage::kDesignHeight)};
      did = "tap-at " + std::to_string(int(p.x)) + " " + std::to_string(int(p.y));
      tapAt(p);
    } else if (roll < 81) {
      did = "key back";
      if (!session_.stage.keyDown(rt::Key::Back)) session_.quitRequested = false;  // the app stays
    } else if (roll < 85) {
      did = "key menu";
      session_.stage.keyDown(rt::Key::Menu);
    } else if (roll < 91) {
      // Away for a moment, or past the two minutes after which the return brings an ad.
      const long away = roll < 90 ? 500 + long(pick(3000)) : 121000 + long(pick(20000));
      did = "deactivate, " + std::to_string(away) + " ms away, activate";
      session_.stage.deactivate();
      wait(away);
      session_.stage.activate();
    } else {
      did = startLevel();
    }
    wait(50 + long(pick(550)));
    return did;
  }

  // Every broken invariant since the last call, as lines; empty when the game holds.
  std::string check(const std::string& did) {
    std::string broken = std::move(broken_);
    broken_.clear();
    rt::Clip& doc = session_.document->timeline();
    if (doc.currentFrame() < 1 || doc.currentFrame() > doc.totalFrames())
      broken += "the document is at frame " + std::to_string(doc.currentFrame()) + " of " +
                std::to_string(doc.totalFrames()) + "\n";
    int onStage = 0;
    for (const auto& child : session_.stage.children()) onStage += child.get() == &doc;
    if (onStage != 1) broken += "the document is on the stage " + std::to_string(onStage) + " times\n";

    for (const game::RoomTable& room : game::roomTables()) {
      int selected = 0;
      for (const game::ItemRow& item : room.items) selected += flag(room.focus(item));
      if (selected > 1) broken += std::to_string(selected) + " items of room " + room.prefix() + " selected\n";
    }

    std::map<std::string, bool> now;
    takeSnapshot(now);
    // The level reset clears every room at once; outside it no such flag goes back to false.
    const bool reset = std::none_of(now.begin(), now.end(), [](const auto& f) { return f.second; });
    if (!reset)
      for (const auto& [name, was] : flags_)
        if (was && !now[name]) broken += "the flag " + name + " went back to false\n";
    flags_ = std::move(now);

    auto have = unlocks();
    for (int level = 2; level <= 20; ++level)
      if (unlocks_[level] && !have[level]) broken += "level " + std::to_string(level) + " was locked again\n";
    unlocks_ = have;
    return broken.empty() ? "" : "after " + did + " at frame " + std::to_string(doc.currentFrame()) + ":\n" + broken;
  }

  int unlocked() const { return int(std::count(unlocks_.begin(), unlocks_.end(), true)); }
  std::size_t framesSeen() const { return frames_.size(); }
  std::string where() {
    rt::Clip& doc = session_.document->timeline();
    return std::to_string(doc.currentFrame()) + " " + doc.currentLabel();
  }

private:
  std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }
  double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }

  void wait(long ms) {
    const long frame = 1000 / session_.stage.frameRate();
    for (; ms > 0; ms -= frame) session_.player.advance(clock_, std::min(ms, frame));
    frames_.insert(session_.document->timeline().currentFrame());
  }

  rt::DisplayObject* shown(const std::string& name) {
    std::vector<rt::DisplayObject*> all;
    collect(session_.stage, all);
    for (auto it = all.rbegin(); it != all.rend(); ++it)
      if ((*it)->name() == name && reachable(*it)) return *it;
    return nullptr;
  }

  // Buttons and objects with a click listener that the player can see.
  std::vector<rt::DisplayObject*> tappable() {
    std::vector<rt::DisplayObject*> all, out;
    collect(session_.stage, all);
    for (auto* o : all)
      if ((o->kind() == rt::Kind::Button || o->listenerCount(rt::EventType::CLICK) > 0) && reachable(o))
        out.push_back(o);
    return out;
  }

  static rt::Point centre(rt::DisplayObject& o) {
    rt::Rect r = o.kind() == rt::Kind::Button ? static_cast<rt::SimpleButton&>(o).hitRect() : o.localBounds();
    return o.localToStage({r.x + r.w / 2, r.y + r.h / 2});
  }

  bool takesTap(rt::DisplayObject& o) {
    for (rt::DisplayObject* hit = session_.stage.hitTest(centre(o)); hit; hit = hit->parent())
      if (hit == &o) return true;
    return false;
  }

  void tapObject(rt::DisplayObject& o) { tapAt(centre(o)); }

  void tapAt(rt::Point p) {
    if (rt::DisplayObject* hit = session_.stage.hitTest(p); hit && !hit->effectivelyVisible())
      broken_ += "a tap at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") lands on the hidden " +
                 (hit->name().empty() ? std::string("unnamed object") : hit->name()) + "\n";
    session_.stage.pointerMove(p);
    session_.stage.pointerDown(p);
    session_.stage.pointerUp(p);
  }

  // From the main menu to the level select, or a level button there, or the resume button.
  std::string startLevel() {
    std::vector<rt::DisplayObject*> choices;
    for (int n = 1; n <= 20; ++n)
      if (auto* b = shown("selectlvl_btn" + std::to_string(n))) choices.push_back(b);
    for (const char* name : {"play_btn", "resume_btn"})
      if (auto* b = shown(name)) choices.push_back(b);
    if (choices.empty()) {
      session_.stage.keyDown(rt::Key::Back);
      session_.quitRequested = false;
      return "key back (looking for the level select)";
    }
    rt::DisplayObject* b = choices[pick(choices.size())];
    std::string did = "start with " + b->name();
    tapObject(*b);  // the button may go with the frame it stands on
    return did;
  }

  bool flag(const std::string& name) const {
    auto v = session_.document->field(name);
    return v && v->is_boolean() && v->get<bool>();
  }

  // The flags of the rooms that only grow within a level: held, used and solved.
  void takeSnapshot(std::map<std::string, bool>& out) const {
    for (const game::RoomTable& room : game::roomTables())
      for (const auto* family : {&room.possession, &room.used, &room.roomState})
        for (const auto& name : *family) out[name] = flag(name);
  }

  std::array<bool, 21> unlocks() const {
    std::array<bool, 21> out{};
    for (int level = 2; level <= 20; ++level) {
      auto v = session_.storage->get(game::ProgressStore::kName, game::ProgressStore::keyOf(level));
      out[level] = v && ((v->is_boolean() && v->get<bool>()) || (v->is_string() && *v == "true"));
    }
    return out;
  }

  std::mt19937 random_;
  rt::VirtualClock clock_;
  app::Session session_{clock_};
  std::map<std::string, bool> flags_;
  std::array<bool, 21> unlocks_{};
  std::set<int> frames_;
  std::string broken_;
};

TEST(Soak, ARandomPlayerLeavesTheGameWhole) {
  const long steps = envNumber("ESC_SOAK_STEPS", 1000);
  const unsigned seed = static_cast<unsigned>(envNumber("ESC_SOAK_SEED", 20261227));
  const bool trace = envNumber("ESC_SOAK_TRACE", 0) != 0;  // each step and where it led
  Monkey monkey(seed);
  const long rssStart = residentKiB();
  std::string problems;
  int found = 0;
  for (long n = 1; n <= steps && found < 5; ++n) {
    const std::string did = monkey.step();
    if (trace) std::cout << n << ": " << did << " -> " << monkey.where() << std::endl;
    if (std::string broken = monkey.check(did); !broken.empty()) {
      problems += "step " + std::to_string(n) + ", " + broken;
      ++found;
    }
  }
  EXPECT_EQ(problems, "") << "seed " << seed;
  // Enough of the game was reached for the run to mean something.
  EXPECT_GT(monkey.framesSeen(), 10u);
  std::cout << "soak: seed " << seed << ", " << steps << " steps, " << monkey.framesSeen()
            << " frames seen, " << monkey.unlocked() << " levels unlocked, resident memory " << rssStart
            << " KiB at start, " << residentKiB() << " KiB at the end" << std::endl;
}

}  // namespace
}  // namespace apptest
