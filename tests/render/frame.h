/*
 * Tests put objects made by box(), art() and label() on the fixture's stage, call draw() to render
 * it into a new Cairo image, then compare pixels read by at() with near(). A draw() has to come
 * before the first at(), as there is no frame until then. The renderer lives as long as the
 * fixture, so what it keeps from one draw() is still there in the next.
 */
#pragma once
// Shared pieces of the renderer tests: a stage, a renderer on the fixtures and
// pixel reads of the last frame.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/log.h"
#include "render/renderer.h"

namespace rendertest {

inline const std::string kFixtures = std::string(ESC_TEST_DIR) + "/render/fixtures";

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

inline std::shared_ptr<rt::Picture> box(double x, double y, double w, double h, std::uint32_t fill) {
  auto p = std::make_shared<rt::Picture>();
  p->setX(x), p->setY(y), p->setSize(w, h);
  p->setFill(fill);
  return p;
}

inline std::shared_ptr<rt::Picture> art(const std::string& name, double x, double y, double w, double h) {
  auto p = std::make_shared<rt::Picture>();
  p->setX(x), p->setY(y), p->setSize(w, h);
  p->setArt(name);
  return p;
}

inline std::shared_ptr<rt::TextField> label(const std::string& text, double x, double y, double w, double h,
                                            double size = 24) {
  auto t = std::make_shared<rt::TextField>();
  t->setX(x), t->setY(y), t->setSize(w, h);
  t->setText(text);
  t->setFontSize(size);
  return t;
}

// Unpremultiplied colour of one pixel of an image surface.
inline Rgba pixelOf(cairo_surface_t* s, int x, int y) {
  // Cairo may hold drawing back, so it is flushed before the bytes are read directly.
  cairo_surface_flush(s);
  const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  std::uint32_t v = reinterpret_cast<const std::uint32_t*>(row)[x];
  // RGB24 leaves its top byte unused, so that byte cannot be read as alpha.
  int a = cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24 ? 255 : int(v >> 24);
  // Adding a / 2 rounds the division: a channel of 64 at alpha 128 gives (64 * 255 + 64) / 128 =
  // 128. Alpha 0 is caught first, as it would divide by zero.
  auto un = [a](std::uint32_t c) { return a == 0 ? 0 : int((c & 0xFF) * 255 + a / 2) / a; };
  return {un(v >> 16), un(v >> 8), un(v), a};
}

// The tolerance applies to each colour channel, never to alpha: a pixel that is not fully opaque
// fails even if its colour matches.
inline testing::AssertionResult near(Rgba got, std::uint32_t rgb, int tolerance = 3) {
  Rgba want{int(rgb >> 16) & 0xFF, int(rgb >> 8) & 0xFF, int(rgb) & 0xFF, 255};
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance && got.a == 255)
    return testing::AssertionSuccess();
  char buf[96];
  std::snprintf(buf, sizeof buf, "got %02X%02X%02X (alpha %d), want %06X", got.r, got.g, got.b, got.a, rgb);
  return testing::AssertionFailure() << buf;
}

class RenderTest : public testing::Test {
protected:
  // The log record outlives a test, so it is emptied here for logLinesWith() to count this test's
  // lines only.
  RenderTest() { platform::setLogEcho(false); platform::clearLogRecord(); }
  ~RenderTest() override {
    if (frame_) cairo_surface_destroy(frame_);
  }

  void draw(int w = 960, int h = 640) {
    // Each frame starts as a new transparent surface, so a pixel the renderer leaves out reads as
    // alpha 0 and not as the previous frame's colour.
    if (frame_) cairo_surface_destroy(frame_);
    frame_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    renderer.render(stage, frame_, w, h);
  }
  Rgba at(int x, int y) const { return pixelOf(frame_, x, y); }
  int logLinesWith(const std::string& part) const {
    int n = 0;
    for (const auto& l : platform::logRecord()) n += l.find(part) != std::string::npos;
    return n;
  }

  rt::Stage stage;
  render::Renderer renderer{kFixtures};
  cairo_surface_t* frame_ = nullptr;
};

}  // namespace rendertest
