#include "render/renderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "platform/log.h"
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

// One pass over the display list onto a target of W x H pixels.
class Painter {
public:
  Painter(cairo_t* cr, ArtCache& cache, int w, int h) : cr_(cr), cache_(cache), W_(w), H_(h) {}

  void object(const rt::DisplayObject& o, const Matrix& parent) {
    if (!o.visible() || o.alpha() <= 0) return;
    Matrix m = parent * o.localMatrix();
    if (auto* c = dynamic_cast<const rt::Container*>(&o)) {
      container(*c, m);
      return;
    }
    Look look{o.alpha(), o.tint()};
    switch (o.kind()) {
      case rt::Kind::Picture: picture(static_cast<const rt::Picture&>(o), m, look); break;
      case rt::Kind::Button: button(static_cast<const rt::SimpleButton&>(o), m, look); break;
      case rt::Kind::Text: text(static_cast<const rt::TextField&>(o), m, look); break;
      default: break;
    }
  }

  void children(const rt::Container& c, const Matrix& m) {
    for (const auto& child : c.children()) object(*child, m);
  }

private:
  struct Look {
    double alpha;
    std::optional<std::uint32_t> tint;
  };

  // Alpha and tint of a container apply to its children as one picture.
  void container(const rt::Container& c, const Matrix& m) {
    if (c.children().empty()) return;
    if (c.alpha() >= 1 && !c.tint()) {
      children(c, m);
      return;
    }
    // The group is only as big as what the container covers on the target (children
    // sized by their text have no bounds yet: then the whole target).
    Rect b = c.localBounds();
    double x0, y0, x1, y1;
    if (!deviceBox(m, b.x, b.y, b.w, b.h, x0, y0, x1, y1)) return;
    cairo_save(cr_);
    if (!b.empty()) {
      cairo_identity_matrix(cr_);
      cairo_rectangle(cr_, std::floor(x0) - 1, std::floor(y0) - 1, std::ceil(x1 - x0) + 3,
                      std::ceil(y1 - y0) + 3);
      cairo_clip(cr_);
    }
    cairo_push_group(cr_);
    children(c, m);
    cairo_pattern_t* group = cairo_pop_group(cr_);
    if (c.tint()) {
      setColor(cr_, *c.tint(), c.alpha());
      cairo_mask(cr_, group);
    } else {
      cairo_set_source(cr_, group);
      cairo_paint_with_alpha(cr_, c.alpha());
    }
    cairo_pattern_destroy(group);
    cairo_restore(cr_);
  }

  void picture(const rt::Picture& p, const Matrix& m, const Look& look) {
    double w = p.width(), h = p.height();
    if (!p.art().empty()) {
      art(p.art(), p.caption().empty() ? p.art() : p.caption(), m, w, h, look);
    } else if (p.fill()) {
      shape(*p.fill(), p.ellipse(), m, w, h, look);
    } else if (!p.caption().empty()) {
      placeholder(p.caption(), m, w, h, look);
    }
  }

  void button(const rt::SimpleButton& b, const Matrix& m, const Look& look) {
    double w = b.width(), h = b.height();
    const std::string& a = b.currentArt();
    if (!a.empty()) {
      art(a, b.label.empty() ? a : b.label, m, w, h, look);
    } else if (b.fill && b.label.empty()) {
      shape(*b.fill, false, m, w, h, look);
    } else if (!b.label.empty()) {
      labelledButton(b, m, w, h, look);
    }
    // Neither art, fill nor label: an invisible hotspot.
  }

  void text(const rt::TextField& t, const Matrix& m, const Look& look) {
    if (t.text().empty()) return;
    TextStyle style{t.text(), t.fontSize(), t.bold(), t.align(), false};
    double w = t.width(), h = t.height();
    if (w <= 0 || h <= 0) {  // sized by its text
      double mw, mh;
      measureText(style, w, mw, mh);
      if (w <= 0) w = mw;
      if (h <= 0) h = mh;
    }
    int pw, ph;
    if (!visibleSize(m, w, h, pw, ph)) return;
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
      std::string key = textKey(style, w, h, pw, ph);
      cairo_surface_t* r = cache_.find(key);
      if (!r) r = cache_.store(key, rasterizeText(style, w, h, pw, ph));
      blit(key, r, m, w, h, look.alpha, look.tint.value_or(colour));
    }
  }

  void art(const std::string& name, const std::string& caption, const Matrix& m, double w,
           double h, const Look& look) {
    int pw, ph;
    if (!visibleSize(m, w, h, pw, ph)) return;
    if (cairo_surface_t* r = cache_.artRaster(name, pw, ph)) {
      blit(ArtCache::artKey(name, pw, ph), r, m, w, h, look.alpha, look.tint);
    } else {
      placeholder(caption, m, w, h, look);
    }
  }

  // Stands in for art that does not exist (yet): a grey box with its name.
  void placeholder(const std::string& caption, const Matrix& m, double w, double h,
                   const Look& look) {
    drawnOnce("placeholder", caption, m, w, h, look, [&](cairo_t* cr) {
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

  void labelledButton(const rt::SimpleButton& b, const Matrix& m, double w, double h,
                      const Look& look) {
    std::string fill = b.fill ? std::to_string(*b.fill) : "none";
    drawnOnce("button", fill + ":" + b.label, m, w, h, look, [&](cairo_t* cr) {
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
                 const Look& look, Draw draw) {
    int pw, ph;
    if (!visibleSize(m, w, h, pw, ph)) return;
    std::string key = std::string(kind) + "@" + std::to_string(pw) + "x" + std::to_string(ph) + ":" + detail;
    cairo_surface_t* r = cache_.find(key);
    if (!r) {
      r = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
      cairo_t* cr = cairo_create(r);
      cairo_scale(cr, pw / w, ph / h);
      draw(cr);
      cairo_destroy(cr);
      cairo_surface_flush(r);
      r = cache_.store(key, r);
    }
    blit(key, r, m, w, h, look.alpha, look.tint);
  }

  void shape(std::uint32_t fill, bool ellipse, const Matrix& m, double w, double h,
             const Look& look) {
    double x0, y0, x1, y1;
    if (w <= 0 || h <= 0 || !deviceBox(m, 0, 0, w, h, x0, y0, x1, y1)) return;
    cairo_matrix_t cm = toCairo(m);
    cairo_set_matrix(cr_, &cm);
    if (ellipse) {
      cairo_save(cr_);
      cairo_translate(cr_, w / 2, h / 2);
      cairo_scale(cr_, w / 2, h / 2);
      cairo_arc(cr_, 0, 0, 1, 0, 2 * std::numbers::pi);
      cairo_restore(cr_);
    } else {
      cairo_rectangle(cr_, 0, 0, w, h);
    }
    setColor(cr_, look.tint.value_or(fill), look.alpha);
    cairo_fill(cr_);
  }

  // Paints the raster `key` over the model box w x h under m. With a colour, the raster
  // is a mask: the colour shows through its alpha (tints, text). Turned, skewed or flipped
  // objects use a raster resampled once for their matrix; every frame is then plain copies
  // at whole-pixel offsets, which is what pixman does fastest.
  void blit(const std::string& key, cairo_surface_t* r, const Matrix& m, double w, double h,
            double alpha, std::optional<std::uint32_t> color) {
    int rw = cairo_image_surface_get_width(r), rh = cairo_image_surface_get_height(r);
    Placed placed{r, 0, 0};
    bool upright = m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0 &&
                   rw == std::lround(w * m.a) && rh == std::lround(h * m.d);
    if (!upright) {
      cairo_matrix_t toTarget{m.a * w / rw, m.b * w / rw, m.c * h / rh, m.d * h / rh, 0, 0};
      placed = cache_.transformed(key, r, toTarget);
      if (!placed.surface) {  // too big to keep: resampled while drawing
        cairo_matrix_t cm = toCairo(m);
        cairo_set_matrix(cr_, &cm);
        cairo_scale(cr_, w / rw, h / rh);
        paint(r, CAIRO_FILTER_BILINEAR, alpha, color);
        return;
      }
    }
    cairo_identity_matrix(cr_);
    cairo_translate(cr_, std::round(m.tx) + placed.x, std::round(m.ty) + placed.y);
    paint(placed.surface, CAIRO_FILTER_NEAREST, alpha, color);
  }

  void paint(cairo_surface_t* r, cairo_filter_t filter, double alpha,
             std::optional<std::uint32_t> color) {
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(r);
    cairo_pattern_set_filter(pattern, filter);
    if (color) {
      setColor(cr_, *color, alpha);
      cairo_mask(cr_, pattern);
    } else {
      cairo_set_source(cr_, pattern);
      cairo_paint_with_alpha(cr_, alpha);
    }
    cairo_pattern_destroy(pattern);
  }

  // The target's bounding box of a local rectangle; false when it misses the target.
  bool deviceBox(const Matrix& m, double x, double y, double w, double h, double& x0,
                 double& y0, double& x1, double& y1) const {
    rt::Point corners[4] = {m.apply({x, y}), m.apply({x + w, y}), m.apply({x, y + h}),
                            m.apply({x + w, y + h})};
    x0 = x1 = corners[0].x;
    y0 = y1 = corners[0].y;
    for (const auto& p : corners) {
      x0 = std::min(x0, p.x);
      x1 = std::max(x1, p.x);
      y0 = std::min(y0, p.y);
      y1 = std::max(y1, p.y);
    }
    return std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1) &&
           x1 > 0 && y1 > 0 && x0 < W_ && y0 < H_;
  }

  // The object's size in target pixels; false when it is empty or off the target.
  bool visibleSize(const Matrix& m, double w, double h, int& pw, int& ph) const {
    double x0, y0, x1, y1;
    if (!(w > 0 && h > 0) || !deviceBox(m, 0, 0, w, h, x0, y0, x1, y1)) return false;
    double sx = std::hypot(m.a, m.b) * w, sy = std::hypot(m.c, m.d) * h;
    if (!(sx > 0 && sy > 0)) return false;
    pw = static_cast<int>(std::clamp(std::round(sx), 1.0, double(kMaxRasterSide)));
    ph = static_cast<int>(std::clamp(std::round(sy), 1.0, double(kMaxRasterSide)));
    return true;
  }

  cairo_t* cr_;
  ArtCache& cache_;
  int W_, H_;
};

}  // namespace

Renderer::Renderer(std::string artRoot, std::size_t cacheBytes)
    : cache_(std::move(artRoot), cacheBytes) {}

void Renderer::draw(const rt::Stage& stage, cairo_t* cr, int width, int height) {
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_reset_clip(cr);
  cairo_rectangle(cr, 0, 0, width, height);
  cairo_clip(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  setColor(cr, kBackground, 1);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);

  // Stretched exactly: the design size maps onto the whole target.
  Matrix stretch{width / rt::Stage::kDesignWidth, 0, 0, height / rt::Stage::kDesignHeight, 0, 0};
  Painter painter(cr, cache_, width, height);
  // The stage itself is the root of stage space (as in hit testing): only its children move.
  painter.children(stage, stretch);
  cairo_restore(cr);
}

void Renderer::render(const rt::Stage& stage, cairo_t* cr, int width, int height) {
  std::uint64_t generation = rt::displayGeneration();
  draw(stage, cr, width, height);
  lastStage_ = &stage;
  lastGeneration_ = generation;
  lastWidth_ = width;
  lastHeight_ = height;
}

void Renderer::render(const rt::Stage& stage, cairo_surface_t* target, int width, int height) {
  cairo_t* cr = cairo_create(target);
  render(stage, cr, width, height);
  cairo_destroy(cr);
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
  draw(stage, cr, width, height);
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
