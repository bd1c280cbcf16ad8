// The first frame's splash, drawn at build time: it must be what the renderer draws of the
// splash art, and it must not stand in for another content folder's splash. The window's icon
// is baked with it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "app/boot_splash.h"
#include "app/content_files.h"
#include "lib/Root.h"
#include "helpers.h"
#include "render/art_cache.h"
#include "render/renderer.h"
#include "support/in_child.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = ESC_CONTENT_DIR;

TEST(BootSplash, TheBakedPixelsAreWhatTheRendererDrawsOfTheSplash) {
  cairo_surface_t* baked = app::bakedSplash(kContent);
  ASSERT_NE(baked, nullptr);
  const int w = cairo_image_surface_get_width(baked), h = cairo_image_surface_get_height(baked);
  ASSERT_EQ(w, 960);
  ASSERT_EQ(h, 640);

  rt::Stage stage;
  auto splash = std::make_shared<rt::Picture>();
  splash->setArt(lib::Root::kSplashArt);
  splash->setSize(w, h);
  stage.addChild(splash);
  render::Renderer renderer(app::artDir(kContent).string());
  cairo_surface_t* drawn = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  renderer.render(stage, drawn, w, h);
  cairo_surface_flush(drawn);
  int differing = 0;
  for (int y = 0; y < h; ++y)
    differing += std::memcmp(cairo_image_surface_get_data(baked) + y * cairo_image_surface_get_stride(baked),
                             cairo_image_surface_get_data(drawn) + y * cairo_image_surface_get_stride(drawn),
                             static_cast<std::size_t>(w) * 4) != 0;
  EXPECT_EQ(differing, 0) << "rows differ: the baked splash is stale";
  cairo_surface_destroy(drawn);
  cairo_surface_destroy(baked);
  app::releaseBakedSplash();  // the pixels read back from the binary when needed again
  baked = app::bakedSplash(kContent);
  ASSERT_NE(baked, nullptr);
  EXPECT_EQ(cairo_surface_status(baked), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(baked);
}

// The window's icon: the icon art as the cache draws it, its alpha straight as SDL wants it, so
// that put back over black it gives the drawn (premultiplied) pixels; a tile with see-through
// corners round an opaque middle.
TEST(BootSplash, TheBakedIconIsTheIconArtWithStraightAlpha) {
  const int side = app::kIconSide;
  render::ArtCache cache(app::artDir(kContent).string());
  cairo_surface_t* drawn = cache.artRaster(app::kIconArt, side, side);
  ASSERT_NE(drawn, nullptr);
  ASSERT_EQ(cairo_image_surface_get_format(drawn), CAIRO_FORMAT_ARGB32);
  cairo_surface_flush(drawn);
  std::vector<std::uint32_t> baked(static_cast<std::size_t>(side) * side);
  std::memcpy(baked.data(), esc_baked_icon, baked.size() * sizeof(std::uint32_t));
  auto at = [&](int x, int y) { return baked[static_cast<std::size_t>(y) * side + static_cast<std::size_t>(x)]; };

  int differing = 0, edges = 0, brighterThanAlpha = 0;
  for (int y = 0; y < side; ++y) {
    auto row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(drawn) +
                                                      std::ptrdiff_t(y) * cairo_image_surface_get_stride(drawn));
    for (int x = 0; x < side; ++x) {
      const std::uint32_t p = at(x, y), a = p >> 24;
      if (a != (row[x] >> 24)) {
        ++differing;
        continue;
      }
      for (int shift : {16, 8, 0}) {
        const int straight = static_cast<int>((p >> shift) & 0xFF), premultiplied = static_cast<int>((row[x] >> shift) & 0xFF);
        if (std::abs(straight * static_cast<int>(a) / 255 - premultiplied) > 1) ++differing;
        if (a > 0 && a < 255 && straight > static_cast<int>(a)) ++brighterThanAlpha;
      }
      edges += a > 0 && a < 255;
    }
  }
  EXPECT_EQ(differing, 0) << "the baked icon is not the icon art, or not in straight alpha";
  EXPECT_GT(edges, 0);
  EXPECT_GT(brighterThanAlpha, 0) << "the edges are premultiplied";
  EXPECT_EQ(at(0, 0) >> 24, 0u);
  EXPECT_EQ(at(side - 1, side - 1) >> 24, 0u);
  EXPECT_EQ(at(side / 2, side / 2) >> 24, 0xFFu);
}

TEST(BootSplash, AnotherContentFoldersSplashIsNotStoodInFor) {
  const fs::path dir = fs::temp_directory_path() / ("escape-boot-splash-" + std::to_string(getpid()));
  const fs::path svg = app::artDir(dir) / (std::string(lib::Root::kSplashArt) + ".svg");
  const fs::path ours = app::artDir(kContent) / (std::string(lib::Root::kSplashArt) + ".svg");
  struct Case {
    const char* what;
    const char* extra;  // appended to our splash; null: no splash file at all
  };
  for (const Case& c : {Case{"no splash art", nullptr}, Case{"a changed splash", "<!-- another splash -->\n"}}) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(svg.parent_path());
    if (c.extra) {
      fs::copy_file(ours, svg);
      std::ofstream(svg, std::ios::app) << c.extra;
    }
    EXPECT_EQ(app::bakedSplash(dir), nullptr);
  }
  fs::remove_all(dir);
}

// A FIFO in the splash's place would hold the window up before its first frame.
TEST(BootSplash, ASplashThatIsNotARegularFileIsNotWaitedFor) {
  apptest::TempDir dir;
  const fs::path svg = app::artDir(dir.path) / (std::string(lib::Root::kSplashArt) + ".svg");
  fs::create_directories(svg.parent_path());
  ASSERT_EQ(::mkfifo(svg.c_str(), 0600), 0);
  auto seen = testsupport::inChild(60, [&] {
    cairo_surface_t* baked = app::bakedSplash(dir.path);
    if (baked) cairo_surface_destroy(baked);
    return std::string(baked ? "baked" : "none");
  });
  ASSERT_TRUE(seen) << "held up by a FIFO";
  EXPECT_EQ(*seen, "none");
}

}  // namespace
