#include "render/text.h"


#include <algorithm>
#include <cmath>
#include <cstdio>

#include "render/libs.h"

namespace render {
namespace {

PangoAlignment pangoAlign(rt::Align a) {
  switch (a) {
    case rt::Align::Center: return PANGO_ALIGN_CENTER;
    case rt::Align::Right: return PANGO_ALIGN_RIGHT;
    case rt::Align::Left: break;
  }
  return PANGO_ALIGN_LEFT;
}

// A layout for cr. Metrics are not hinted, so line breaks do not depend on the scale.
PangoLayout* makeLayout(cairo_t* cr, const TextStyle& style, double boxW) {
  const TextLib* lib = textLib();
  if (!lib) return nullptr;
  const TextLib& p = *lib;
  PangoLayout* layout = p.cairo_create_layout(cr);
  cairo_font_options_t* opts = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_GRAY);
  p.cairo_context_set_font_options(p.layout_get_context(layout), opts);
  cairo_font_options_destroy(opts);
  p.layout_context_changed(layout);

  PangoFontDescription* font = p.font_description_from_string("DejaVu Sans");
  p.font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  p.font_description_set_absolute_size(font, std::max(1.0, style.size) * PANGO_SCALE);
  p.layout_set_font_description(layout, font);
  p.font_description_free(font);

  if (boxW > 0) {
    p.layout_set_width(layout, static_cast<int>(boxW * PANGO_SCALE));
    p.layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }
  p.layout_set_alignment(layout, pangoAlign(style.align));
  p.layout_set_text(layout, style.text.c_str(), -1);
  if (!style.hidden.empty()) {
    PangoAttrList* attrs = p.attr_list_new();
    for (const auto& [from, to] : style.hidden) {
      PangoAttribute* a = p.attr_foreground_alpha_new(1);  // of 65535: nothing reaches the raster
      a->start_index = static_cast<guint>(from);
      a->end_index = static_cast<guint>(to);
      p.attr_list_insert(attrs, a);
    }
    p.layout_set_attributes(layout, attrs);
    p.attr_list_unref(attrs);
  }
  return layout;
}

// A scratch context for measuring.
cairo_t* measureContext() {
  static cairo_t* cr = [] {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* c = cairo_create(s);
    cairo_surface_destroy(s);
    return c;
  }();
  return cr;
}

}  // namespace

std::string textKey(const TextStyle& style, double boxW, double boxH, int pw, int ph) {
  char head[96];
  std::snprintf(head, sizeof head, "text:%.3f:%d:%d:%d:%.2fx%.2f@%dx%d:", style.size, style.bold,
                static_cast<int>(style.align), style.middle, boxW, boxH, pw, ph);
  std::string key = head;
  for (const auto& [from, to] : style.hidden) key += std::to_string(from) + "-" + std::to_string(to) + ",";
  return key + ":" + style.text;
}

void drawText(cairo_t* cr, const TextStyle& style, double boxW, double boxH) {
  PangoLayout* layout = makeLayout(cr, style, boxW);
  if (!layout) return;
  const TextLib& p = *textLib();
  double top = 0;
  if (style.middle) {
    int lw, lh;
    p.layout_get_size(layout, &lw, &lh);
    top = (boxH - static_cast<double>(lh) / PANGO_SCALE) / 2;
  }
  cairo_save(cr);
  cairo_rectangle(cr, 0, 0, boxW, boxH);
  cairo_clip(cr);
  cairo_move_to(cr, 0, top);
  p.cairo_show_layout(cr, layout);
  cairo_restore(cr);
  p.object_unref(layout);
}

cairo_surface_t* rasterizeText(const TextStyle& style, double boxW, double boxH, int pw, int ph) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_A8, pw, ph);
  cairo_t* cr = cairo_create(s);
  cairo_scale(cr, pw / boxW, ph / boxH);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
  drawText(cr, style, boxW, boxH);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return s;
}

void measureText(const TextStyle& style, double maxWidth, double& w, double& h) {
  PangoLayout* layout = makeLayout(measureContext(), style, maxWidth);
  w = h = 0;
  if (!layout) return;
  const TextLib& p = *textLib();
  int lw, lh;
  p.layout_get_size(layout, &lw, &lh);
  p.object_unref(layout);
  w = std::ceil(static_cast<double>(lw) / PANGO_SCALE);
  h = std::ceil(static_cast<double>(lh) / PANGO_SCALE);
}

int missingGlyphs(const TextStyle& style) {
  PangoLayout* layout = makeLayout(measureContext(), style, 0);
  if (!layout) return 0;
  const TextLib& p = *textLib();
  int n = p.layout_get_unknown_glyphs_count(layout);
  p.object_unref(layout);
  return n;
}

}  // namespace render

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps its patterns through offsets instead of pointers, so the leak checker
// takes its lifelong caches for leaks.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
