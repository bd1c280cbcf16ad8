#pragma once
// The splash as the desktop's first frame: a raster made at build time (bake_splash), shown
// before any art is loaded or drawn; and the window's icon, made by the same step.
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

// The baked pixels, 960 x 640 rows of kBakedSplashStride bytes.
extern "C" const unsigned char esc_baked_splash[];
// The window's icon, baked beside the splash: kIconSide rows of kIconSide pixels, each a 32-bit
// 0xAARRGGBB word in the machine's byte order with straight (not premultiplied) alpha, as SDL
// takes a window icon.
extern "C" const unsigned char esc_baked_icon[];

namespace app {

extern const std::uint64_t kBakedSplashArtHash;
extern const int kBakedSplashStride;

inline constexpr const char* kIconArt = "lib/icon";
inline constexpr int kIconSide = 128;

// FNV-1a of the art's text: the baked raster stands only for the art it was drawn from.
inline std::uint64_t artHash(std::string_view text) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

// The baked splash (960 x 640), or null when the content's splash art is not the one it was
// drawn from (another --content folder) or cannot be read. Its pixels are the game's own,
// read-only; the caller destroys it.
cairo_surface_t* bakedSplash(const std::filesystem::path& contentDir);

// Gives back the memory the baked pixels took while they were shown (they are read from the
// binary again if shown once more).
void releaseBakedSplash();

}  // namespace app
