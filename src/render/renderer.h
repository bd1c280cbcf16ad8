#pragma once
// Draws a stage's display list with cairo, stretched exactly to the target size.
// It only reads the display list.
#include <cairo.h>

#include <cstdint>
#include <string>

#include "render/art_cache.h"
#include "runtime/stage.h"

namespace render {

class Renderer {
public:
  // artRoot: the folder of the art, "s18/door" being artRoot/s18/door.svg.
  explicit Renderer(std::string artRoot, std::size_t cacheBytes = ArtCache::kDefaultByteLimit);

  // Draws the whole stage onto cr, stretched to width x height, and remembers what
  // was drawn for needsRender.
  void render(const rt::Stage& stage, cairo_t* cr, int width, int height);
  void render(const rt::Stage& stage, cairo_surface_t* target, int width, int height);
  // True when the display changed or the size differs since the last render.
  bool needsRender(const rt::Stage& stage, int width, int height) const;
  // A snapshot; it does not count as a render of the window. False (and logged) on failure.
  bool writePng(const rt::Stage& stage, const std::string& file, int width = 960,
                int height = 640);

  ArtCache& cache() { return cache_; }

  // The stage's colour where nothing is drawn.
  static constexpr std::uint32_t kBackground = 0xFFFFFF;

private:
  void draw(const rt::Stage& stage, cairo_t* cr, int width, int height);

  ArtCache cache_;
  const rt::Stage* lastStage_ = nullptr;
  std::uint64_t lastGeneration_ = 0;
  int lastWidth_ = -1, lastHeight_ = -1;
};

}  // namespace render
