#include <gtest/gtest.h>

#include "frame.h"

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

}  // namespace
}  // namespace rendertest
