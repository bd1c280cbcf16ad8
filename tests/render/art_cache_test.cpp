#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "frame.h"
#include "support/in_child.h"
#include "support/temp_dir.h"
#include "runtime/clip.h"

namespace rendertest {
namespace {

TEST(ArtCache, OneRasterPerArtAndPixelSizeFromOneParse) {
  render::ArtCache cache(kFixtures);
  cairo_surface_t* a = cache.artRaster("circle", 50, 50);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(cache.artRaster("circle", 50, 50), a);
  cairo_surface_t* b = cache.artRaster("circle", 60, 60);
  EXPECT_NE(b, a);
  EXPECT_EQ(cairo_image_surface_get_width(b), 60);
  EXPECT_EQ(cache.artRaster("circle", 50, 50), a);  // the first size is still there
  EXPECT_EQ(cache.parseCount(), 1u);
  EXPECT_EQ(cache.rasterCount(), 2u);
}

TEST(ArtCache, OpaqueArtIsKeptWithoutAlpha) {
  render::ArtCache cache(kFixtures);
  EXPECT_EQ(cairo_image_surface_get_format(cache.artRaster("halves", 40, 20)), CAIRO_FORMAT_RGB24);
  EXPECT_EQ(cairo_image_surface_get_format(cache.artRaster("circle", 40, 40)), CAIRO_FORMAT_ARGB32);
}

TEST(ArtCache, StaysWithinItsByteLimitDroppingTheLeastRecentlyUsed) {
  const std::size_t one = 100 * 100 * 4;
  render::ArtCache cache(kFixtures, 3 * one);
  cairo_surface_t* first = cache.artRaster("circle", 100, 100);
  cache.artRaster("halves", 100, 100);
  cache.artRaster("circle", 100, 99);
  EXPECT_EQ(cache.artRaster("circle", 100, 100), first);  // used again: now the newest
  cache.artRaster("halves", 99, 100);                     // evicts halves 100x100
  EXPECT_LE(cache.bytes(), 3 * one);
  EXPECT_EQ(cache.rasterCount(), 3u);
  EXPECT_EQ(cache.artRaster("circle", 100, 100), first);
  EXPECT_EQ(cache.parseCount(), 2u);  // nothing parsed again after eviction

  // A raster bigger than the whole limit is still drawn, and is the only one kept.
  cache.setByteLimit(one / 2);
  EXPECT_NE(cache.artRaster("circle", 200, 200), nullptr);
  EXPECT_EQ(cache.rasterCount(), 1u);
}

TEST(ArtCache, RasterSidesAreClamped) {
  render::ArtCache cache(kFixtures);
  cairo_surface_t* s = cache.artRaster("circle", 0, 1 << 20);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(cairo_image_surface_get_width(s), 1);
  EXPECT_EQ(cairo_image_surface_get_height(s), render::kMaxRasterSide);
}

TEST_F(RenderTest, FramesReuseRastersUntilTheSizeChanges) {
  auto p = art("circle", 0, 0, 100, 100);
  stage.addChild(p);
  auto t = label("Score", 0, 200, 200, 40);
  stage.addChild(t);
  draw();
  auto& cache = renderer.cache();
  std::size_t made = cache.rasterCount();
  EXPECT_EQ(made, 2u);
  draw();
  EXPECT_EQ(cache.rasterCount(), made);

  // Same art at the same size, turned: the upright raster is shared and one turned
  // copy is made, once.
  auto q = art("circle", 300, 0, 100, 100);
  q->setRotation(45);
  stage.addChild(q);
  draw();
  draw();
  EXPECT_EQ(cache.rasterCount(), made + 1);
  q->setRotation(50);
  draw();
  EXPECT_EQ(cache.rasterCount(), made + 2);

  cache.clear();
  draw(1920, 1280);  // every size doubles: new rasters
  EXPECT_EQ(cache.rasterCount(), made + 1);
  EXPECT_NE(cache.find(render::ArtCache::artKey("circle", 200, 200)), nullptr);
  p->setSize(120, 100);
  draw(1920, 1280);
  EXPECT_NE(cache.find(render::ArtCache::artKey("circle", 240, 200)), nullptr);
  EXPECT_EQ(cache.parseCount(), 1u);
}

TEST(ArtCache, TurnedRastersAreMadeOncePerMatrix) {
  render::ArtCache cache(kFixtures);
  cairo_surface_t* src = cache.artRaster("halves", 100, 50);
  std::string key = render::ArtCache::artKey("halves", 100, 50);
  cairo_matrix_t quarter{0, 1, -1, 0, 0, 0};  // 90 degrees
  render::Placed a = cache.transformed(key, src, quarter);
  ASSERT_NE(a.surface, nullptr);
  EXPECT_EQ(cairo_image_surface_get_width(a.surface), 50);
  EXPECT_EQ(cairo_image_surface_get_height(a.surface), 100);
  EXPECT_EQ(a.x, -50);  // it now lies left of its origin
  EXPECT_EQ(a.y, 0);
  EXPECT_EQ(cache.transformed(key, src, quarter).surface, a.surface);
  cairo_matrix_t huge{5000, 0, 0, 1, 0, 0};
  EXPECT_EQ(cache.transformed(key, src, huge).surface, nullptr);
}

TEST_F(RenderTest, ObjectsOffTheTargetAreNotRasterised) {
  stage.addChild(art("circle", -500, 0, 100, 100));
  stage.addChild(art("halves", 2000, 2000, 100, 100));
  draw();
  EXPECT_EQ(renderer.cache().rasterCount(), 0u);
}

TEST(ArtCache, TheBudgetIsWhatAFrameShowedPlusASpareAndRastersNotShownGoFirst) {
  const std::size_t one = 100 * 100 * 4;  // every raster here is 100 x 100
  render::ArtCache cache(kFixtures);
  auto frame = [&](std::initializer_list<const char*> shown) {
    cache.beginFrame();
    for (const char* name : shown) cache.artRaster(name, 100, 100);
    cache.endFrame(one);
  };
  auto has = [&](const char* name) { return cache.contains(render::ArtCache::artKey(name, 100, 100)); };

  frame({"circle", "halves"});
  EXPECT_EQ(cache.shownBytes(), 2 * one);
  EXPECT_EQ(cache.budget(), 3 * one);
  // The next view keeps halves and adds key: circle, no longer shown, stays as the spare.
  frame({"halves", "key"});
  EXPECT_TRUE(has("circle"));
  // Another new one: the least recently used raster not shown goes, what is shown stays.
  frame({"halves", "lamp"});
  EXPECT_FALSE(has("circle"));
  EXPECT_TRUE(has("key") && has("halves") && has("lamp"));
  EXPECT_EQ(cache.bytes(), 3 * one);

  // A view that needs more than the last budget keeps all of it: dropping its own rasters
  // would have every frame draw them anew.
  frame({"circle", "slot", "room", "halves"});
  for (const char* name : {"circle", "slot", "room", "halves"}) EXPECT_TRUE(has(name)) << name;
  EXPECT_EQ(cache.budget(), 5 * one);
  // The byte limit still holds over all of it.
  cache.setByteLimit(2 * one);
  EXPECT_LE(cache.bytes(), 2 * one);
}

TEST(ArtCache, PreparedRastersOnlyFillTheSpareAndGoBeforeShownOnes) {
  const std::size_t one = 100 * 100 * 4;
  render::ArtCache cache(kFixtures);
  cache.beginFrame();
  cairo_surface_t* shown = cache.artRaster("circle", 100, 100);
  cache.endFrame(one);

  EXPECT_TRUE(cache.prepare("halves", 100, 100));
  EXPECT_TRUE(cache.prepare("halves", 100, 100));   // there already
  EXPECT_FALSE(cache.prepare("halves", 100, 99));   // would push something out
  EXPECT_FALSE(cache.prepare("no_such_art", 10, 10));
  EXPECT_EQ(cache.rasterCount(), 2u);

  // The next frame shows circle and a new raster: the prepared one makes room.
  cache.beginFrame();
  EXPECT_EQ(cache.artRaster("circle", 100, 100), shown);
  cache.artRaster("circle", 100, 99);
  cache.endFrame(0);
  EXPECT_FALSE(cache.contains(render::ArtCache::artKey("halves", 100, 100)));
  EXPECT_EQ(cache.rasterCount(), 2u);
}

// A document of five views, each with its own art (frame 3 also in a nested clip), shown at
// frame 2.
struct Views {
  rt::Library lib;
  std::shared_ptr<rt::Clip> doc;

  Views() {
    auto place = [](const char* art, double w, double h) {
      rt::ObjectSpec s;
      s.art = art, s.x = 10, s.y = 20, s.w = w, s.h = h;
      return s;
    };
    auto& inner = lib.define("inner");
    inner.placements.push_back({place("slot", 80, 80), 1, 1});
    auto& d = lib.define("document");
    d.frameCount = 6;
    d.placements.push_back({place("circle", 100, 100), 1, 1});
    d.placements.push_back({place("halves", 100, 50), 2, 2});
    d.placements.push_back({place("key", 64, 64), 3, 3});
    rt::ObjectSpec clip;
    clip.kind = rt::Kind::Clip, clip.symbol = "inner", clip.x = 200;
    d.placements.push_back({clip, 3, 3});
    d.placements.push_back({place("lamp", 80, 160), 4, 4});
    rt::ObjectSpec hidden = place("clue", 200, 100);
    hidden.visible = false;
    d.placements.push_back({hidden, 4, 4});
    d.placements.push_back({place("room", 960, 540), 5, 5});
    d.placements.push_back({place("circle", 50, 50), 6, 6});  // beyond the reach of frame 2
    doc = std::make_shared<rt::Clip>(lib.symbols().at("document"), &lib);
  }
};

TEST_F(RenderTest, IdleStepsRasteriseTheViewsAroundTheShownOneNearestFirstOneAtATime) {
  Views v;
  stage.addChild(v.doc);
  v.doc->start();
  v.doc->gotoAndStop(2);
  EXPECT_FALSE(renderer.prepareNext());  // nothing drawn yet: nothing known to prepare for
  draw(1920, 1280);
  auto& cache = renderer.cache();
  const std::size_t shown = cache.rasterCount();
  // Frame 3 (key, then the clip's slot), frame 1, frame 4 (not its hidden clue), frame 5.
  const std::vector<std::string> order = {render::ArtCache::artKey("key", 128, 128),
                                          render::ArtCache::artKey("slot", 160, 160),
                                          render::ArtCache::artKey("circle", 200, 200),
                                          render::ArtCache::artKey("lamp", 160, 320),
                                          render::ArtCache::artKey("room", 1920, 1080)};
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(renderer.prepareNext(), i + 1 < order.size()) << i;
    EXPECT_EQ(cache.rasterCount(), shown + i + 1) << i;
    EXPECT_TRUE(cache.contains(order[i])) << order[i];
  }
  EXPECT_FALSE(renderer.prepareNext());
  EXPECT_EQ(cache.rasterCount(), shown + order.size());

  // The views prepared draw from what is there; a move starts a new round around frame 3.
  for (int f : {3, 1, 4}) {
    v.doc->gotoAndStop(f);
    draw(1920, 1280);
    EXPECT_EQ(cache.rasterCount(), shown + order.size()) << f;
  }
  v.doc->gotoAndStop(3);
  draw(1920, 1280);
  while (renderer.prepareNext()) {
  }
  EXPECT_TRUE(cache.contains(render::ArtCache::artKey("circle", 100, 100)));  // frame 6
}

}  // namespace
}  // namespace rendertest

namespace rendertest {
namespace {

// Art is read only from a regular file (or a symlink to one) within the size limit, without
// blocking; anything else is art that cannot be drawn, logged once. A picture's references out of
// its file are not followed, so a FIFO it names cannot hold the game up either.
TEST(ArtCache, OnlyRegularFilesWithinTheLimitAreArtAndNothingBlocks) {
  testsupport::TempDir dir;
  const std::string red = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                          R"(<rect width="10" height="10" fill="#ff0000"/>)";
  auto svg = [&](const std::string& name, const std::string& inside, std::size_t size = 0) {
    std::string text = red + inside;
    const std::string end = "</svg>\n";
    if (size) text += "<!--" + std::string(size - text.size() - end.size() - 7, 'x') + "-->";
    std::ofstream(dir.file(name + ".svg"), std::ios::binary) << text << end;
    ASSERT_TRUE(!size || std::filesystem::file_size(dir.file(name + ".svg")) == size);
  };
  ASSERT_EQ(::mkfifo(dir.file("fifo.svg").c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(dir.file("fifo.png").c_str(), 0600), 0);
  std::filesystem::create_symlink(dir.file("fifo.svg"), dir.file("to_fifo.svg"));
  std::filesystem::create_symlink("/dev/zero", dir.file("device.svg"));
  std::filesystem::create_directory(dir.file("folder.svg"));
  svg("plain", "");
  std::filesystem::create_symlink(dir.file("plain.svg"), dir.file("to_plain.svg"));
  svg("at_limit", "", render::kMaxArtBytes);
  svg("over_limit", "", render::kMaxArtBytes + 1);
  svg("names_fifo", R"(<image href="fifo.png" width="5" height="5"/><image href="file://)" + dir.file("fifo.png") +
                        R"(" width="5" height="5"/>)");
  struct Case {
    const char* art;
    const char* refusal;  // null: drawn
  };
  const Case cases[] = {
      {"fifo", "it is not a regular file"},      {"to_fifo", "it is not a regular file"},
      {"device", "it is not a regular file"},    {"folder", "it is not a regular file"},
      {"over_limit", "it is larger than 1048576 bytes"},
      {"plain", nullptr}, {"to_plain", nullptr}, {"at_limit", nullptr}, {"names_fifo", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.art);
    auto seen = testsupport::inChild(30, [&] {
      platform::clearLogRecord();
      render::ArtCache cache(dir.path);
      std::string out;
      for (int i = 0; i < 2; ++i) {
        cairo_surface_t* s = cache.artRaster(c.art, 10, 10);
        if (!s) {
          out += "none;";
          continue;
        }
        cairo_surface_flush(s);
        const auto* px = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s));
        out += (px[0] & 0xFFFFFF) == 0xFF0000 ? "red;" : "other;";
      }
      for (const auto& line : platform::logRecord()) out += line + "\n";
      return out;
    });
    if (!seen) {
      ADD_FAILURE() << "the art held the game up";
      continue;
    }
    if (!c.refusal) {
      EXPECT_EQ(*seen, "red;red;");
      continue;
    }
    EXPECT_EQ(*seen, "none;none;Error Log:\tart missing or unreadable: " + std::string(c.art) + " (" +
                         dir.file(std::string(c.art) + ".svg") + ": " + c.refusal + ")\n");
  }
}

}  // namespace
}  // namespace rendertest
