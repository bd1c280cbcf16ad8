#pragma once
// Parsed SVG art and rasters kept between frames. Each SVG file is parsed once while rasters
// of it are kept; rasters (art, text and placeholders at a device pixel size) live in an LRU
// within a budget: what the last frame showed plus a spare that follows the window size,
// never over a byte limit.
#include <cairo.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

typedef struct _RsvgHandle RsvgHandle;

namespace render {

// The largest raster side; bigger objects are drawn from a raster this size, scaled.
inline constexpr int kMaxRasterSide = 4096;

// The largest art file drawn, far above any real picture: what a damaged or hostile file
// costs to parse and draw stays bounded.
inline constexpr std::size_t kMaxArtBytes = std::size_t{1} << 20;

// The text of an art file: only a regular file (or a symlink to one) of at most kMaxArtBytes
// is art; false with the reason in why for anything else.
bool readArtFile(const std::string& file, std::string& svg, std::string& why);

// A raster placed relative to its object's origin, in target pixels.
struct Placed {
  cairo_surface_t* surface = nullptr;
  int x = 0, y = 0;
};

class ArtCache {
public:
  static constexpr std::size_t kDefaultByteLimit = 64u << 20;

  explicit ArtCache(std::string artRoot, std::size_t byteLimit = kDefaultByteLimit);
  ~ArtCache();
  ArtCache(const ArtCache&) = delete;
  ArtCache& operator=(const ArtCache&) = delete;

  const std::string& artRoot() const { return root_; }

  // The parsed art "s18/door" (artRoot/s18/door.svg); null when missing, broken or not
  // art (readArtFile), which is logged once per name.
  RsvgHandle* handle(const std::string& art);
  // The art rasterised to fill pw x ph pixels (clamped to 1..kMaxRasterSide); null when
  // the art is missing. Borrowed: valid until the next raster is stored.
  cairo_surface_t* artRaster(const std::string& art, int pw, int ph);

  static std::string artKey(const std::string& art, int pw, int ph);

  // Rasters made elsewhere (text, placeholders) under a key of their own.
  cairo_surface_t* find(const std::string& key);
  // Takes ownership; returns the surface, borrowed like artRaster's.
  cairo_surface_t* store(const std::string& key, cairo_surface_t* surface);

  // The raster `key` (src) turned, skewed or flipped by the linear map toTarget (raster
  // pixels to target pixels; its translation is ignored), resampled once and kept, so
  // that drawing it is a plain copy. Null surface when the result would be too big.
  Placed transformed(const std::string& key, cairo_surface_t* src, const cairo_matrix_t& toTarget);

  // A frame's rasters are those used between beginFrame and endFrame. endFrame makes the
  // budget what they take plus spareBytes (within the byte limit) and drops what is over
  // it: rasters the frame did not show first, the least recently used first.
  void beginFrame();
  void endFrame(std::size_t spareBytes);
  // Rasterises the art as artRaster would, for a view still to come: it does not count as
  // shown, and is made only when it fits the budget without dropping anything. True when
  // the raster is there (made now or before).
  bool prepare(const std::string& art, int pw, int ph);
  bool contains(const std::string& key) const { return index_.count(key) != 0; }
  // Gives the memory freed since rasters were last made back to the system: librsvg's layers
  // and the rasters dropped, as big as the pictures they were drawn for, which the heap would
  // otherwise keep. For a still screen: what is freed again costs page faults when reused.
  void releaseFreedMemory();

  void setByteLimit(std::size_t bytes);
  std::size_t byteLimit() const { return limit_; }
  std::size_t budget() const { return std::min(limit_, budget_); }
  std::size_t bytes() const { return bytes_; }
  // What the last frame's rasters take.
  std::size_t shownBytes() const { return shownBytes_; }
  std::size_t rasterCount() const { return index_.size(); }
  // SVG files parsed so far (each name at most once).
  std::size_t parseCount() const { return parses_; }
  void clear();

private:
  struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
  };
  struct HandleFree {
    void operator()(RsvgHandle* h) const;
  };
  struct Entry {
    std::string key;
    std::unique_ptr<cairo_surface_t, SurfaceFree> surface;
    std::size_t bytes;
    int x = 0, y = 0;      // placement of a transformed raster
    std::uint64_t shownIn = 0;  // the last frame that used it; 0: none
    std::string art;            // the art it is a raster of, if it is one
  };
  cairo_surface_t* rasterise(const std::string& art, const std::string& key, int pw, int ph);
  void touch(Entry& e) { e.shownIn = frame_; }
  // Drops rasters until the budget holds; those used in frame `keepFrom` or later go last.
  void evict(std::uint64_t keepFrom);

  std::string root_;
  std::size_t limit_;
  std::size_t budget_ = SIZE_MAX;
  std::size_t bytes_ = 0;
  std::size_t shownBytes_ = 0;
  std::uint64_t frame_ = 1;
  std::size_t made_ = 0, releasedAt_ = 0;  // rasters made, and how many when memory was last released
  std::size_t parses_ = 0;
  std::unordered_map<std::string, std::unique_ptr<RsvgHandle, HandleFree>> handles_;
  // Rasters kept of each parsed art; the parse goes with the last of them (a parse is
  // cheaper than the raster that will be needed with it), failures stay to be logged once.
  std::unordered_map<std::string, int> rastersOf_;
  std::list<Entry> lru_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace render
