#include "render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <unordered_map>

#include "platform/log.h"
#include "runtime/clip.h"
#include "render/text.h"

namespace render {
namespace {

using rt::Matrix;
using rt::Rect;

void setColor(cairo_t* cr, std::uint32_t rgb, double alpha) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                        (rgb & 0xFF) / 255.0, alpha);
}

cairo_matrix_t toCairo(const Matrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

// Light text on dark fills, dark text on light ones.
std::uint32_t labelColorOn(std::uint32_t fill) {
  double luma = 0.299 * ((fill >> 16) & 0xFF) + 0.587 * ((fill >> 8) & 0xFF) + 0.114 * (fill & 0xFF);
  return luma < 128 ? 0xFFFFFF : 0x202020;
}

TextStyle labelStyle(const std::string& text, double w, double h) {
  TextStyle s;
  s.text = text;
  s.size = std::clamp(std::min(h * 0.4, w * 0.2), 8.0, 32.0);
  s.align = rt::Align::Center;
  s.middle = true;
  return s;
}

std::string num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

// A target coordinate as whole pixels; far-off values are held where int still holds them.
int px(double v) { return static_cast<int>(std::clamp(v, -1e7, 1e7)); }

std::string matrixKey(const Matrix& m) {
  return num(m.a) + "," + num(m.b) + "," + num(m.c) + "," + num(m.d) + "," + num(m.tx) + "," + num(m.ty);
}

std::string lookKey(double alpha, std::optional<std::uint32_t> color) {
  return num(alpha) + (color ? "#" + std::to_string(*color) : std::string());
}

Box intersect(const Box& a, const Box& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

bool contains(const Box& outer, const Box& inner) {
  return outer.x0 <= inner.x0 && outer.y0 <= inner.y0 && inner.x1 <= outer.x1 && inner.y1 <= outer.y1;
}

// The target's bounding box of a local rectangle; false when it misses a W x H target.
bool deviceBox(const Matrix& m, double x, double y, double w, double h, int W, int H, double& x0, double& y0,
               double& x1, double& y1) {
  rt::Point corners[4] = {m.apply({x, y}), m.apply({x + w, y}), m.apply({x, y + h}), m.apply({x + w, y + h})};
  x0 = x1 = corners[0].x;
  y0 = y1 = corners[0].y;
  for (const auto& p : corners) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1) && x1 > 0 && y1 > 0 &&
         x0 < W && y0 < H;
}

// The raster size of an object of model size w x h under m: its sides as they land.
bool rasterSize(const Matrix& m, double w, double h, int& pw, int& ph) {
  double sx = std::hypot(m.a, m.b) * w, sy = std::hypot(m.c, m.d) * h;
  if (!(sx > 0 && sy > 0)) return false;
  pw = static_cast<int>(std::clamp(std::round(sx), 1.0, double(kMaxRasterSide)));
  ph = static_cast<int>(std::clamp(std::round(sy), 1.0, double(kMaxRasterSide)));
  return true;
}

using Surface = std::shared_ptr<cairo_surface_t>;
Surface keep(cairo_surface_t* s) { return Surface(cairo_surface_reference(s), cairo_surface_destroy); }

}  // namespace

// One thing the frame paints: a raster copied at whole pixels, a raster resampled under its
// matrix, a flat shape, or a container's children composited as one picture. `key` says
// everything that decides its pixels, so two frames with equal keys look the same there.
struct Renderer::Item {
  enum class Op { Copy, Resample, Fill, Group } op = Op::Copy;
  Box box;  // the target pixels it may touch
  std::string key;
  Surface raster;
  Matrix m;
  double w = 0, h = 0;
  double alpha = 1;
  std::optional<std::uint32_t> color;  // mask colour, the fill of a shape, a group's tint
  bool ellipse = false;
  bool clip = false;         // a group drawn inside its box only
  std::vector<Item> items;   // a group's children, bottom first
};

namespace {

using Item = Renderer::Item;

// Walks the display list top down into the items a frame paints, bottom first. Whatever
// lies wholly under an opaque item above it is left out before its raster is made or its
// text laid out.
class Collector {
public:
  Collector(ArtCache& cache, int w, int h) : cache_(cache), W_(w), H_(h) {}

  std::vector<Item> frame(const rt::Stage& stage, const Matrix& stretch) {
    std::vector<Item> out;
    std::vector<Box> covers;
    children(stage, stretch, out, covers);
    std::reverse(out.begin(), out.end());
    return out;
  }

private:
  // `out` and `covers` grow top first.
  void children(const rt::Container& c, const Matrix& m, std::vector<Item>& out, std::vector<Box>& covers) {
    const auto& kids = c.children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) object(**it, m, out, covers);
  }

  bool hidden(const Box& b, const std::vector<Box>& covers) const {
    const Box on = intersect(b, {0, 0, W_, H_});
    if (on.empty()) return true;
    return std::any_of(covers.begin(), covers.end(), [&](const Box& c) { return contains(c, on); });
  }

  bool everythingHidden(const std::vector<Box>& covers) const { return hidden({0, 0, W_, H_}, covers); }

  void object(const rt::DisplayObject& o, const Matrix& parent, std::vector<Item>& out, std::vector<Box>& covers) {
    if (!o.visible() || o.alpha() <= 0 || everythingHidden(covers)) return;
    Matrix m = parent * o.localMatrix();
    if (auto* c = dynamic_cast<const rt::Container*>(&o)) {
      container(*c, m, out, covers);
      return;
    }
    Look look{o.alpha(), o.tint()};
    switch (o.kind()) {
      case rt::Kind::Picture: picture(static_cast<const rt::Picture&>(o), m, look, out, covers); break;
      case rt::Kind::Button: button(static_cast<const rt::SimpleButton&>(o), m, look, out, covers); break;
      case rt::Kind::Text: text(static_cast<const rt::TextField&>(o), m, look, out, covers); break;
      default: break;
    }
  }

  struct Look {
    double alpha;
    std::optional<std::uint32_t> tint;
  };

  // Alpha and tint of a container apply to its children as one picture.
  void container(const rt::Container& c, const Matrix& m, std::vector<Item>& out, std::vector<Box>& covers) {
    if (c.children().empty()) return;
    if (c.alpha() >= 1 && !c.tint()) {
      children(c, m, out, covers);
      return;
    }
    // The group is only as big as what the container covers on the target (children
    // sized by their text have no bounds yet: then the whole target).
    Item g;
    g.op = Item::Op::Group;
    g.alpha = c.alpha();
    g.color = c.tint();
    Rect b = c.localBounds();
    double x0, y0, x1, y1;
    if (!deviceBox(m, b.x, b.y, b.w, b.h, x0, y0, x1, y1)) return;
    g.clip = !b.empty();
    g.box = g.clip ? Box{px(std::floor(x0)) - 1, px(std::floor(y0)) - 1, px(std::floor(x0) + std::ceil(x1 - x0)) + 2,
                         px(std::floor(y0) + std::ceil(y1 - y0)) + 2}
                   : Box{0, 0, W_, H_};
    if (hidden(g.box, covers)) return;
    // What is opaque inside the group hides only what lies below it in the group.
    std::vector<Box> inner = covers;
    children(c, m, g.items, inner);
    if (g.items.empty()) return;
    std::reverse(g.items.begin(), g.items.end());
    g.key = "group" + std::to_string(g.box.x0) + "," + std::to_string(g.box.y0) + "," + std::to_string(g.box.x1) + "," +
            std::to_string(g.box.y1) + (g.clip ? "c" : "") + ":" + lookKey(g.alpha, g.color) + "[";
    for (const Item& i : g.items) g.key += i.key + ";";
    g.key += "]";
    out.push_back(std::move(g));
  }

  void picture(const rt::Picture& p, const Matrix& m, const Look& look, std::vector<Item>& out,
               std::vector<Box>& covers) {
    double w = p.width(), h = p.height();
    if (!p.art().empty()) {
      art(p.art(), p.caption().empty() ? p.art() : p.caption(), m, w, h, look, out, covers);
    } else if (p.fill()) {
      shape(*p.fill(), p.ellipse(), m, w, h, look, out, covers);
    } else if (!p.caption().empty()) {
      placeholder(p.caption(), m, w, h, look, out, covers);
    }
  }

  void button(const rt::SimpleButton& b, const Matrix& m, const Look& look, std::vector<Item>& out,
              std::vector<Box>& covers) {
    double w = b.width(), h = b.height();
    const std::string& a = b.currentArt();
    if (!a.empty()) {
      art(a, b.label.empty() ? a : b.label, m, w, h, look, out, covers);
    } else if (b.fill && b.label.empty()) {
      shape(*b.fill, false, m, w, h, look, out, covers);
    } else if (!b.label.empty()) {
      labelledButton(b, m, w, h, look, out, covers);
    }
    // Neither art, fill nor label: an invisible hotspot.
  }

  void text(const rt::TextField& t, const Matrix& m, const Look& look, std::vector<Item>& out,
            std::vector<Box>& covers) {
    if (t.text().empty()) return;
    TextStyle style{t.text(), t.fontSize(), t.bold(), t.align(), false};
    double w = t.width(), h = t.height();
    if (w <= 0 || h <= 0) {  // sized by its text
      double mw, mh;
      measureText(style, w, mw, mh);
      if (w <= 0) w = mw;
      if (h <= 0) h = mh;
    }
    Placing at;
    if (!place(m, w, h, covers, at)) return;
    // The parts of each colour: the field's own before the first run, then each run's.
    std::vector<std::pair<std::uint32_t, std::pair<std::size_t, std::size_t>>> parts;
    const auto& runs = t.colorRuns();
    const std::size_t end = t.text().size();
    parts.push_back({t.color(), {0, runs.empty() ? end : std::min(runs[0].from, end)}});
    for (std::size_t i = 0; i < runs.size(); ++i) {
      const std::size_t to = i + 1 < runs.size() ? std::min(runs[i + 1].from, end) : end;
      parts.push_back({runs[i].color, {std::min(runs[i].from, end), to}});
    }
    std::vector<std::uint32_t> colours;
    for (const auto& [c, range] : parts)
      if (range.first < range.second && std::find(colours.begin(), colours.end(), c) == colours.end())
        colours.push_back(c);
    for (std::uint32_t colour : colours) {
      style.hidden.clear();
      if (colours.size() > 1)
        for (const auto& [c, range] : parts)
          if (c != colour && range.first < range.second) style.hidden.push_back(range);
      std::string key = textKey(style, w, h, at.pw, at.ph);
      cairo_surface_t* r = cache_.find(key);
      if (!r) r = cache_.store(key, rasterizeText(style, w, h, at.pw, at.ph));
      blit(key, r, m, w, h, at, look.alpha, look.tint.value_or(colour), out, covers);
    }
  }

  void art(const std::string& name, const std::string& caption, const Matrix& m, double w, double h,
           const Look& look, std::vector<Item>& out, std::vector<Box>& covers) {
    Placing at;
    if (!place(m, w, h, covers, at)) return;
    if (cairo_surface_t* r = cache_.artRaster(name, at.pw, at.ph)) {
      blit(ArtCache::artKey(name, at.pw, at.ph), r, m, w, h, at, look.alpha, look.tint, out, covers);
    } else {
      placeholder(caption, m, w, h, look, out, covers);
    }
  }

  // Stands in for art that does not exist (yet): a grey box with its name.
  void placeholder(const std::string& caption, const Matrix& m, double w, double h, const Look& look,
                   std::vector<Item>& out, std::vector<Box>& covers) {
    drawnOnce("placeholder", caption, m, w, h, look, out, covers, [&](cairo_t* cr) {
      setColor(cr, 0xBDBDBD, 1);
      cairo_paint(cr);
      double line = std::min(2.0, std::min(w, h) / 4);
      cairo_rectangle(cr, line / 2, line / 2, w - line, h - line);
      cairo_set_line_width(cr, line);
      setColor(cr, 0x555555, 1);
      cairo_stroke(cr);
      setColor(cr, 0x333333, 1);
      drawText(cr, labelStyle(caption, w, h), w, h);
    });
  }

  void labelledButton(const rt::SimpleButton& b, const Matrix& m, double w, double h, const Look& look,
                      std::vector<Item>& out, std::vector<Box>& covers) {
    std::string fill = b.fill ? std::to_string(*b.fill) : "none";
    drawnOnce("button", fill + ":" + b.label, m, w, h, look, out, covers, [&](cairo_t* cr) {
      if (b.fill) {
        setColor(cr, *b.fill, 1);
        cairo_paint(cr);
      }
      setColor(cr, b.fill ? labelColorOn(*b.fill) : 0x202020, 1);
      drawText(cr, labelStyle(b.label, w, h), w, h);
    });
  }

  // A look drawn with cairo in model units, once per pixel size, then kept as a raster.
  template <class Draw>
  void drawnOnce(const char* kind, const std::string& detail, const Matrix& m, double w, double h,
                 const Look& look, std::vector<Item>& out, std::vector<Box>& covers, Draw draw) {
    Placing at;
    if (!place(m, w, h, covers, at)) return;
    std::string key = std::string(kind) + "@" + std::to_string(at.pw) + "x" + std::to_string(at.ph) + ":" + detail;
    cairo_surface_t* r = cache_.find(key);
    if (!r) {
      r = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, at.pw, at.ph);
      cairo_t* cr = cairo_create(r);
      cairo_scale(cr, at.pw / w, at.ph / h);
      draw(cr);
      cairo_destroy(cr);
      cairo_surface_flush(r);
      r = cache_.store(key, r);
    }
    blit(key, r, m, w, h, at, look.alpha, look.tint, out, covers);
  }

  void shape(std::uint32_t fill, bool ellipse, const Matrix& m, double w, double h, const Look& look,
             std::vector<Item>& out, std::vector<Box>& covers) {
    double x0, y0, x1, y1;
    if (w <= 0 || h <= 0 || !deviceBox(m, 0, 0, w, h, x0, y0, x1, y1)) return;
    Item i;
    i.op = Item::Op::Fill;
    i.box = outerBox(x0, y0, x1, y1);
    if (hidden(i.box, covers)) return;
    i.m = m, i.w = w, i.h = h, i.ellipse = ellipse;
    i.alpha = look.alpha;
    i.color = look.tint.value_or(fill);
    i.key = std::string(ellipse ? "ellipse" : "rect") + num(w) + "x" + num(h) + "@" + matrixKey(m) + ":" +
            lookKey(i.alpha, i.color);
    // An upright opaque rectangle hides the whole pixels it fills.
    if (!ellipse && look.alpha >= 1 && m.b == 0 && m.c == 0)
      covers.push_back({px(std::ceil(x0)), px(std::ceil(y0)), px(std::floor(x1)), px(std::floor(y1))});
    out.push_back(std::move(i));
  }

  // Where an object of model size w x h lands: its raster size, whether it is a plain
  // copy at whole pixels, and the target pixels it may touch.
  struct Placing {
    int pw = 0, ph = 0;
    bool upright = false;
    Box box;
  };

  bool place(const Matrix& m, double w, double h, const std::vector<Box>& covers, Placing& at) const {
    double x0, y0, x1, y1;
    if (!(w > 0 && h > 0) || !deviceBox(m, 0, 0, w, h, x0, y0, x1, y1)) return false;
    if (!rasterSize(m, w, h, at.pw, at.ph)) return false;
    at.upright = m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0 && at.pw == std::lround(w * m.a) &&
                 at.ph == std::lround(h * m.d);
    if (at.upright) {
      int x = px(std::round(m.tx)), y = px(std::round(m.ty));
      at.box = {x, y, x + at.pw, y + at.ph};
    } else {
      at.box = outerBox(x0, y0, x1, y1);
    }
    return !hidden(at.box, covers);
  }

  // Paints the raster `key` over the model box w x h under m. With a colour, the raster
  // is a mask: the colour shows through its alpha (tints, text). Turned, skewed or flipped
  // objects use a raster resampled once for their matrix; every frame is then plain copies
  // at whole-pixel offsets, which is what pixman does fastest.
  void blit(const std::string& key, cairo_surface_t* r, const Matrix& m, double w, double h, const Placing& at,
            double alpha, std::optional<std::uint32_t> color, std::vector<Item>& out, std::vector<Box>& covers) {
    Item i;
    i.alpha = alpha;
    i.color = color;
    Placed placed{r, 0, 0};
    if (!at.upright) {
      int rw = cairo_image_surface_get_width(r), rh = cairo_image_surface_get_height(r);
      cairo_matrix_t toTarget{m.a * w / rw, m.b * w / rw, m.c * h / rh, m.d * h / rh, 0, 0};
      placed = cache_.transformed(key, r, toTarget);
      if (!placed.surface) {  // too big to keep: resampled while drawing
        i.op = Item::Op::Resample;
        i.raster = keep(r);
        i.m = m, i.w = w, i.h = h;
        i.box = at.box;
        i.key = "resample:" + key + "@" + matrixKey(m) + ":" + lookKey(alpha, color);
        out.push_back(std::move(i));
        return;
      }
    }
    i.op = Item::Op::Copy;
    i.raster = keep(placed.surface);
    const int x = px(std::round(m.tx)) + placed.x, y = px(std::round(m.ty)) + placed.y;
    i.box = {x, y, x + cairo_image_surface_get_width(placed.surface), y + cairo_image_surface_get_height(placed.surface)};
    if (hidden(i.box, covers)) return;
    i.key = key + (at.upright ? "" : "|" + matrixKey(m)) + "@" + std::to_string(x) + "," + std::to_string(y) + ":" +
            lookKey(alpha, color);
    // Opaque art (kept without alpha) hides what lies below it, tinted or not.
    if (alpha >= 1 && cairo_image_surface_get_format(placed.surface) == CAIRO_FORMAT_RGB24) covers.push_back(i.box);
    out.push_back(std::move(i));
  }

  // Whole target pixels around a device box, with a pixel to spare for antialiasing.
  static Box outerBox(double x0, double y0, double x1, double y1) {
    return {px(std::floor(x0)) - 1, px(std::floor(y0)) - 1, px(std::ceil(x1)) + 1, px(std::ceil(y1)) + 1};
  }

  bool deviceBox(const Matrix& m, double x, double y, double w, double h, double& x0, double& y0, double& x1,
                 double& y1) const {
    return render::deviceBox(m, x, y, w, h, W_, H_, x0, y0, x1, y1);
  }

  ArtCache& cache_;
  int W_, H_;
};

void paint(cairo_t* cr, cairo_surface_t* r, cairo_filter_t filter, double alpha, std::optional<std::uint32_t> color) {
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(r);
  cairo_pattern_set_filter(pattern, filter);
  if (color) {
    setColor(cr, *color, alpha);
    cairo_mask(cr, pattern);
  } else {
    cairo_set_source(cr, pattern);
    cairo_paint_with_alpha(cr, alpha);
  }
  cairo_pattern_destroy(pattern);
}

bool touches(const Item& i, const cairo_region_t* region) {
  cairo_rectangle_int_t r{i.box.x0, i.box.y0, i.box.x1 - i.box.x0, i.box.y1 - i.box.y0};
  return r.width > 0 && r.height > 0 && cairo_region_contains_rectangle(region, &r) != CAIRO_REGION_OVERLAP_OUT;
}

// Paints the items that reach into `region`; the caller has clipped cr to it.
void paintItems(cairo_t* cr, const std::vector<Item>& items, const cairo_region_t* region) {
  for (const Item& i : items) {
    if (!touches(i, region)) continue;
    switch (i.op) {
      case Item::Op::Copy:
        cairo_identity_matrix(cr);
        cairo_translate(cr, i.box.x0, i.box.y0);
        paint(cr, i.raster.get(), CAIRO_FILTER_NEAREST, i.alpha, i.color);
        break;
      case Item::Op::Resample: {
        cairo_matrix_t cm = toCairo(i.m);
        cairo_set_matrix(cr, &cm);
        cairo_scale(cr, i.w / cairo_image_surface_get_width(i.raster.get()),
                    i.h / cairo_image_surface_get_height(i.raster.get()));
        paint(cr, i.raster.get(), CAIRO_FILTER_BILINEAR, i.alpha, i.color);
        break;
      }
      case Item::Op::Fill: {
        cairo_matrix_t cm = toCairo(i.m);
        cairo_set_matrix(cr, &cm);
        if (i.ellipse) {
          cairo_save(cr);
          cairo_translate(cr, i.w / 2, i.h / 2);
          cairo_scale(cr, i.w / 2, i.h / 2);
          cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
          cairo_restore(cr);
        } else {
          cairo_rectangle(cr, 0, 0, i.w, i.h);
        }
        setColor(cr, *i.color, i.alpha);
        cairo_fill(cr);
        break;
      }
      case Item::Op::Group: {
        cairo_save(cr);
        if (i.clip) {
          cairo_identity_matrix(cr);
          cairo_rectangle(cr, i.box.x0, i.box.y0, i.box.x1 - i.box.x0, i.box.y1 - i.box.y0);
          cairo_clip(cr);
        }
        cairo_push_group(cr);
        paintItems(cr, i.items, region);
        cairo_pattern_t* group = cairo_pop_group(cr);
        if (i.color) {
          setColor(cr, *i.color, i.alpha);
          cairo_mask(cr, group);
        } else {
          cairo_set_source(cr, group);
          cairo_paint_with_alpha(cr, i.alpha);
        }
        cairo_pattern_destroy(group);
        cairo_restore(cr);
        break;
      }
    }
  }
}


}  // namespace

Renderer::Renderer(std::string artRoot, std::size_t cacheBytes)
    : cache_(std::move(artRoot), cacheBytes) {}

Renderer::~Renderer() = default;

std::vector<Renderer::Item> Renderer::collect(const rt::Stage& stage, int width, int height) {
  // The screen is stretched exactly onto the whole target; the stage stands in its viewport.
  Matrix stretch =
      Matrix{width / rt::Stage::kDesignWidth, 0, 0, height / rt::Stage::kDesignHeight, 0, 0} * stage.stageToScreen();
  // The stage itself is the root of stage space (as in hit testing): only its children move.
  cache_.beginFrame();
  std::vector<Item> items = Collector(cache_, width, height).frame(stage, stretch);
  cache_.endFrame(static_cast<std::size_t>(kSpareWindows) * static_cast<std::size_t>(width) *
                  static_cast<std::size_t>(height) * 4);
  // The screen around a stage that does not fill it is dark, under whatever stands there.
  const rt::Rect v = stage.viewport();
  const double W = rt::Stage::kDesignWidth, H = rt::Stage::kDesignHeight;
  const Matrix screen{width / W, 0, 0, height / H, 0, 0};
  const rt::Rect sides[] = {{0, 0, W, v.y}, {0, v.y + v.h, W, H - v.y - v.h}, {0, v.y, v.x, v.h},
                            {v.x + v.w, v.y, W - v.x - v.w, v.h}};
  std::vector<Item> dark;
  for (const rt::Rect& r : sides) {
    if (r.w <= 0 || r.h <= 0) continue;
    Item i;
    i.op = Item::Op::Fill;
    i.m = screen * Matrix{1, 0, 0, 1, r.x, r.y};
    i.w = r.w, i.h = r.h;
    i.color = kLetterbox;
    i.box = {px(std::floor(r.x * width / W)) - 1, px(std::floor(r.y * height / H)) - 1,
             px(std::ceil((r.x + r.w) * width / W)) + 1, px(std::ceil((r.y + r.h) * height / H)) + 1};
    i.key = "letterbox" + num(r.w) + "x" + num(r.h) + "@" + matrixKey(i.m);
    dark.push_back(std::move(i));
  }
  items.insert(items.begin(), std::make_move_iterator(dark.begin()), std::make_move_iterator(dark.end()));
  return items;
}

namespace {

// How many frames either side of a clip's current one count as the views to come.
constexpr int kReach = 3;

// The art that `frame` of a timeline shows in its designed state under m, as the renderer
// would rasterise it on a W x H target; nested clips show their first frame.
template <class Add>
void artOf(const rt::TimelineDef& def, const rt::Library* library, int frame, const Matrix& m, int W, int H,
           int depth, Add& add) {
  for (const rt::Placement& p : def.placements) {
    const rt::ObjectSpec& d = p.design;
    if (frame < p.from || frame > p.to || !d.visible || d.alpha <= 0) continue;
    const Matrix pm = m * rt::placeMatrix(d.x, d.y, d.scaleX, d.scaleY, d.rotation);
    if (d.kind == rt::Kind::Clip) {
      const rt::TimelineDef* symbol = library ? library->find(d.symbol) : nullptr;
      if (symbol && depth < 4) artOf(*symbol, library, 1, pm, W, H, depth + 1, add);
      continue;
    }
    if (d.art.empty() || (d.kind != rt::Kind::Picture && d.kind != rt::Kind::Button)) continue;
    double x0, y0, x1, y1;
    int pw, ph;
    if (d.w > 0 && d.h > 0 && deviceBox(pm, 0, 0, d.w, d.h, W, H, x0, y0, x1, y1) && rasterSize(pm, d.w, d.h, pw, ph))
      add(d.art, pw, ph);
  }
}

}  // namespace

bool Renderer::prepareNext() {
  if (!lastStage_ || lastWidth_ <= 0 || lastHeight_ <= 0) return false;
  if (planGeneration_ != lastGeneration_ || planWidth_ != lastWidth_ || planHeight_ != lastHeight_) {
    planGeneration_ = lastGeneration_, planWidth_ = lastWidth_, planHeight_ = lastHeight_;
    plan_.clear();
    planned_ = 0;
    auto add = [this](const std::string& art, int pw, int ph) { plan_.push_back({art, pw, ph}); };
    // Where the stage stands on the screen now (beside a banner, say), as collect() draws it.
    const Matrix stretch = Matrix{lastWidth_ / rt::Stage::kDesignWidth, 0, 0, lastHeight_ / rt::Stage::kDesignHeight, 0, 0} *
                           lastStage_->stageToScreen();
    for (const auto& child : lastStage_->children()) {
      const auto* clip = dynamic_cast<const rt::Clip*>(child.get());
      if (!clip || !clip->visible() || clip->totalFrames() < 2) continue;
      const Matrix m = stretch * clip->localMatrix();
      for (int step = 1; step <= kReach; ++step)
        for (int frame : {clip->currentFrame() + step, clip->currentFrame() - step})
          if (frame >= 1 && frame <= clip->totalFrames())
            artOf(clip->timeline(), clip->library(), frame, m, lastWidth_, lastHeight_, 0, add);
    }
  }
  // What is there already costs nothing: go on to the first picture that needs making.
  while (planned_ < plan_.size()) {
    const Wanted& w = plan_[planned_++];
    if (cache_.contains(ArtCache::artKey(w.art, w.pw, w.ph))) continue;
    if (!cache_.prepare(w.art, w.pw, w.ph)) continue;
    return planned_ < plan_.size();
  }
  cache_.releaseFreedMemory();
  return false;
}

void Renderer::paintRegion(cairo_t* cr, const std::vector<Item>& items, const cairo_region_t* region) {
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_reset_clip(cr);
  for (int k = 0; k < cairo_region_num_rectangles(region); ++k) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(region, k, &r);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
  }
  cairo_clip(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  setColor(cr, kBackground, 1);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  paintItems(cr, items, region);
  cairo_restore(cr);
}

std::vector<Box> Renderer::draw(const rt::Stage& stage, cairo_t* cr, int width, int height, bool whole) {
  std::uint64_t generation = rt::displayGeneration();
  std::vector<Item> items = collect(stage, width, height);
  std::vector<std::pair<std::string, Box>> shown;
  shown.reserve(items.size());
  for (const Item& i : items) shown.emplace_back(i.key, i.box);

  const Box all{0, 0, width, height};
  cairo_rectangle_int_t full{0, 0, width, height};
  cairo_region_t* region = cairo_region_create();
  whole = whole || &stage != lastStage_ || width != lastWidth_ || height != lastHeight_;
  if (whole) {
    cairo_region_union_rectangle(region, &full);
  } else {
    // What was shown and is shown again, in the same order among itself, keeps its pixels;
    // only where something appeared or went is drawn again.
    std::unordered_multimap<std::string, std::size_t> before;
    for (std::size_t k = 0; k < lastShown_.size(); ++k) before.emplace(lastShown_[k].first, k);
    std::vector<bool> kept(lastShown_.size(), false);
    std::size_t lastKept = 0;
    bool reordered = false, anyKept = false;
    auto damage = [&](const Box& b) {
      Box on = intersect(b, all);
      if (on.empty()) return;
      cairo_rectangle_int_t r{on.x0, on.y0, on.x1 - on.x0, on.y1 - on.y0};
      cairo_region_union_rectangle(region, &r);
    };
    for (const auto& [key, box] : shown) {
      std::size_t match = lastShown_.size();
      auto [from, to] = before.equal_range(key);
      for (auto it = from; it != to; ++it)
        if (!kept[it->second] && lastShown_[it->second].second == box && it->second < match) match = it->second;
      if (match == lastShown_.size()) {
        damage(box);
        continue;
      }
      kept[match] = true;
      if (anyKept && match < lastKept) reordered = true;
      lastKept = match, anyKept = true;
    }
    for (std::size_t k = 0; k < lastShown_.size(); ++k)
      if (!kept[k]) damage(lastShown_[k].second);
    if (reordered) cairo_region_union_rectangle(region, &full);
  }
  std::vector<Box> out;
  if (!cairo_region_is_empty(region)) {
    paintRegion(cr, items, region);
    for (int k = 0; k < cairo_region_num_rectangles(region); ++k) {
      cairo_rectangle_int_t r;
      cairo_region_get_rectangle(region, k, &r);
      out.push_back({r.x, r.y, r.x + r.width, r.y + r.height});
    }
    if (cairo_region_contains_rectangle(region, &full) == CAIRO_REGION_OVERLAP_IN) ++fullRedraws_;
    else ++partialRedraws_;
  }
  cairo_region_destroy(region);
  lastShown_ = std::move(shown);
  lastStage_ = &stage;
  lastGeneration_ = generation;
  lastWidth_ = width;
  lastHeight_ = height;
  return out;
}

std::vector<Box> Renderer::render(const rt::Stage& stage, cairo_t* cr, int width, int height) {
  return draw(stage, cr, width, height, true);
}

std::vector<Box> Renderer::render(const rt::Stage& stage, cairo_surface_t* target, int width, int height) {
  cairo_t* cr = cairo_create(target);
  auto out = render(stage, cr, width, height);
  cairo_destroy(cr);
  return out;
}

std::vector<Box> Renderer::update(const rt::Stage& stage, cairo_surface_t* target, int width, int height) {
  cairo_t* cr = cairo_create(target);
  auto out = draw(stage, cr, width, height, false);
  cairo_destroy(cr);
  return out;
}

bool Renderer::needsRender(const rt::Stage& stage, int width, int height) const {
  return &stage != lastStage_ || rt::displayGeneration() != lastGeneration_ ||
         width != lastWidth_ || height != lastHeight_;
}

bool Renderer::writePng(const rt::Stage& stage, const std::string& file, int width, int height) {
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    platform::logLine("Error Log:\tsnapshot size refused: " + std::to_string(width) + "x" +
                      std::to_string(height));
    return false;
  }
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(s);
  cairo_rectangle_int_t full{0, 0, width, height};
  cairo_region_t* region = cairo_region_create_rectangle(&full);
  paintRegion(cr, collect(stage, width, height), region);
  cairo_region_destroy(region);
  cairo_destroy(cr);
  cairo_status_t status = cairo_surface_write_to_png(s, file.c_str());
  cairo_surface_destroy(s);
  if (status != CAIRO_STATUS_SUCCESS) {
    platform::logLine("Error Log:\tsnapshot not written: " + file + " (" +
                      cairo_status_to_string(status) + ")");
    return false;
  }
  return true;
}

}  // namespace render
