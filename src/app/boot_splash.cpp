#include "app/boot_splash.h"

#include <sys/mman.h>
#include <unistd.h>

#include <string>

#include "app/content_files.h"
#include "lib/Root.h"
#include "render/art_cache.h"
#include "runtime/stage.h"

namespace app {

cairo_surface_t* bakedSplash(const std::filesystem::path& contentDir) {
  // Read as all art is: a FIFO there would otherwise hold the window up before its first frame.
  std::string art, why;
  if (!render::readArtFile((artDir(contentDir) / (std::string(lib::Root::kSplashArt) + ".svg")).string(), art, why) ||
      artHash(art) != kBakedSplashArtHash)
    return nullptr;
  cairo_surface_t* s = cairo_image_surface_create_for_data(const_cast<unsigned char*>(esc_baked_splash),
                                                           CAIRO_FORMAT_RGB24, static_cast<int>(rt::Stage::kDesignWidth),
                                                           static_cast<int>(rt::Stage::kDesignHeight), kBakedSplashStride);
  if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) return s;
  cairo_surface_destroy(s);
  return nullptr;
}

void releaseBakedSplash() {
  const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<std::uintptr_t>(esc_baked_splash);
  const auto end = begin + static_cast<std::uintptr_t>(kBakedSplashStride) * static_cast<std::uintptr_t>(rt::Stage::kDesignHeight);
  // Only whole pages of the pixels: the rest of the binary's read-only data stays.
  const std::uintptr_t first = (begin + page - 1) / page * page, last = end / page * page;
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
}

}  // namespace app
