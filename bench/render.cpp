// Time to draw a whole frame of a room view: a background picture, about twenty
// props, a few texts and the inventory bar, with the art already rasterised.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/log.h"
#include "render/renderer.h"

namespace {

// Two parent_path steps lead from bench/render.cpp to the root of the tree. The path is the one
// the compiler was given, so a relative one is looked up from the directory the benchmark runs in.
const std::string kArt = (std::filesystem::path(__FILE__).parent_path().parent_path() / "tests/render/fixtures").string();

std::shared_ptr<rt::Picture> picture(const std::string& art, double x, double y, double w, double h) {
  auto p = std::make_shared<rt::Picture>();
  p->setX(x), p->setY(y), p->setSize(w, h);
  p->setArt(art);
  return p;
}

// The box is 1.4 times the font size in height, so size 28 gives a box 39.2 high.
std::shared_ptr<rt::TextField> text(const std::string& s, double x, double y, double w, double size) {
  auto t = std::make_shared<rt::TextField>();
  t->setX(x), t->setY(y), t->setSize(w, size * 1.4);
  t->setText(s);
  t->setFontSize(size);
  t->setColor(0x222222);
  return t;
}

// The view and the bar split the 640 high stage: the room fills y 0 to 540 and the bar the 100
// below. Positions within the bar are relative to it, so a slot at y 10 lies at 550 on the stage.
void buildRoomView(rt::Stage& stage) {
  auto view = std::make_shared<rt::Container>();
  view->addChild(picture("room", 0, 0, 960, 540));
  // Props: lamps, keys, a tint circle lock, a turned part.
  for (int i = 0; i < 6; ++i) view->addChild(picture("lamp", 30 + i * 150, 300 + (i % 2) * 20, 50, 100));
  for (int i = 0; i < 4; ++i) {
    auto c = picture("circle", 120 + i * 70, 270, 60, 60);
    c->setTint(i % 2 ? 0xFF6699 : 0x006600);
    view->addChild(c);
  }
  for (int i = 0; i < 4; ++i) {
    auto k = picture("key", 420 + i * 60, 420, 48, 48);
    k->setRotation(i * 30);
    view->addChild(k);
  }
  auto hint = picture("halves", 840, 60, 80, 40);
  hint->setAlpha(0.8);
  view->addChild(hint);
  // Invisible hotspots over the props, as every view has.
  for (int i = 0; i < 5; ++i) {
    auto hot = std::make_shared<rt::SimpleButton>();
    hot->setX(100 + i * 160), hot->setY(120), hot->setSize(100, 100);
    view->addChild(hot);
  }
  for (int i = 0; i < 3; ++i) view->addChild(text(std::to_string(5 - i), 620 + i * 40, 200, 36, 28));
  view->addChild(text("Level 13", 20, 10, 200, 24));
  stage.addChild(view);

  auto bar = std::make_shared<rt::Container>();
  bar->setY(540);
  auto back = std::make_shared<rt::Picture>();
  back->setSize(960, 100);
  back->setFill(0x3B3B46);
  bar->addChild(back);
  for (int i = 0; i < 6; ++i) {
    bar->addChild(picture("slot", 60 + i * 140, 10, 80, 80));
    // The first four of the six slots hold a key, inset by 8 on each side: 68 - 60 = 8, and 64 + 2
    // * 8 = 80.
    if (i < 4) bar->addChild(picture("key", 68 + i * 140, 18, 64, 64));
  }
  auto menu = std::make_shared<rt::SimpleButton>();
  menu->setX(880), menu->setY(20), menu->setSize(70, 60);
  menu->fill = 0x3A6EA5;
  menu->label = "Menu";
  bar->addChild(menu);
  stage.addChild(bar);
}

// A warm run keeps the rasters from one frame to the next; a cold run empties the cache before
// each frame, with the timer paused so that the clearing itself is not counted.
void renderFrame(benchmark::State& state, bool warm) {
  platform::setLogEcho(false);
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  rt::Stage stage;
  buildRoomView(stage);
  render::Renderer renderer(kArt);
  // The window's framebuffer layout (SDL's XRGB8888).
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(target);
  // This untimed frame fills the cache; without it the first warm iteration would also pay for
  // rasterising.
  renderer.render(stage, cr, w, h);
  for (auto _ : state) {
    if (!warm) {
      state.PauseTiming();
      renderer.cache().clear();
      state.ResumeTiming();
    }
    renderer.render(stage, cr, w, h);
    // The flush keeps any drawing cairo still has pending inside the timed part.
    cairo_surface_flush(target);
    benchmark::ClobberMemory();
  }
  state.counters["rasters"] = static_cast<double>(renderer.cache().rasterCount());
  state.counters["cacheMB"] = static_cast<double>(renderer.cache().bytes()) / (1 << 20);
  cairo_destroy(cr);
  cairo_surface_destroy(target);
}

// What the window draws when one prop moves: only the pixels it left and reached.
void BM_RenderRoomOnePropMoves(benchmark::State& state) {
  platform::setLogEcho(false);
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  rt::Stage stage;
  buildRoomView(stage);
  auto lamp = picture("lamp", 500, 200, 50, 100);
  stage.addChild(lamp);
  render::Renderer renderer(kArt);
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  // The untimed first frame leaves the updates only the lamp's movement to draw.
  renderer.render(stage, target, w, h);
  long pixels = 0;
  int step = 0;
  for (auto _ : state) {
    // The lamp alternates between x 501 and 500, so every iteration has a real change to draw.
    lamp->setX(500 + (++step % 2));
    // The far edges are exclusive: a box from 500 to 551 across and 100 high adds 51 * 100 = 5100
    // pixels.
    for (const auto& b : renderer.update(stage, target, w, h)) pixels += long(b.x1 - b.x0) * (b.y1 - b.y0);
    benchmark::ClobberMemory();
  }
  state.counters["drawn_pixels_per_update"] = static_cast<double>(pixels) / static_cast<double>(state.iterations());
  // The 1 taken off is the first frame above, so 0 means that no update redrew everything.
  state.counters["full_redraws"] = static_cast<double>(renderer.fullRedraws() - 1);
  cairo_surface_destroy(target);
}

void BM_RenderRoomWarm(benchmark::State& state) { renderFrame(state, true); }
// The first frame of a view: every raster made again (the SVGs stay parsed).
void BM_RenderRoomCold(benchmark::State& state) { renderFrame(state, false); }

}  // namespace

// The second size doubles both sides, which makes four times the pixels: 2457600 against 614400.
BENCHMARK(BM_RenderRoomWarm)->Args({960, 640})->Args({1920, 1280})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderRoomCold)->Args({960, 640})->Args({1920, 1280})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderRoomOnePropMoves)->Args({960, 640})->Args({1920, 1280})->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
