#include "render/art_cache.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "platform/log.h"
#include "platform/regular_file.h"
#include "render/libs.h"

namespace render {
namespace {

// Art names come from content data; keep them inside the art folder.
bool safeArtName(const std::string& art) {
  if (art.empty() || art.front() == '/' || art.find('\\') != std::string::npos) return false;
  std::size_t start = 0;
  while (start <= art.size()) {
    std::size_t end = art.find('/', start);
    if (end == std::string::npos) end = art.size();
    if (art.compare(start, end - start, "..") == 0) return false;
    start = end + 1;
  }
  return true;
}

// The size the document was drawn at, so that it can be stretched to any box.
bool documentSize(const SvgLib& svg, RsvgHandle* handle, double& w, double& h) {
  if (svg.handle_get_intrinsic_size_in_pixels(handle, &w, &h) && w > 0 && h > 0) return true;
  gboolean hasW, hasH, hasViewBox;
  RsvgLength lw, lh;
  RsvgRectangle vb;
  svg.handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasViewBox, &vb);
  if (hasViewBox && vb.width > 0 && vb.height > 0) {
    w = vb.width;
    h = vb.height;
    return true;
  }
  return false;
}

// Draws the document stretched to fill the surface exactly, like any other object.
void drawStretched(RsvgHandle* h, cairo_surface_t* target, GError** error) {
  const SvgLib& svg = *svgLib();  // there is a handle: it is loaded
  double pw = cairo_image_surface_get_width(target), ph = cairo_image_surface_get_height(target);
  cairo_t* cr = cairo_create(target);
  double dw = 0, dh = 0;
  if (!documentSize(svg, h, dw, dh)) {
    RsvgRectangle viewport{0, 0, pw, ph};
    svg.handle_render_document(h, cr, &viewport, error);
  } else if (std::abs((pw / dw) / (ph / dh) - 1) < 0.01) {
    cairo_scale(cr, pw / dw, ph / dh);
    RsvgRectangle viewport{0, 0, dw, dh};
    svg.handle_render_document(h, cr, &viewport, error);
  } else {
    // librsvg misplaces text (anchors, spacing) under a non-uniform scale: draw the
    // document at one scale, then squeeze the picture.
    double scale = std::min({std::max(pw / dw, ph / dh), kMaxRasterSide / dw, kMaxRasterSide / dh});
    int uw = std::max(1, static_cast<int>(std::lround(dw * scale)));
    int uh = std::max(1, static_cast<int>(std::lround(dh * scale)));
    cairo_surface_t* uniform = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, uw, uh);
    cairo_t* ucr = cairo_create(uniform);
    cairo_scale(ucr, uw / dw, uh / dh);
    RsvgRectangle viewport{0, 0, dw, dh};
    svg.handle_render_document(h, ucr, &viewport, error);
    cairo_destroy(ucr);
    cairo_scale(cr, pw / uw, ph / uh);
    cairo_set_source_surface(cr, uniform, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_surface_destroy(uniform);
  }
  cairo_destroy(cr);
}

// Fully opaque art is kept without alpha: pixman copies such rasters instead of blending.
// The pixels stay where they are; only the surface over them changes.
cairo_surface_t* dropAlphaIfOpaque(cairo_surface_t* s) {
  cairo_surface_flush(s);
  int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  int stride = cairo_image_surface_get_stride(s);
  unsigned char* data = cairo_image_surface_get_data(s);
  if (!data) return s;
  for (int y = 0; y < h; ++y) {
    auto row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x)
      if ((row[x] >> 24) != 0xFF) return s;
  }
  if (cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, w) != stride) return s;
  cairo_surface_t* opaque = cairo_image_surface_create_for_data(data, CAIRO_FORMAT_RGB24, w, h, stride);
  // The opaque view keeps the ARGB surface, owner of the pixels, until it goes itself.
  static cairo_user_data_key_t owner;
  cairo_surface_set_user_data(opaque, &owner, s, [](void* p) { cairo_surface_destroy(static_cast<cairo_surface_t*>(p)); });
  return opaque;
}

std::size_t surfaceBytes(cairo_surface_t* s) {
  return static_cast<std::size_t>(cairo_image_surface_get_stride(s)) *
         static_cast<std::size_t>(cairo_image_surface_get_height(s));
}

}  // namespace

bool readArtFile(const std::string& file, std::string& svg, std::string& why) {
  return platform::readRegularFile(file, kMaxArtBytes, svg, why);
}

void ArtCache::HandleFree::operator()(RsvgHandle* h) const {
  if (h) svgLib()->object_unref(h);
}

ArtCache::ArtCache(std::string artRoot, std::size_t byteLimit)
    : root_(std::move(artRoot)), limit_(byteLimit) {}

ArtCache::~ArtCache() = default;

RsvgHandle* ArtCache::handle(const std::string& art) {
  auto it = handles_.find(art);
  if (it != handles_.end()) return it->second.get();
  RsvgHandle* h = nullptr;
  std::string path = root_ + "/" + art + ".svg";
  const SvgLib* svg = svgLib();
  std::string text, why;
  if (!safeArtName(art)) {
    platform::logLine("Error Log:\tart name refused: \"" + art + "\"");
  } else if (!readArtFile(path, text, why)) {
    platform::logLine("Error Log:\tart missing or unreadable: " + art + " (" + path + ": " + why + ")");
  } else if (svg) {
    // From memory, with no base file: librsvg then follows no reference out of the file
    // (<image>, <use>, xi:include of another file), which could name a FIFO or a huge file;
    // data: URLs inside it still work.
    GError* error = nullptr;
    h = svg->handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error);
    ++parses_;
    if (!h) {
      platform::logLine("Error Log:\tart missing or unreadable: " + art + " (" +
                        (error ? error->message : path) + ")");
    }
    if (error) svg->error_free(error);
  }
  // Failures are remembered too: logged once, never retried every frame.
  handles_.emplace(art, std::unique_ptr<RsvgHandle, HandleFree>(h));
  return h;
}

std::string ArtCache::artKey(const std::string& art, int pw, int ph) {
  return "art:" + art + "@" + std::to_string(pw) + "x" + std::to_string(ph);
}

cairo_surface_t* ArtCache::artRaster(const std::string& art, int pw, int ph) {
  pw = std::clamp(pw, 1, kMaxRasterSide);
  ph = std::clamp(ph, 1, kMaxRasterSide);
  std::string key = artKey(art, pw, ph);
  if (cairo_surface_t* s = find(key)) return s;
  return rasterise(art, key, pw, ph);
}

bool ArtCache::prepare(const std::string& art, int pw, int ph) {
  pw = std::clamp(pw, 1, kMaxRasterSide);
  ph = std::clamp(ph, 1, kMaxRasterSide);
  std::string key = artKey(art, pw, ph);
  if (contains(key)) return true;
  const std::size_t need = static_cast<std::size_t>(cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, pw)) *
                           static_cast<std::size_t>(ph);
  if (bytes_ + need > budget()) return false;
  if (!rasterise(art, key, pw, ph)) return false;
  lru_.front().shownIn = 0;
  return true;
}

cairo_surface_t* ArtCache::rasterise(const std::string& art, const std::string& key, int pw, int ph) {
  RsvgHandle* h = handle(art);
  if (!h) return nullptr;

  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
  GError* error = nullptr;
  drawStretched(h, s, &error);
  ++made_;
  if (error) {
    platform::logLine("Error Log:\tart not drawn: " + art + " (" + error->message + ")");
    svgLib()->error_free(error);
  }
  cairo_surface_t* kept = store(key, dropAlphaIfOpaque(s));
  lru_.front().art = art;
  ++rastersOf_[art];
  return kept;
}

cairo_surface_t* ArtCache::find(const std::string& key) {
  auto it = index_.find(key);
  if (it == index_.end()) return nullptr;
  lru_.splice(lru_.begin(), lru_, it->second);
  touch(*it->second);
  return it->second->surface.get();
}

cairo_surface_t* ArtCache::store(const std::string& key, cairo_surface_t* surface) {
  auto old = index_.find(key);
  if (old != index_.end()) {
    bytes_ -= old->second->bytes;
    if (!old->second->art.empty() && --rastersOf_[old->second->art] == 0) rastersOf_.erase(old->second->art);
    lru_.erase(old->second);
    index_.erase(old);
  }
  std::size_t n = surfaceBytes(surface);
  lru_.push_front(Entry{key, std::unique_ptr<cairo_surface_t, SurfaceFree>(surface), n, 0, 0, 0, {}});
  touch(lru_.front());
  index_[key] = lru_.begin();
  bytes_ += n;
  // What the frame before showed is likely still on screen: rasters of older frames go first.
  evict(frame_ - 1);
  return surface;
}

Placed ArtCache::transformed(const std::string& key, cairo_surface_t* src, const cairo_matrix_t& m) {
  char suffix[96];
  std::snprintf(suffix, sizeof suffix, "|%.4f,%.4f,%.4f,%.4f", m.xx, m.yx, m.xy, m.yy);
  std::string tkey = key + suffix;
  auto it = index_.find(tkey);
  if (it != index_.end()) {
    lru_.splice(lru_.begin(), lru_, it->second);
    touch(*it->second);
    return {it->second->surface.get(), it->second->x, it->second->y};
  }
  double rw = cairo_image_surface_get_width(src), rh = cairo_image_surface_get_height(src);
  double xs[4] = {0, m.xx * rw, m.xy * rh, m.xx * rw + m.xy * rh};
  double ys[4] = {0, m.yx * rw, m.yy * rh, m.yx * rw + m.yy * rh};
  double x0 = std::floor(*std::min_element(xs, xs + 4)), x1 = std::ceil(*std::max_element(xs, xs + 4));
  double y0 = std::floor(*std::min_element(ys, ys + 4)), y1 = std::ceil(*std::max_element(ys, ys + 4));
  if (!(x1 - x0 >= 1 && y1 - y0 >= 1 && x1 - x0 <= kMaxRasterSide && y1 - y0 <= kMaxRasterSide)) return {};

  // Turned art has transparent corners: only alpha masks keep their format.
  bool mask = cairo_image_surface_get_format(src) == CAIRO_FORMAT_A8;
  cairo_surface_t* out = cairo_image_surface_create(mask ? CAIRO_FORMAT_A8 : CAIRO_FORMAT_ARGB32,
                                                    static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
  cairo_t* cr = cairo_create(out);
  cairo_matrix_t place = m;
  place.x0 = -x0;
  place.y0 = -y0;
  cairo_set_matrix(cr, &place);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(src);
  cairo_pattern_set_filter(pattern, CAIRO_FILTER_BILINEAR);
  cairo_set_source(cr, pattern);
  cairo_paint(cr);
  cairo_pattern_destroy(pattern);
  cairo_destroy(cr);
  cairo_surface_flush(out);
  store(tkey, out);
  Entry& e = lru_.front();
  e.x = static_cast<int>(x0);
  e.y = static_cast<int>(y0);
  return {out, e.x, e.y};
}

void ArtCache::evict(std::uint64_t keepFrom) {
  // Least recently used first; the newest entry always stays, even alone over the limit:
  // it is about to be drawn.
  auto drop = [this](std::size_t cap, auto droppable) {
    for (auto it = lru_.end(); bytes_ > cap && lru_.size() > 1 && --it != lru_.begin();) {
      if (!droppable(*it)) continue;
      bytes_ -= it->bytes;
      index_.erase(it->key);
      if (!it->art.empty() && --rastersOf_[it->art] == 0) {
        rastersOf_.erase(it->art);
        handles_.erase(it->art);
      }
      it = lru_.erase(it);
    }
  };
  // Rasters of older frames go first, then the frame before's; the frame being drawn gives
  // up its own only past the byte limit, or every frame would draw them anew.
  drop(budget(), [&](const Entry& e) { return e.shownIn < keepFrom; });
  drop(budget(), [&](const Entry& e) { return e.shownIn < frame_; });
  drop(limit_, [](const Entry&) { return true; });
}

void ArtCache::beginFrame() { ++frame_; }

void ArtCache::releaseFreedMemory() {
  if (made_ == releasedAt_) return;
  releasedAt_ = made_;
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

void ArtCache::endFrame(std::size_t spareBytes) {
  shownBytes_ = 0;
  for (const Entry& e : lru_)
    if (e.shownIn == frame_) shownBytes_ += e.bytes;
  budget_ = shownBytes_ + spareBytes;
  evict(frame_);
}

void ArtCache::setByteLimit(std::size_t bytes) {
  limit_ = bytes;
  evict(frame_);
}

void ArtCache::clear() {
  rastersOf_.clear();
  index_.clear();
  lru_.clear();
  bytes_ = 0;
  shownBytes_ = 0;
}

}  // namespace render
