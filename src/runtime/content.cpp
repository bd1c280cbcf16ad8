#include "runtime/content.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "runtime/stage.h"

namespace rt {

namespace {

using json = nlohmann::json;

// ---------------------------------------------------------------------------
// Parsing

std::string shortDump(const json& v) {
  std::string s = v.dump();
  return s.size() > 40 ? s.substr(0, 37) + "..." : s;
}

std::string pathKey(const std::string& path, const std::string& key) {
  std::string k;
  for (char c : key) {
    if (c == '~') k += "~0";
    else if (c == '/') k += "~1";
    else k += c;
  }
  return path + "/" + k;
}

class Reader {
public:
  explicit Reader(const std::string& source) : source_(source) {}

  [[noreturn]] void fail(const std::string& path, const std::string& message) const {
    throw ContentError(source_ + ": " + (path.empty() ? "/" : path) + ": " + message);
  }

  const json& object(const json& v, const std::string& path) const {
    if (!v.is_object()) fail(path, "expected an object, found " + shortDump(v));
    return v;
  }
  double number(const json& v, const std::string& path) const {
    if (!v.is_number() || !std::isfinite(v.get<double>())) fail(path, "expected a number, found " + shortDump(v));
    return v.get<double>();
  }
  int frame(const json& v, const std::string& path) const {
    if (!v.is_number_integer() || v.get<long long>() < 1 || v.get<long long>() > 1000000)
      fail(path, "expected a frame number (1 or more), found " + shortDump(v));
    return v.get<int>();
  }
  std::string text(const json& v, const std::string& path) const {
    if (!v.is_string()) fail(path, "expected a text, found " + shortDump(v));
    return v.get<std::string>();
  }
  bool flag(const json& v, const std::string& path) const {
    if (!v.is_boolean()) fail(path, "expected true or false, found " + shortDump(v));
    return v.get<bool>();
  }
  std::uint32_t colour(const json& v, const std::string& path) const {
    std::uint32_t rgb = 0;
    if (!v.is_string() || !parseColour(v.get<std::string>(), rgb))
      fail(path, "expected a colour \"RRGGBB\", found " + shortDump(v));
    return rgb;
  }
  // Every key of `v` must be one of `allowed`.
  void onlyKeys(const json& v, const std::string& path, std::initializer_list<const char*> allowed) const {
    for (const auto& [key, value] : v.items()) {
      (void)value;
      if (std::none_of(allowed.begin(), allowed.end(), [&k = key](const char* a) { return k == a; }))
        fail(pathKey(path, key), "unknown key");
    }
  }

private:
  const std::string& source_;
};

// Which kinds a placement key applies to.
enum : unsigned { kPic = 1, kBtn = 2, kTxt = 4, kClp = 8, kAll = 15 };

struct Field {
  const char* key;
  unsigned kinds;
  void (*read)(const Reader&, const json&, const std::string&, ObjectSpec&);
};

// The placement keys besides kind, frame and span; named as the runtime names them.
const Field kFields[] = {
    {"name", kAll, [](const Reader& r, const json& v, const std::string& p, ObjectSpec& s) { s.name = r.text(v, p); }},
    {"x", kAll, [](const Reader& r, const json& v, const std::string& p, ObjectSpec& s) { s.x = r.number(v, p); }},
    {"y", kAll, [](const Reader& r, const json& v, const std::string& p, ObjectSpec& s) { s.y = r.number(v, p); }},
    {"w", kAll,
     [](const Reader& r, const json& v, const std::string& p, ObjectSpec& s) {
       s.w = r.number(v, p);
       if (s.w < 0) r.fail(p, "a width cannot be negative");
     }},
    {"h", kAll,
     [](const Reader& r, const json& v, const std::string& p, ObjectSpec& s) {
       s.h = r.number(v, p);
       if (s.h < 0) r.fail(p, "a height cannot be negative");
     }},
    {"scaleX", kAll, [](const Reader& r, const json& v, const std::string& p, ObjectSpec& s) { s.scaleX = r.number(v, p); }},
    {"scaleY", kAll, [](const Reader& r, const json& v, const std::string& p, ObjectSpec& s) { s.scaleY = r.number(v, p); }},
    {"rotation", kAll,
     [](const Reader& r, const json& v, const std::string& p, ObjectSpec& s) { s.rotation = normalizeAngle(r.number(v, p)); }},
    {"alpha", kAll,
     [](const Reader& r, const json& v, const std::string& p, ObjectSpec& s) {
       s.alpha = r.number(v, p);
       if (s.alpha < 0 || s.alpha > 1) r.fail(p, "alpha lies between 0 and 1, found " + shortDump(v));
     }},
    {"visible", kAll, [](const Reader& r, const json& v, const std::string& p, ObjectSpec& s) { s.visible = r.flag(v, p); }},
    {"mouseEnabled", kAll,
     [](const Reader& r, const json& v, const std::string& p, ObjectSpec& s) { s.mouseEnabled = r.flag(v, p); }},
    {"tint", kAll, [](const Reader& r, const json& v, const std::string& p, ObjectSpec& s) { s.tint = r.colour(v, p); }},
    {"art", kPic | kBtn, [](const Reader& r, const json& v, const std::string& p, ObjectSpec& s) { s.art = r.text(v, p); }},
    {"overArt", kBtn, [](const Reader& r, const json& v, const std::string& p, ObjectSpec& s) { s.overArt = r.text(v, p); }},
    {"downArt", kBtn, [](const Reader& r, const json& v, const std::string& p, ObjectSpec& s) { s.downArt = r.text(v, p); }},
    {"fill", kPic | kBtn, [](const Reader& r, const json& v, const std::string& p, ObjectSpec& s) { s.fill = r.colour(v, p); }},
    {"ellipse", kPic, [](const Reader& r, const json& v, const std::string& p, ObjectSpec& s) { s.ellipse = r.flag(v, p); }},
    {"caption", kPic, [](const Reader& r, const json& v, const std::string& p, ObjectSpec& s) { s.caption = r.text(v, p); }},
    {"label", kBtn, [](const Reader& r, const json& v, const std::string& p, ObjectSpec& s) { s.caption = r.text(v, p); }},
    {"text", kTxt, [](const Reader& r, const json& v, const std::string& p, ObjectSpec& s) { s.text = r.text(v, p); }},
    {"fontSize", kTxt,
     [](const Reader& r, const json& v, const std::string& p, ObjectSpec& s) {
       s.fontSize = r.number(v, p);
       if (s.fontSize <= 0) r.fail(p, "a font size is more than 0");
     }},
    {"color", kTxt, [](const Reader& r, const json& v, const std::string& p, ObjectSpec& s) { s.color = r.colour(v, p); }},
    {"bold", kTxt, [](const Reader& r, const json& v, const std::string& p, ObjectSpec& s) { s.bold = r.flag(v, p); }},
    {"align", kTxt,
     [](const Reader& r, const json& v, const std::string& p, ObjectSpec& s) {
       std::string a = r.text(v, p);
       if (a == "left") s.align = Align::Left;
       else if (a == "center") s.align = Align::Center;
       else if (a == "right") s.align = Align::Right;
       else r.fail(p, "expected \"left\", \"center\" or \"right\", found " + shortDump(v));
     }},
    {"symbol", kClp, [](const Reader& r, const json& v, const std::string& p, ObjectSpec& s) { s.symbol = r.text(v, p); }},
};

struct KindName {
  const char* name;
  Kind kind;
  unsigned bit;
};
const KindName kKinds[] = {
    {"picture", Kind::Picture, kPic}, {"button", Kind::Button, kBtn}, {"text", Kind::Text, kTxt}, {"clip", Kind::Clip, kClp}};

// `frames`: the frame count of a symbol; 0 for the document, whose placements name their span.
Placement readPlacement(const Reader& r, const json& v, const std::string& path, int frames) {
  r.object(v, path);
  Placement pl;
  unsigned bit = kPic;
  if (v.contains("kind")) {
    std::string kind = r.text(v["kind"], path + "/kind");
    auto k = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const KindName& n) { return kind == n.name; });
    if (k == std::end(kKinds))
      r.fail(path + "/kind", "expected \"picture\", \"button\", \"text\" or \"clip\", found " + shortDump(v["kind"]));
    pl.design.kind = k->kind;
    bit = k->bit;
  }
  // Text fields let taps through unless the data says otherwise, as they do in code.
  if (pl.design.kind == Kind::Text) pl.design.mouseEnabled = false;

  bool hasSpan = false;
  for (const auto& [key, value] : v.items()) {
    const std::string p = pathKey(path, key);
    if (key == "kind") continue;
    if (key == "frame" || key == "span") {
      if (hasSpan) r.fail(p, "give either \"frame\" or \"span\", not both");
      hasSpan = true;
      if (key == "frame") {
        pl.from = pl.to = r.frame(value, p);
      } else {
        if (!value.is_array() || value.size() != 2) r.fail(p, "expected [first, last], found " + shortDump(value));
        pl.from = r.frame(value[0], p + "/0");
        pl.to = r.frame(value[1], p + "/1");
        if (pl.to < pl.from) r.fail(p, "the last frame comes before the first");
      }
      continue;
    }
    auto f = std::find_if(std::begin(kFields), std::end(kFields), [&k = key](const Field& x) { return k == x.key; });
    if (f == std::end(kFields)) r.fail(p, "unknown key");
    if (!(f->kinds & bit)) r.fail(p, "not a key of a " + std::string(kindName(pl.design.kind)));
    f->read(r, value, p, pl.design);
  }

  if (pl.design.kind == Kind::Clip && pl.design.symbol.empty()) r.fail(path, "a clip needs a \"symbol\"");
  if (frames == 0) {
    if (!hasSpan) r.fail(path, "a placement on the document timeline needs a \"frame\" or a \"span\"");
  } else if (!hasSpan) {
    pl.from = 1, pl.to = frames;
  } else if (pl.to > frames) {
    r.fail(path, "span " + std::to_string(pl.from) + "-" + std::to_string(pl.to) + " is past the last frame " +
                     std::to_string(frames));
  }
  return pl;
}

// `merged`: for a file's part of the document timeline, what other files gave it so far (its
// labels must agree); null for a symbol.
void readTimeline(const Reader& r, const json& v, const std::string& path, TimelineDef& def,
                  const TimelineDef* merged) {
  const bool isDocument = merged != nullptr;
  r.object(v, path);
  r.onlyKeys(v, path, {"frames", "labels", "placements"});
  if (v.contains("frames")) {
    int frames = r.frame(v["frames"], path + "/frames");
    def.frameCount = isDocument ? std::max(def.frameCount, frames) : frames;
  } else if (!isDocument) {
    def.frameCount = 1;
  }
  if (v.contains("labels")) {
    const std::string lp = path + "/labels";
    for (const auto& [label, value] : r.object(v["labels"], lp).items()) {
      const std::string p = pathKey(lp, label);
      int f = r.frame(value, p);
      if (!isDocument && f > def.frameCount)
        r.fail(p, "frame " + std::to_string(f) + " is past the last frame " + std::to_string(def.frameCount));
      for (const TimelineDef* known : {static_cast<const TimelineDef*>(&def), merged}) {
        if (!known) continue;
        auto old = known->labels.find(label);
        if (old != known->labels.end() && old->second != f)
          r.fail(p, "label \"" + label + "\" already names frame " + std::to_string(old->second));
      }
      def.labels[label] = f;
    }
  }
  if (v.contains("placements")) {
    const std::string pp = path + "/placements";
    const json& list = v["placements"];
    if (!list.is_array()) r.fail(pp, "expected a list of placements, found " + shortDump(list));
    for (std::size_t i = 0; i < list.size(); ++i)
      def.placements.push_back(readPlacement(r, list[i], pp + "/" + std::to_string(i), isDocument ? 0 : def.frameCount));
  }
}

// ---------------------------------------------------------------------------
// Checking

std::string span(int from, int to) {
  return from == to ? "frame " + std::to_string(from) : "frames " + std::to_string(from) + "-" + std::to_string(to);
}

std::string label(const Placement& p, std::size_t index) {
  if (!p.design.name.empty()) return p.design.name;
  return "#" + std::to_string(index) + " (" + kindName(p.design.kind) + ")";
}

std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", std::round(v * 100) / 100);
  return buf;
}

Matrix localMatrix(const ObjectSpec& s) {
  // The runtime's own transform, so the check sees what hit testing sees.
  DisplayObject o;
  o.setX(s.x), o.setY(s.y);
  o.setScale(s.scaleX, s.scaleY);
  o.setRotation(s.rotation);
  return o.localMatrix();
}

Rect boundsOf(const Matrix& m, double w, double h) {
  Point c[4] = {m.apply({0, 0}), m.apply({w, 0}), m.apply({0, h}), m.apply({w, h})};
  double x0 = c[0].x, x1 = x0, y0 = c[0].y, y1 = y0;
  for (const auto& p : c) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

bool overlaps(const Rect& a, const Rect& b) {
  constexpr double eps = 1e-6;
  return std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x) > eps &&
         std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y) > eps;
}

bool live(const Placement& p, int frame) { return p.from <= frame && frame <= p.to; }

// Runs of frames on which the same placements live: [first, last] pairs.
std::vector<std::pair<int, int>> segments(const TimelineDef& def) {
  std::set<int> starts = {1};
  for (const auto& p : def.placements) {
    starts.insert(p.from);
    starts.insert(p.to + 1);
  }
  std::vector<std::pair<int, int>> out;
  for (auto it = starts.begin(); it != starts.end() && *it <= def.frameCount; ++it) {
    auto next = std::next(it);
    int last = next == starts.end() ? def.frameCount : std::min(def.frameCount, *next - 1);
    out.emplace_back(*it, last);
  }
  return out;
}

// Something that would take a tap: where it lies on the stage and whose it is.
struct Cover {
  Rect rect;
  std::string name;
};

constexpr int kMaxDepth = 16;

class Checker {
public:
  Checker(const Library& library, const ArtExists& artExists) : lib_(library), artExists_(artExists) {}

  std::vector<std::string> run(const TimelineDef& document) {
    checkTimeline("document", document);
    for (const auto& [name, def] : lib_.symbols()) checkTimeline("symbol " + name, *def);
    std::vector<const TimelineDef*> stack;
    walk("document", "document", document, Matrix{}, {}, stack);
    // Symbols no placement reaches are made by code: checked where they stand at the origin.
    for (const auto& [name, def] : lib_.symbols())
      if (!reached_.count(name)) walk("symbol " + name, "symbol " + name, *def, Matrix{}, {}, stack);
    return problems_;
  }

private:
  // Problems seen once per key, so one fault inside a clip placed on many frames is one line.
  void add(const std::string& key, const std::string& message) {
    if (seen_.insert(key).second) problems_.push_back(message);
  }

  // Checks of one timeline on its own: art, symbols, spans, labels and names.
  void checkTimeline(const std::string& where, const TimelineDef& def) {
    const auto& ps = def.placements;
    for (std::size_t i = 0; i < ps.size(); ++i) {
      const Placement& p = ps[i];
      const std::string at = where + ": " + label(p, i) + ": ";
      for (const std::string* art : {&p.design.art, &p.design.overArt, &p.design.downArt})
        if (!art->empty() && !artExists_(*art)) add(at + *art, at + "no art \"" + *art + "\"");
      if (p.design.kind == Kind::Clip && !lib_.find(p.design.symbol))
        add(at + "symbol", at + "unknown symbol \"" + p.design.symbol + "\"");
      if (p.to > def.frameCount)
        add(at + "span", at + span(p.from, p.to) + " is past the last frame " + std::to_string(def.frameCount));
    }
    for (const auto& [name, frame] : def.labels)
      if (frame > def.frameCount)
        add(where + name, where + ": label \"" + name + "\" names frame " + std::to_string(frame) +
                              ", past the last frame " + std::to_string(def.frameCount));
    std::map<std::string, std::vector<std::size_t>> byName;
    for (std::size_t i = 0; i < ps.size(); ++i)
      if (!ps[i].design.name.empty()) byName[ps[i].design.name].push_back(i);
    for (const auto& [name, idx] : byName)
      for (std::size_t a = 0; a < idx.size(); ++a)
        for (std::size_t b = a + 1; b < idx.size(); ++b) {
          int from = std::max(ps[idx[a]].from, ps[idx[b]].from), to = std::min(ps[idx[a]].to, ps[idx[b]].to);
          if (from <= to)
            add(where + name + std::to_string(idx[a]) + "/" + std::to_string(idx[b]),
                where + " " + span(from, to) + ": two objects named " + name);
        }
  }

  // What of a placement, in its designed state, takes taps: its own rect, or for a clip
  // whatever its frame 1 shows.
  void tappable(const ObjectSpec& s, const Matrix& parent, const std::string& owner, std::vector<Cover>& out,
                int depth) const {
    if (!s.visible || depth > kMaxDepth) return;
    Matrix m = parent * localMatrix(s);
    if (s.kind == Kind::Clip) {
      if (const TimelineDef* def = lib_.find(s.symbol))
        for (const auto& p : def->placements)
          if (live(p, 1)) tappable(p.design, m, owner, out, depth + 1);
      return;
    }
    if (s.mouseEnabled && s.w > 0 && s.h > 0) out.push_back({boundsOf(m, s.w, s.h), owner});
  }

  // Buttons of a timeline shown with transform `m`, under the `above` tappables of its
  // ancestors' later siblings, on every run of frames. `key` names the chain without frames.
  void walk(const std::string& where, const std::string& key, const TimelineDef& def, const Matrix& m,
            const std::vector<Cover>& above, std::vector<const TimelineDef*>& stack) {
    if (std::find(stack.begin(), stack.end(), &def) != stack.end() || stack.size() > kMaxDepth) {
      add("nest" + def.name, "symbol " + def.name + " contains itself");
      return;
    }
    stack.push_back(&def);
    const auto& ps = def.placements;
    for (auto [from, to] : segments(def)) {
      std::vector<std::size_t> shown;
      for (std::size_t i = 0; i < ps.size(); ++i)
        if (live(ps[i], from)) shown.push_back(i);
      const std::string at = where + " " + span(from, to);
      for (std::size_t k = 0; k < shown.size(); ++k) {
        const Placement& p = ps[shown[k]];
        if (p.design.kind != Kind::Button && p.design.kind != Kind::Clip) continue;
        std::vector<Cover> covers = above;
        for (std::size_t j = k + 1; j < shown.size(); ++j) {
          const Placement& q = ps[shown[j]];
          tappable(q.design, m, label(q, shown[j]), covers, 0);
        }
        const Matrix pm = m * localMatrix(p.design);
        const std::string pkey = key + "/" + std::to_string(shown[k]);
        if (p.design.kind == Kind::Button) {
          checkButton(at, pkey, label(p, shown[k]), p.design, pm, covers);
        } else if (const TimelineDef* sym = lib_.find(p.design.symbol)) {
          reached_.insert(p.design.symbol);
          walk(at + " > " + label(p, shown[k]), pkey, *sym, pm, covers, stack);
        }
      }
    }
    stack.pop_back();
  }

  void checkButton(const std::string& at, const std::string& key, const std::string& name, const ObjectSpec& s,
                   const Matrix& m, const std::vector<Cover>& covers) {
    const Rect r = boundsOf(m, s.w, s.h);
    const std::string what = at + ": button " + name + " (" + num(r.x) + ", " + num(r.y) + ", " + num(r.w) + " x " +
                             num(r.h) + ")";
    constexpr double eps = 1e-6;
    const double sideW = std::hypot(m.a, m.b) * s.w, sideH = std::hypot(m.c, m.d) * s.h;
    if (sideW < kMinHotspot - eps || sideH < kMinHotspot - eps)
      add(key + "small", what + " is smaller than 40 x 40");
    if (r.x < -eps || r.y < -eps || r.x + r.w > Stage::kDesignWidth + eps || r.y + r.h > Stage::kDesignHeight + eps)
      add(key + "off", what + " lies off the stage");
    for (const Cover& c : covers)
      if (overlaps(r, c.rect)) {
        add(key + "covered" + c.name, what + " is covered by " + c.name);
        break;
      }
  }

  const Library& lib_;
  const ArtExists& artExists_;
  std::vector<std::string> problems_;
  std::set<std::string> seen_;
  std::set<std::string> reached_;
};

}  // namespace

bool parseColour(const std::string& text, std::uint32_t& rgb) {
  if (text.size() != 6 || !std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
    return false;
  rgb = static_cast<std::uint32_t>(std::stoul(text, nullptr, 16));
  return true;
}

void loadContent(const json& data, const std::string& source, Library& library, TimelineDef& document) {
  Reader r(source);
  r.object(data, "");
  r.onlyKeys(data, "", {"symbols", "timeline"});
  // Everything is read aside first, so a bad file leaves the library and the document as they were.
  std::vector<TimelineDef> symbols;
  if (data.contains("symbols")) {
    for (const auto& [name, value] : r.object(data["symbols"], "/symbols").items()) {
      const std::string p = pathKey("/symbols", name);
      if (library.find(name)) r.fail(p, "symbol \"" + name + "\" is defined twice");
      TimelineDef& def = symbols.emplace_back();
      def.name = name;
      readTimeline(r, value, p, def, nullptr);
    }
  }
  // This file's part of the document timeline, merged in place once it is all read: copying
  // the document per file would make loading grow with files times placements.
  TimelineDef part;
  if (data.contains("timeline")) readTimeline(r, data["timeline"], "/timeline", part, &document);
  for (auto& def : symbols) {
    std::string name = def.name;
    library.define(name) = std::move(def);
  }
  document.frameCount = std::max(document.frameCount, part.frameCount);
  document.labels.merge(part.labels);
  document.placements.insert(document.placements.end(), std::make_move_iterator(part.placements.begin()),
                             std::make_move_iterator(part.placements.end()));
}

void checkNesting(const Library& library) {
  // Depth first without recursion, so that a long chain of symbols cannot overflow the stack
  // here either. A symbol is new, on the path being walked, or done: no cycle runs through it
  // and the clips it holds nest `depth` deep, itself included.
  struct Seen {
    bool onPath = false, done = false;
    int depth = 1;
  };
  std::map<const TimelineDef*, Seen> seen;
  struct Step {
    const TimelineDef* def;
    std::size_t next;  // the placement to look at next
  };
  auto symbolOf = [&](const Placement& p) { return p.design.kind == Kind::Clip ? library.find(p.design.symbol) : nullptr; };
  for (const auto& [root, rootDef] : library.symbols()) {
    if (seen[rootDef.get()].done) continue;
    std::vector<Step> path{{rootDef.get(), 0}};
    seen[rootDef.get()].onPath = true;
    while (!path.empty()) {
      const Step top = path.back();
      if (top.next == top.def->placements.size()) {
        Seen& s = seen[top.def];
        for (const Placement& p : top.def->placements)
          if (const TimelineDef* sym = symbolOf(p)) s.depth = std::max(s.depth, seen[sym].depth + 1);
        if (s.depth > kMaxNesting)
          throw ContentError("symbol " + top.def->name + " nests clips " + std::to_string(s.depth) +
                             " deep, more than " + std::to_string(kMaxNesting));
        s.onPath = false, s.done = true;
        path.pop_back();
        continue;
      }
      ++path.back().next;
      // An unknown symbol makes an empty clip; the content check reports it.
      const TimelineDef* sym = symbolOf(top.def->placements[top.next]);
      if (!sym) continue;
      Seen& s = seen[sym];
      if (s.done) continue;
      if (!s.onPath) {
        s.onPath = true;
        path.push_back({sym, 0});
        continue;
      }
      if (sym == top.def) throw ContentError("symbol " + sym->name + " places a clip of itself");
      std::string cycle;
      for (auto it = std::find_if(path.begin(), path.end(), [&](const Step& x) { return x.def == sym; });
           it != path.end(); ++it)
        cycle += it->def->name + " > ";
      throw ContentError("symbols place clips of each other: " + cycle + sym->name);
    }
  }
}

std::vector<std::string> checkContent(const Library& library, const TimelineDef& document, const ArtExists& artExists) {
  return Checker(library, artExists).run(document);
}

}  // namespace rt
