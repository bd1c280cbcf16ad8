/*
 * Finds the SVG and text drawing libraries at run time and fills a table of function pointers for
 * each. The first call of an accessor opens its libraries and looks up their symbols; later calls
 * return the same result. A caller gets either a complete table or null, so one check of the
 * pointer covers every function in it.
 */
#include "render/libs.h"

#include <string>

#include "platform/log.h"
#include "platform/shared_library.h"

namespace render {
namespace {

using platform::librarySymbol;

// The library, or null with the reason added to `why`.
void* open(const char* soname, std::string& why) {
  std::string failure;
  void* lib = platform::openLibrary(soname, failure);
  // Reasons add up, separated by "; ", so one log line can name several libraries that failed to
  // open.
  if (!lib) why += (why.empty() ? "" : "; ") + failure;
  return lib;
}

template <class Lib>
const Lib* loaded(Lib& lib, bool all, const std::string& what, const std::string& why) {
  // An empty `why` with `all` false means that each library opened but a symbol was not found,
  // hence "incomplete".
  if (all) return &lib;
  platform::logLine("Error Log:\trender: " + what + " could not be loaded (" + (why.empty() ? "incomplete" : why) +
                    ")");
  return nullptr;
}

}  // namespace

const SvgLib* svgLib() {
  // The initialiser runs once, even with several threads calling. A null result is kept too, so a
  // failure is logged once and not tried again.
  static const SvgLib* lib = [] {
    // Static because the returned pointer outlives the lambda.
    static SvgLib l;
    std::string why;
    // All three are opened before any is tested, so `why` covers each failure. The handles are not
    // closed here, as the table points into the libraries.
    void* rsvg = open("librsvg-2.so.2", why);
    void* gobject = open("libgobject-2.0.so.0", why);
    void* glib = open("libglib-2.0.so.0", why);
    // The chain stops at the first failure and leaves later pointers unfilled; `loaded` then
    // returns null instead of the partial table. A function added to the table needs its lookup in
    // this chain.
    const bool all = rsvg && gobject && glib &&
                     librarySymbol(rsvg, "rsvg_handle_new_from_data", l.handle_new_from_data) &&
                     librarySymbol(rsvg, "rsvg_handle_render_document", l.handle_render_document) &&
                     librarySymbol(rsvg, "rsvg_handle_get_intrinsic_size_in_pixels", l.handle_get_intrinsic_size_in_pixels) &&
                     librarySymbol(rsvg, "rsvg_handle_get_intrinsic_dimensions", l.handle_get_intrinsic_dimensions) &&
                     librarySymbol(gobject, "g_object_unref", l.object_unref) &&
                     librarySymbol(glib, "g_error_free", l.error_free);
    return loaded(l, all, "librsvg; art is not drawn", why);
  }();
  return lib;
}

const TextLib* textLib() {
  static const TextLib* lib = [] {
    static TextLib l;
    std::string why;
    void* pango = open("libpango-1.0.so.0", why);
    void* pangoCairo = open("libpangocairo-1.0.so.0", why);
    // Pango layouts are GObjects, so releasing them takes g_object_unref from this library.
    void* gobject = open("libgobject-2.0.so.0", why);
    const bool all =
        pango && pangoCairo && gobject &&
        librarySymbol(pangoCairo, "pango_cairo_create_layout", l.cairo_create_layout) &&
        librarySymbol(pangoCairo, "pango_cairo_context_set_font_options", l.cairo_context_set_font_options) &&
        librarySymbol(pangoCairo, "pango_cairo_show_layout", l.cairo_show_layout) &&
        librarySymbol(pango, "pango_layout_get_context", l.layout_get_context) &&
        librarySymbol(pango, "pango_layout_context_changed", l.layout_context_changed) &&
        librarySymbol(pango, "pango_layout_set_font_description", l.layout_set_font_description) &&
        librarySymbol(pango, "pango_layout_set_width", l.layout_set_width) &&
        librarySymbol(pango, "pango_layout_set_wrap", l.layout_set_wrap) &&
        librarySymbol(pango, "pango_layout_set_alignment", l.layout_set_alignment) &&
        librarySymbol(pango, "pango_layout_set_text", l.layout_set_text) &&
        librarySymbol(pango, "pango_layout_set_attributes", l.layout_set_attributes) &&
        librarySymbol(pango, "pango_layout_get_size", l.layout_get_size) &&
        librarySymbol(pango, "pango_layout_get_unknown_glyphs_count", l.layout_get_unknown_glyphs_count) &&
        librarySymbol(pango, "pango_font_description_from_string", l.font_description_from_string) &&
        librarySymbol(pango, "pango_font_description_set_weight", l.font_description_set_weight) &&
        librarySymbol(pango, "pango_font_description_set_absolute_size", l.font_description_set_absolute_size) &&
        librarySymbol(pango, "pango_font_description_free", l.font_description_free) &&
        librarySymbol(pango, "pango_attr_list_new", l.attr_list_new) &&
        librarySymbol(pango, "pango_attr_list_insert", l.attr_list_insert) &&
        librarySymbol(pango, "pango_attr_list_unref", l.attr_list_unref) &&
        librarySymbol(pango, "pango_attr_foreground_alpha_new", l.attr_foreground_alpha_new) &&
        librarySymbol(gobject, "g_object_unref", l.object_unref);
    return loaded(l, all, "pango; text is not drawn", why);
  }();
  return lib;
}

}  // namespace render
