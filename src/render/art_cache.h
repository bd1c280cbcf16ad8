#pragma once
// Parsed SVG art and rasters kept between frames. Each SVG file is parsed once; rasters
// (art, text and placeholders at a device pixel size) live in a byte-capped LRU.
#include <cairo.h>

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

typedef struct _RsvgHandle RsvgHandle;

namespace render {

// The largest raster side; bigger objects are drawn from a raster this size, scaled.
inline constexpr int kMaxRasterSide = 4096;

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

  // The parsed art "s18/door" (artRoot/s18/door.svg); null when missing or broken,
  // which is logged once per name.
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

  void setByteLimit(std::size_t bytes);
  std::size_t byteLimit() const { return limit_; }
  std::size_t bytes() const { return bytes_; }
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
    int x = 0, y = 0;  // placement of a transformed raster
  };
  void evict();

  std::string root_;
  std::size_t limit_;
  std::size_t bytes_ = 0;
  std::size_t parses_ = 0;
  std::unordered_map<std::string, std::unique_ptr<RsvgHandle, HandleFree>> handles_;
  std::list<Entry> lru_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace render
