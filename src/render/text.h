#pragma once
// Text with pango: "DejaVu Sans", with fontconfig's fallback for the glyphs it lacks
// (Chinese), laid out in a box, wrapped to its width.
#include <cairo.h>

#include <string>
#include <utility>
#include <vector>

#include "runtime/display.h"

namespace render {

struct TextStyle {
  std::string text;
  double size = 24;  // stage units
  bool bold = false;
  rt::Align align = rt::Align::Left;
  bool middle = false;  // centred vertically (labels); text fields start at the top
  // Byte ranges laid out but not drawn: a text of several colours is drawn once per colour
  // with the others' parts left out, so that every part keeps its place.
  std::vector<std::pair<std::size_t, std::size_t>> hidden{};
};

// The key of a text raster at a pixel size in the art cache.
std::string textKey(const TextStyle& style, double boxW, double boxH, int pw, int ph);
// Alpha-only raster of the text laid out in a boxW x boxH box and drawn at pw x ph pixels;
// the caller paints it with the text's colour.
cairo_surface_t* rasterizeText(const TextStyle& style, double boxW, double boxH, int pw, int ph);
// The laid-out size in stage units; unwrapped when maxWidth <= 0.
void measureText(const TextStyle& style, double maxWidth, double& w, double& h);
// Draws with cr's current source, in its current user space.
void drawText(cairo_t* cr, const TextStyle& style, double boxW, double boxH);
// Characters no installed font could draw (they would show as boxes).
int missingGlyphs(const TextStyle& style);

}  // namespace render
