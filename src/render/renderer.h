#pragma once
// Draws a stage's display list with cairo, stretched exactly to the target size.
// It only reads the display list.
#include <cairo.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "render/art_cache.h"
#include "runtime/stage.h"

namespace render {

// Target pixels [x0, x1) x [y0, y1).
struct Box {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  bool operator==(const Box&) const = default;
};

class Renderer {
public:
  // artRoot: the folder of the art, "s18/door" being artRoot/s18/door.svg.
  explicit Renderer(std::string artRoot, std::size_t cacheBytes = ArtCache::kDefaultByteLimit);
  ~Renderer();

  // Draws the whole stage onto cr, stretched to width x height, and remembers what was
  // drawn for needsRender and update. Returns the drawn pixels (the whole target).
  std::vector<Box> render(const rt::Stage& stage, cairo_t* cr, int width, int height);
  std::vector<Box> render(const rt::Stage& stage, cairo_surface_t* target, int width, int height);
  // Onto a target that still shows the last frame drawn: draws again only the pixels where
  // what is seen changed, and returns them; empty when nothing visible changed (a change
  // to an object that is hidden, covered by an opaque picture or off the target). A new
  // stage or size draws everything.
  std::vector<Box> update(const rt::Stage& stage, cairo_surface_t* target, int width, int height);
  // True when the display changed or the size differs since the last render; update may
  // still find nothing to draw.
  bool needsRender(const rt::Stage& stage, int width, int height) const;
  // A snapshot; it does not count as a render of the window. False (and logged) on failure.
  bool writePng(const rt::Stage& stage, const std::string& file, int width = 960,
                int height = 640);

  // One small step of getting the next views ready while the screen is still: rasterises one
  // picture of the frames around the current frame of each clip on the stage (nearest first,
  // at the size the last render would draw it) into the cache, within the cache's budget.
  // False when nothing is left to prepare for what was last drawn; the step that finds so
  // gives the memory freed meanwhile back to the system.
  bool prepareNext();

  ArtCache& cache() { return cache_; }

  // The room the cache keeps beyond what is on screen, in windows of the target's size.
  static constexpr int kSpareWindows = 1;
  // Renders and updates that drew the whole target, and those that drew part of it.
  long fullRedraws() const { return fullRedraws_; }
  long partialRedraws() const { return partialRedraws_; }

  // The stage's colour where nothing is drawn.
  static constexpr std::uint32_t kBackground = 0xFFFFFF;
  // The screen's colour beside a stage that does not fill it.
  static constexpr std::uint32_t kLetterbox = 0x0B0D10;

  struct Item;  // one thing a frame paints

private:
  std::vector<Item> collect(const rt::Stage& stage, int width, int height);
  static void paintRegion(cairo_t* cr, const std::vector<Item>& items, const cairo_region_t* region);
  std::vector<Box> draw(const rt::Stage& stage, cairo_t* cr, int width, int height, bool whole);

  ArtCache cache_;
  const rt::Stage* lastStage_ = nullptr;
  std::uint64_t lastGeneration_ = 0;
  int lastWidth_ = -1, lastHeight_ = -1;
  std::vector<std::pair<std::string, Box>> lastShown_;  // what each item showed, and where
  long fullRedraws_ = 0, partialRedraws_ = 0;
  struct Wanted {
    std::string art;
    int pw = 0, ph = 0;
  };
  std::vector<Wanted> plan_;  // art of the views around the last one drawn, nearest first
  std::size_t planned_ = 0;   // how far prepareNext has come through it
  std::uint64_t planGeneration_ = 0;
  int planWidth_ = -1, planHeight_ = -1;
};

}  // namespace render
