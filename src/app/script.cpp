/*
 * Plays a script against a game session and reports what held. play takes lines from the stream's
 * buffer and hands each to run, which splits it into words and passes it to command; checks go on
 * to expect. The game starts before the first command other than "set", so a script can fill the
 * stores beforehand. A failed expectation is counted and play goes on, a failed tap ends the
 * script early, and a script error ends it with status 2. After each line the names on the stage
 * are noted, which lets "expect hidden" tell a vanished object from a misspelt one.
 */
#include "app/script.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <thread>

#include "ads/SimAdSdks.h"
#include "platform/json_text.h"
#include "platform/log.h"
#include "render/renderer.h"

namespace app {

namespace {

using nlohmann::json;

// A day of game time: a longer wait is a typing slip, and would run for as long.
constexpr long long kLongestWaitMs = 24LL * 60 * 60 * 1000;

// No command comes near it; an endless line (a device, a damaged file) ends here, not when
// memory does.
constexpr std::size_t kLongestLine = 64 * 1024;

enum class Read { Line, End, TooLong };

// The next line, without its newline, as std::getline splits them. A read error is thrown.
Read nextLine(std::streambuf& in, std::string& line) {
  using Traits = std::streambuf::traits_type;
  line.clear();
  // Reads the buffer itself: the extraction functions of std::istream would catch an exception
  // from it and just set badbit, while here it reaches play.
  for (Traits::int_type c; !Traits::eq_int_type(c = in.sbumpc(), Traits::eof());) {
    if (c == '\n') return Read::Line;
    // Tested before the byte is added, so a line of exactly 65536 bytes still passes and the next
    // byte is one too many.
    if (line.size() == kLongestLine) return Read::TooLong;
    line.push_back(Traits::to_char_type(c));
  }
  // A last line without a newline is still played, but the nothing after a final newline is not a
  // line.
  return line.empty() ? Read::End : Read::Line;
}

// A bad command or argument: the script itself is wrong.
struct ScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Six significant digits without trailing zeros: 0.5 gives "0.5" and 1234567 gives "1.23457e+06".
std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", v);
  return buf;
}

// Three decimals, to keep the noise of transforms out of the answers: 12.34567 becomes 12.346.
double rounded(double v) { return std::round(v * 1000) / 1000; }

// The mask keeps the number to six digits, which with the closing zero fit the buffer.
std::string hex(std::uint32_t rgb) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%06X", rgb & 0xFFFFFF);
  return buf;
}

long long integer(const std::string& s, const std::string& what) {
  std::size_t used = 0;
  long long v = 0;
  try {
    v = std::stoll(s, &used);
  } catch (const std::exception&) {
    // Text without digits and numbers out of range both end here. With used at 0, the length test
    // below rejects them.
    used = 0;
  }
  // used must reach the end, so "12a" fails with 2 of 3 characters read. An empty text needs its
  // own test, as its length equals a used of 0.
  if (used != s.size() || s.empty()) throw ScriptError(what + " must be a whole number, found \"" + s + "\"");
  return v;
}

double number(const std::string& s, const std::string& what) {
  // strtod, not stod: a value as small as 4.9e-324 is a number, though it sets ERANGE.
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  // strtod also reads "inf" and "nan" and turns 1e999 into infinity; isfinite rejects all three.
  // For an empty text, end already equals the end of the string, hence the first test.
  if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(v))
    throw ScriptError(what + " must be a number, found \"" + s + "\"");
  return v;
}

// A stored value: null, a Boolean, a number or a text.
json storedValue(const std::string& s) {
  // The false asks for a discarded value instead of an exception. A text needs its quotes: hello
  // is rejected, "hello" is not. Arrays and objects parse but are refused.
  json v = json::parse(s, nullptr, false);
  if (v.is_discarded() || !(v.is_null() || v.is_boolean() || v.is_number() || v.is_string()))
    throw ScriptError("expected a JSON value (null, true, false, a number or a \"text\"), found " +
                      (s.empty() ? std::string("nothing") : s));
  return v;
}

// Every object below `o` in display order; later ones are drawn above earlier ones.
void collect(rt::DisplayObject& o, std::vector<rt::DisplayObject*>& out) {
  // A parent comes before its children, and the object itself is part of the list.
  out.push_back(&o);
  if (auto* c = dynamic_cast<rt::Container*>(&o))
    for (const auto& k : c->children()) collect(*k, out);
}

// Keeps the display order of collect, so the last match is the topmost.
std::vector<rt::DisplayObject*> named(rt::Container& root, const std::string& name) {
  std::vector<rt::DisplayObject*> all, out;
  collect(root, all);
  for (auto* o : all)
    if (o->name() == name) out.push_back(o);
  return out;
}

rt::DisplayObject* topmostVisible(const std::vector<rt::DisplayObject*>& objects) {
  for (auto it = objects.rbegin(); it != objects.rend(); ++it)
    if ((*it)->effectivelyVisible()) return *it;
  return nullptr;
}

// The object NAME stands for in expectations: the topmost visible one, else the topmost.
rt::DisplayObject* find(rt::Container& root, const std::string& name) {
  // Falling back to a hidden object lets a script check the text or alpha of something not shown
  // at the moment.
  auto all = named(root, name);
  if (auto* v = topmostVisible(all)) return v;
  return all.empty() ? nullptr : all.back();
}

// Looks at the definition, not at live objects, so a name counts before its frame has been
// reached.
bool placedIn(const rt::TimelineDef& def, const std::string& name) {
  return std::any_of(def.placements.begin(), def.placements.end(),
                     [&](const rt::Placement& p) { return p.design.name == name; });
}

// An object the game has at all, shown or not: placed on any frame of the document or of a
// symbol, an ad placeholder, or seen live during the run (icons, dialogs and what else code
// makes). A misspelt name is none of these.
bool known(rt::Clip& doc, const std::unordered_set<std::string>& seen, const std::string& name) {
  if (seen.count(name) || placedIn(doc.timeline(), name)) return true;
  const auto& ads = ads::sim::placeholderNames();
  if (std::find(ads.begin(), ads.end(), name) != ads.end()) return true;
  if (const rt::Library* lib = doc.library())
    for (const auto& [symbol, def] : lib->symbols())
      if (placedIn(*def, name)) return true;
  return false;
}

// An object counts as inside itself. A null o, as when a hit test finds nothing, gives false.
bool inside(const rt::DisplayObject* o, const rt::DisplayObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

std::string describe(const rt::DisplayObject* o) {
  if (!o) return "nothing";
  std::string name = o->name().empty() ? "an unnamed object" : o->name();
  return name + " (" + rt::kindName(o->kind()) + ")";
}

std::string boundsText(const rt::DisplayObject& o) {
  rt::Rect r = o.stageBounds();
  std::string s = "(";
  s += num(rounded(r.x)) + ", " + num(rounded(r.y)) + ", " + num(rounded(r.w)) + " x " + num(rounded(r.h)) + ")";
  return s;
}

// A button takes taps on its hit area, which can differ from what it draws. The result is in the
// object's own coordinates, so callers map it with localToStage.
rt::Rect tapRect(const rt::DisplayObject& o) {
  return o.kind() == rt::Kind::Button ? static_cast<const rt::SimpleButton&>(o).hitRect() : o.localBounds();
}

rt::Point middle(const rt::Rect& r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

// A point of the target's own shape (the areas of its visible parts) where the target takes a
// tap, nearest to `centre`: a thin or turned object under another one's bounds is tapped where
// a player would see and tap it. Points off the stage are no use to a player.
std::optional<rt::Point> freePointOf(const rt::Stage& stage, rt::DisplayObject& target, rt::Point centre) {
  constexpr int kSteps = 16;  // samples across each part, each way
  std::vector<rt::DisplayObject*> parts;
  // The target is in its own list, so one without children is sampled as its only part.
  collect(target, parts);
  std::optional<rt::Point> best;
  double bestDistance = 0;
  for (rt::DisplayObject* part : parts) {
    // Containers are passed over because their children are in the list themselves.
    if (!part->effectivelyVisible() || dynamic_cast<rt::Container*>(part)) continue;
    const rt::Rect r = tapRect(*part);
    for (int i = 0; i < kSteps; ++i) {
      for (int j = 0; j < kSteps; ++j) {
        // Samples sit in the middle of each cell, off the edges: across a width of 32 they lie at
        // 1, 3 and so on up to 31. Mapping each one makes the grid turn with the part.
        const rt::Point p = part->localToStage({r.x + r.w * (i + 0.5) / kSteps, r.y + r.h * (j + 0.5) / kSteps});
        if (!rt::Rect{0, 0, rt::Stage::kDesignWidth, rt::Stage::kDesignHeight}.contains(p)) continue;
        const double d = std::hypot(p.x - centre.x, p.y - centre.y);
        // Distance is compared first, which spares a hit test for points that could not win. On a
        // tie the earlier point stays.
        if ((best && d >= bestDistance) || !inside(stage.hitTest(p), &target)) continue;
        best = p;
        bestDistance = d;
      }
    }
  }
  return best;
}

}  // namespace

// A script line split into words; rest(n) is the text from word n to the end, as written.
struct ScriptRunner::Line {
  // words and starts run in parallel: starts[n] is where words[n] begins in text. For "expect text
  // title Hello  you", rest(3) is "Hello  you" with both inner spaces, which joining the words
  // again would lose.
  explicit Line(const std::string& text) : text(text) {
    for (std::size_t i = 0; i < text.size();) {
      while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
      // Reached when the line ends in blanks, which must not add an empty word.
      if (i >= text.size()) break;
      std::size_t start = i;
      while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i]))) ++i;
      words.push_back(text.substr(start, i - start));
      starts.push_back(start);
    }
  }
  std::string rest(std::size_t n) const {
    // A missing word gives an empty text, which "expect text NAME" relies on to check for no text.
    if (n >= words.size()) return "";
    std::string r = text.substr(starts[n]);
    while (!r.empty() && std::isspace(static_cast<unsigned char>(r.back()))) r.pop_back();
    return r;
  }
  // Exactly n words, or a script error naming the usage.
  void need(std::size_t n, const char* usage) const {
    if (words.size() != n) throw ScriptError(std::string("usage: ") + usage);
  }
  // For commands whose last argument may hold spaces and is read with rest.
  void atLeast(std::size_t n, const char* usage) const {
    if (words.size() < n) throw ScriptError(std::string("usage: ") + usage);
  }
  std::string text;
  std::vector<std::string> words;
  std::vector<std::size_t> starts;
};

ScriptRunner::ScriptRunner(Env env, std::ostream& out, bool interactive)
    : env_(env), out_(out), interactive_(interactive) {}

ScriptRunner::~ScriptRunner() = default;

void ScriptRunner::answer(const std::string& text) {
  out_ << text << std::endl;  // flushed: another program may be waiting for it
  // Tells run that this line has had its answer, so no "ok" follows.
  answered_ = true;
}

bool ScriptRunner::startGame() {
  if (started_) return true;
  // Set before the attempt, so env_.start runs at most once. A later call returns true even after
  // a failure, so callers must end at the first false, as run and play do.
  started_ = true;
  // An error comes back as text, and an empty text means success. A missing start function counts
  // as success too.
  const std::string why = env_.start ? env_.start() : std::string();
  if (why.empty()) return true;
  answer("the game could not start: " + why);
  return false;
}

void ScriptRunner::pass() { ++passed_; }

// Counts and reports but does not stop the script. line_ and text_ must already be set by run.
void ScriptRunner::fail(const std::string& expected, const std::string& found) {
  ++failed_;
  answer("line " + std::to_string(line_) + ": failed: " + text_ + ": expected " + expected + ", found " + found);
}

// Plays one line and says whether to go on. Only a ScriptError is turned into an answer here;
// other exceptions pass through to the caller.
ScriptRunner::Result ScriptRunner::run(int number, const std::string& raw) {
  line_ = number;
  answered_ = false;
  std::string text = raw;
  // Scripts with CRLF line ends leave a carriage return, since nextLine splits at the newline
  // alone.
  if (!text.empty() && text.back() == '\r') text.pop_back();
  // Names, texts and answers are UTF-8: a line of other bytes cannot mean anything.
  if (!platform::isUtf8(text)) {
    answer("line " + std::to_string(number) + ": the line is not UTF-8 text");
    return Result::Error;
  }
  Line l(text);
  text_ = l.rest(0);
  // Blank lines and "#" lines run nothing, yet in interactive mode they are still answered with
  // "ok", so a driving program can expect a reply to each line.
  const bool isCommand = !l.words.empty() && l.words[0][0] != '#';
  if (isCommand && l.words[0] != "set" && !startGame()) return Result::Error;
  try {
    if (isCommand) command(l);
    // Before the start there is no game whose names could be noted.
    if (started_) remember();
  } catch (const ScriptError& e) {
    answer("line " + std::to_string(number) + ": " + e.what());
    return Result::Error;
  }
  // A failure or a state has already been answered, and a second line would put a driving program
  // out of step.
  if (interactive_ && !answered_) answer("ok");
  if (stop_) return Result::Stop;
  return Result::Go;
}

void ScriptRunner::remember() {
  // Objects join the stage only through changes that move the display generation: while it
  // stands, the names on the stage are the ones noted last time.
  if (rt::displayGeneration() == rememberedAt_) return;
  rememberedAt_ = rt::displayGeneration();
  std::vector<rt::DisplayObject*> all;
  collect(env_.session.stage, all);
  // Hidden objects are noted as well, since collect does not look at visibility.
  for (auto* o : all)
    if (!o->name().empty()) seen_.insert(o->name());
}

int ScriptRunner::play(std::istream& in) {
  std::string text;
  // Numbers count blank and comment lines too, so they match the lines of the script file.
  for (int number = 1;; ++number) {
    Read got;
    try {
      got = nextLine(*in.rdbuf(), text);
    } catch (const std::exception& e) {
      // What was not read was not played: that is no pass.
      answer("line " + std::to_string(number) + ": the script could not be read: " + e.what());
      return 2;
    }
    if (got == Read::End) break;
    if (got == Read::TooLong) {
      answer("line " + std::to_string(number) + ": the line is longer than " + std::to_string(kLongestLine) +
             " bytes");
      return 2;
    }
    Result r = run(number, text);
    // run has already reported the error, and the summary is left out.
    if (r == Result::Error) return 2;
    // A stop still reaches the summary. tapFailed has counted a failure by then, so the status is
    // 1.
    if (r == Result::Stop) break;
  }
  if (!startGame()) return 2;  // a script of stores only still shows that the game starts
  answer(std::to_string(passed_) + " passed, " + std::to_string(failed_) + " failed");
  return failed_ == 0 ? 0 : 1;
}

// Needs at least one word, which run checks. Wrong arguments throw ScriptError; a target that
// cannot be tapped or a picture that cannot be written is a failure of the run instead.
void ScriptRunner::command(const Line& l) {
  const std::string& c = l.words[0];
  rt::Stage& stage = env_.session.stage;
  if (c == "wait") {
    l.need(2, "wait MS");
    long long ms = integer(l.words[1], "the time");
    if (ms < 0) throw ScriptError("the time must not be negative");
    if (ms > kLongestWaitMs)
      throw ScriptError("the time must not be longer than a day (" + std::to_string(kLongestWaitMs) + " ms)");
    wait(ms);
  } else if (c == "tap") {
    l.need(2, "tap NAME");
    const std::string& name = l.words[1];
    auto all = named(stage, name);
    rt::DisplayObject* target = topmostVisible(all);
    // Tells a name that is absent from one whose objects are all hidden.
    if (!target) return tapFailed("a visible object named " + name, all.empty() ? "none" : "it hidden");
    tap(target, name);
  } else if (c == "tap-at") {
    l.need(3, "tap-at X Y");
    rt::Point p{number(l.words[1], "X"), number(l.words[2], "Y")};
    // Sends the gesture without looking at what lies there, so unlike tap it does not fail on an
    // empty spot.
    stage.pointerMove(p);
    stage.pointerDown(p);
    stage.pointerUp(p);
  } else if (c == "tap-text") {
    l.atLeast(2, "tap-text TEXT");
    std::string label = l.rest(1);
    // tap-text "No" and tap-text No name the same button.
    if (label.size() >= 2 && label.front() == '"' && label.back() == '"') label = label.substr(1, label.size() - 2);
    std::vector<rt::DisplayObject*> all;
    // Only the overlay is searched, so a button of the game itself with the same label is not
    // taken.
    collect(stage.overlay(), all);
    rt::DisplayObject* target = nullptr;
    std::string shown;
    for (auto* o : all) {
      auto* b = dynamic_cast<rt::SimpleButton*>(o);
      if (!b || !b->effectivelyVisible()) continue;
      shown += (shown.empty() ? "\"" : ", \"") + b->label + "\"";
      // No break: with equal labels the last, topmost button wins, and shown still collects each
      // visible label for the failure message.
      if (b->label == label) target = b;
    }
    if (!target) return tapFailed("a dialog button \"" + label + "\"", shown.empty() ? "no dialog" : shown);
    tap(target, "\"" + label + "\"");
  } else if (c == "key") {
    l.need(2, "key back|menu");
    if (l.words[1] == "back") {
      // A back key the stage does not take asks to quit. The script goes on, and state then
      // reports it as "quit".
      if (!stage.keyDown(rt::Key::Back)) env_.session.quitRequested = true;
    } else if (l.words[1] == "menu") {
      stage.keyDown(rt::Key::Menu);
    } else {
      throw ScriptError("usage: key back|menu");
    }
  } else if (c == "deactivate" || c == "activate") {
    l.need(1, c == "activate" ? "activate" : "deactivate");
    c == "activate" ? stage.activate() : stage.deactivate();
  } else if (c == "set") {
    l.atLeast(2, "set store STORE KEY JSON");
    // words[1] must exist before it is read, and the store word is checked before the full count,
    // hence two atLeast calls.
    if (l.words[1] != "store") throw ScriptError("usage: set store STORE KEY JSON");
    l.atLeast(5, "set store STORE KEY JSON");
    // Taken from the raw line so that a quoted text may hold spaces: "a b" is two words but one
    // value.
    json v = storedValue(l.rest(4));
    if (!env_.session.storage->set(l.words[2], l.words[3], v))
      throw ScriptError("the store " + l.words[2] + " could not be written");
  } else if (c == "expect") {
    expect(l);
  } else if (c == "shot") {
    l.atLeast(2, "shot FILE");
    // Made at the first shot and kept for later ones, so a script without shots needs no renderer.
    if (!renderer_) renderer_ = std::make_unique<render::Renderer>(env_.artDir);
    std::string file = l.rest(1);
    // A written picture is not counted as a pass, but one that could not be written is a failure.
    if (!renderer_->writePng(stage, file)) fail("a PNG written to " + file, "it could not be written");
  } else if (c == "state") {
    l.need(1, "state");
    answer(state());
  } else {
    throw ScriptError("unknown command \"" + c + "\"");
  }
}

// Checks the state as it is now, without waiting for it to come true. Each check ends in one pass
// or one fail, while wrong usage throws and ends the script.
void ScriptRunner::expect(const Line& l) {
  l.atLeast(2, "expect WHAT ...");
  const std::string& what = l.words[1];
  Session& s = env_.session;
  auto result = [this](bool ok, const std::string& expected, const std::string& found) {
    ok ? pass() : fail(expected, found);
  };
  auto object = [&](const std::string& name) { return find(s.stage, name); };

  if (what == "frame") {
    l.need(3, "expect frame N|LABEL");
    rt::Clip& doc = s.document->timeline();
    const std::string& arg = l.words[2];
    // Digits alone mean a frame number and anything else a label, so a label such as "12" cannot
    // be checked by name.
    bool isNumber = std::all_of(arg.begin(), arg.end(), [](unsigned char ch) { return std::isdigit(ch); });
    int want = isNumber ? static_cast<int>(integer(arg, "the frame")) : doc.timeline().frameOfLabel(arg);
    std::string label = doc.currentLabel();
    std::string found = std::to_string(doc.currentFrame()) + (label.empty() ? "" : " (\"" + label + "\")");
    // Frame 0 stands for a label that was not found. It gets its own message, so a misspelling is
    // not taken for a wrong frame.
    if (!isNumber && want == 0) result(false, "frame \"" + arg + "\"", found + "; the document has no such label");
    else result(doc.currentFrame() == want, isNumber ? arg : std::to_string(want) + " (\"" + arg + "\")", found);
  } else if (what == "closeup") {
    l.need(3, "expect closeup N");
    int want = static_cast<int>(integer(l.words[2], "the close-up frame"));
    rt::Clip* v = s.document->closeup();
    if (!v) return result(false, std::to_string(want), "no close-up view");
    // So "expect closeup 1" passes for a hidden view whatever frame it stands on.
    int seen = v->effectivelyVisible() ? v->currentFrame() : 1;  // hidden means closed
    result(seen == want, std::to_string(want), std::to_string(seen));
  } else if (what == "flag") {
    l.need(4, "expect flag NAME true|false");
    if (l.words[3] != "true" && l.words[3] != "false") throw ScriptError("usage: expect flag NAME true|false");
    auto v = s.document->field(l.words[2]);
    bool want = l.words[3] == "true";
    // A missing field, and one that is not a Boolean, fail for both true and false; a number 1
    // does not pass as true.
    if (!v) result(false, l.words[3], "no field " + l.words[2]);
    else if (!v->is_boolean()) result(false, l.words[3], v->dump() + " (not a flag)");
    else result(v->get<bool>() == want, l.words[3], v->dump());
  } else if (what == "value") {
    l.atLeast(4, "expect value NAME VALUE");
    const std::string want = l.rest(3);
    auto v = s.document->field(l.words[2]);
    if (!v) return result(false, want, "no field " + l.words[2]);
    bool ok = false;
    if (v->is_number()) {
      double d = 0;
      try {
        // Against a number field, a VALUE that is no number is a failed expectation, so the
        // ScriptError is caught here and does not end the script.
        d = number(want, "the value");
        // The margin absorbs binary rounding: a field holding 0.1 + 0.2 matches 0.3.
        ok = std::abs(v->get<double>() - d) < 1e-9;
      } catch (const ScriptError&) {
        ok = false;
      }
    } else if (v->is_string()) {
      // Compared without quotes, though the failure message shows the field's text in them.
      ok = v->get<std::string>() == want;
    } else {
      // Other kinds are compared as compact JSON, so an array is written [1,2] without a space.
      ok = v->dump() == want;
    }
    result(ok, want, v->dump());
  } else if (what == "visible" || what == "hidden") {
    l.need(3, what == "visible" ? "expect visible NAME" : "expect hidden NAME");
    auto all = named(s.stage, l.words[2]);
    rt::DisplayObject* shown = topmostVisible(all);
    // Absent and hidden both count as not visible; the message tells which it was.
    if (what == "visible") result(shown != nullptr, "visible", all.empty() ? "no object of that name" : "hidden");
    else if (all.empty() && !known(s.document->timeline(), seen_, l.words[2]))
      result(false, "hidden", "no object of that name in the game");
    else result(shown == nullptr, "hidden", shown ? "visible at " + boundsText(*shown) : "");
  } else if (what == "text") {
    // Three words are enough: without TEXT the object is expected to show an empty text.
    l.atLeast(3, "expect text NAME TEXT");
    const std::string want = l.rest(3);
    rt::DisplayObject* o = object(l.words[2]);
    if (auto* t = dynamic_cast<rt::TextField*>(o)) result(t->text() == want, json(want).dump(), json(t->text()).dump());
    else if (auto* b = dynamic_cast<rt::SimpleButton*>(o)) result(b->label == want, json(want).dump(), json(b->label).dump());
    else result(false, json(want).dump(), o ? describe(o) + ", which shows no text" : "no object of that name");
  } else if (what == "alpha") {
    l.need(4, "expect alpha NAME VALUE");
    double want = number(l.words[3], "the alpha");
    rt::DisplayObject* o = object(l.words[2]);
    if (!o) return result(false, l.words[3], "no object of that name");
    result(std::abs(o->alpha() - want) < 1e-6, l.words[3], num(o->alpha()));
  } else if (what == "store") {
    l.atLeast(5, "expect store STORE KEY JSON");
    json want = storedValue(l.rest(4));
    auto v = s.storage->get(l.words[2], l.words[3]);
    // An absent entry is not a stored null: expecting null fails with "nothing stored" when the
    // key is missing.
    result(v && *v == want, want.dump(), v ? v->dump() : "nothing stored");
  } else if (what == "sound") {
    l.need(3, "expect sound NAME");
    auto played = env_.audio.takePlayed();
    std::string list;
    for (const auto& n : played) list += (list.empty() ? "" : ", ") + n;
    // The game names a sound by its field (sndGetitem) and loads it under its asset name
    // (sndgetitem): either spelling matches.
    auto same = [&](const std::string& n) {
      // The lengths must agree first, since std::equal reads as many characters from the second
      // text as the first one has.
      return n.size() == l.words[2].size() &&
             std::equal(n.begin(), n.end(), l.words[2].begin(), [](char a, char b) {
               // The casts matter because tolower is undefined for negative values, which UTF-8
               // bytes are where char is signed.
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
             });
    };
    result(std::any_of(played.begin(), played.end(), same), l.words[2], list.empty() ? "no sound played" : list);
  } else if (what == "log") {
    l.atLeast(3, "expect log TEXT");
    const std::string want = l.rest(2);
    const auto& record = platform::logRecord();
    // Searches the whole record for a part of a line, so a match may come from long before this
    // command.
    bool ok = std::any_of(record.begin(), record.end(), [&](const std::string& line) {
      return line.find(want) != std::string::npos;
    });
    result(ok, "a log line with " + json(want).dump(),
           record.empty() ? "no log lines" : "none; the last is " + json(record.back()).dump());
  } else {
    throw ScriptError("unknown expectation \"" + what + "\"");
  }
}

void ScriptRunner::wait(long long ms) {
  // Frame by frame, so that a transfer in flight gets real time to arrive in.
  const long long step = std::max(1, 1000 / env_.session.stage.frameRate());
  // At 60 frames a second the step is 16 ms, so "wait 50" advances by 16, 16, 16 and 2. The step
  // is at least 1, as a step of 0 would keep this loop running forever.
  while (ms > 0) {
    long long now = std::min(ms, step);
    // Asked again at each step: real time passes only while a transfer is pending, and the rest of
    // the wait runs at full speed.
    if (env_.realNetwork && env_.session.http->pending() > 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(now));
    env_.session.player.advance(env_.clock, now);
    ms -= now;
  }
}

void ScriptRunner::tapFailed(const std::string& expected, const std::string& found) {
  fail(expected, found);
  stop_ = true;  // the game is not where the rest of the script expects it
}

// target must not be null. The centre is tried first, then other points of the object, so
// something lying over its middle does not fail the tap.
void ScriptRunner::tap(rt::DisplayObject* target, const std::string& what) {
  rt::Stage& stage = env_.session.stage;
  const rt::Point centre = target->localToStage(middle(tapRect(*target)));
  rt::DisplayObject* hit = stage.hitTest(centre);
  std::optional<rt::Point> p;
  // A hit on a child of the target counts as a hit on the target.
  if (inside(hit, target)) p = centre;
  else p = freePointOf(stage, *target, centre);
  if (!p)
    return tapFailed(what + " to take a tap at (" + num(rounded(centre.x)) + ", " + num(rounded(centre.y)) +
                         ") or anywhere else on it",
                     describe(hit) + " takes it there, and no point of it takes one");
  // The whole gesture happens at one moment of game time, since the virtual clock does not move
  // between these calls.
  stage.pointerMove(*p);
  stage.pointerDown(*p);
  stage.pointerUp(*p);
}

// Answers with a single line of JSON, as dump without an indent adds no line breaks and escapes
// those inside texts. A driving program can therefore read one line per state.
std::string ScriptRunner::state() const {
  Session& s = env_.session;
  rt::Clip& doc = s.document->timeline();
  // Keys in a fixed, readable order.
  nlohmann::ordered_json st;
  st["frame"] = doc.currentFrame();
  st["label"] = doc.currentLabel();
  rt::Clip* v = s.document->closeup();
  // Follows the rule of "expect closeup": a hidden view reports 1. null means the document has no
  // such view.
  if (v) st["closeup"] = v->effectivelyVisible() ? v->currentFrame() : 1;
  else st["closeup"] = nullptr;
  auto objects = nlohmann::ordered_json::array();
  std::vector<rt::DisplayObject*> all;
  collect(s.stage, all);
  for (auto* o : all) {
    // The stage and its overlay are left out as mere containers, but what they hold is listed,
    // since collect has already flattened the tree.
    if (o->name().empty() || o == &s.stage || o == &s.stage.overlay() || !o->effectivelyVisible()) continue;
    rt::Rect r = o->stageBounds();
    nlohmann::ordered_json j = {{"name", o->name()},
              {"kind", rt::kindName(o->kind())},
              {"bounds", {rounded(r.x), rounded(r.y), rounded(r.w), rounded(r.h)}},
              {"rotation", o->rotation()},
              {"alpha", o->alpha()}};
    // tint, text and frame appear just where they apply, so a reader must allow for their absence.
    // A button without a label has no text.
    if (o->tint()) j["tint"] = hex(*o->tint());
    if (auto* t = dynamic_cast<rt::TextField*>(o)) j["text"] = t->text();
    if (auto* b = dynamic_cast<rt::SimpleButton*>(o); b && !b->label.empty()) j["text"] = b->label;
    if (auto* c = dynamic_cast<rt::Clip*>(o)) j["frame"] = c->currentFrame();
    objects.push_back(std::move(j));
  }
  st["objects"] = std::move(objects);
  st["fields"] = s.document->fields();
  // Present only after a request to quit, so its absence means false.
  if (s.quitRequested) st["quit"] = true;
  return st.dump();
}

}  // namespace app
