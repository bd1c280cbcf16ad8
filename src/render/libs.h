#pragma once
// librsvg and pango are loaded when the first art or text is drawn, not at start-up: the first
// frame (the baked splash) needs neither, and mapping them with the libraries they bring (gio,
// libxml2, ICU, harfbuzz, fontconfig...) held it up. Their headers give the types only.
#include <librsvg/rsvg.h>
#include <pango/pangocairo.h>

namespace render {

struct SvgLib {
  decltype(&::rsvg_handle_new_from_data) handle_new_from_data = nullptr;
  decltype(&::rsvg_handle_render_document) handle_render_document = nullptr;
  decltype(&::rsvg_handle_get_intrinsic_size_in_pixels) handle_get_intrinsic_size_in_pixels = nullptr;
  decltype(&::rsvg_handle_get_intrinsic_dimensions) handle_get_intrinsic_dimensions = nullptr;
  decltype(&::g_object_unref) object_unref = nullptr;
  decltype(&::g_error_free) error_free = nullptr;
};

struct TextLib {
  decltype(&::pango_cairo_create_layout) cairo_create_layout = nullptr;
  decltype(&::pango_cairo_context_set_font_options) cairo_context_set_font_options = nullptr;
  decltype(&::pango_cairo_show_layout) cairo_show_layout = nullptr;
  decltype(&::pango_layout_get_context) layout_get_context = nullptr;
  decltype(&::pango_layout_context_changed) layout_context_changed = nullptr;
  decltype(&::pango_layout_set_font_description) layout_set_font_description = nullptr;
  decltype(&::pango_layout_set_width) layout_set_width = nullptr;
  decltype(&::pango_layout_set_wrap) layout_set_wrap = nullptr;
  decltype(&::pango_layout_set_alignment) layout_set_alignment = nullptr;
  decltype(&::pango_layout_set_text) layout_set_text = nullptr;
  decltype(&::pango_layout_set_attributes) layout_set_attributes = nullptr;
  decltype(&::pango_layout_get_size) layout_get_size = nullptr;
  decltype(&::pango_layout_get_unknown_glyphs_count) layout_get_unknown_glyphs_count = nullptr;
  decltype(&::pango_font_description_from_string) font_description_from_string = nullptr;
  decltype(&::pango_font_description_set_weight) font_description_set_weight = nullptr;
  decltype(&::pango_font_description_set_absolute_size) font_description_set_absolute_size = nullptr;
  decltype(&::pango_font_description_free) font_description_free = nullptr;
  decltype(&::pango_attr_list_new) attr_list_new = nullptr;
  decltype(&::pango_attr_list_insert) attr_list_insert = nullptr;
  decltype(&::pango_attr_list_unref) attr_list_unref = nullptr;
  decltype(&::pango_attr_foreground_alpha_new) attr_foreground_alpha_new = nullptr;
  decltype(&::g_object_unref) object_unref = nullptr;
};

// Loaded at the first call. Null when a library cannot be loaded, said once in the log: art
// then draws as missing, text as nothing.
const SvgLib* svgLib();
const TextLib* textLib();

}  // namespace render
