// A whole frame of every view of the game (each frame of the document timeline, as the game
// shows it), drawn at the window sizes 960 x 640 and 1920 x 1280: the median and the worst
// view, warm (the art rasterised already) and cold (every raster made again), and the views
// slower than the aim for this machine (warm 1 and 5 ms, cold 5 and 15 ms), named on stderr.
// After idle: a view's first frame when the one before it was shown from a cold cache and
// the window's idle steps (Renderer::prepareNext) ran to their end; longest_step_ms is the
// longest of those steps, the most a tap or a frame can wait for one.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/content_files.h"
#include "app/documents.h"
#include "app/options.h"
#include "app/session.h"
#include "platform/log.h"
#include "platform/null_audio.h"
#include "render/renderer.h"

namespace {

double ms(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

enum class Cache { Warm, Cold, AfterIdle };

void BM_EveryView(benchmark::State& state, Cache mode) {
  const bool warm = mode == Cache::Warm;
  platform::setLogEcho(false);
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const char* argv[] = {"escape"};
  std::string error;
  auto options = app::parseOptions(1, argv, error);
  rt::VirtualClock clock;
  app::Session session(clock);
  session.audio = std::make_unique<platform::NullAudio>();
  app::useStandIns(session, clock);
  session.start(*options, "", app::defaultDocument());
  session.player.advance(clock, 10100);  // past the splash
  render::Renderer renderer(app::artDir(options->contentDir).string());
  cairo_surface_t* window = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t* cr = cairo_create(window);
  rt::Clip& doc = session.document->timeline();
  const int kRepeats = mode == Cache::AfterIdle ? 3 : 5;  // per view; its median counts
  const bool small = w <= 960;
  const double aim = warm ? (small ? 1 : 5) : (small ? 5 : 15);
  std::string slow;
  double longestStep = 0;
  for (auto _ : state) {
    std::vector<double> views;
    int worstFrame = 0;
    double worst = 0;
    for (int frame = mode == Cache::AfterIdle ? 2 : 1; frame <= doc.totalFrames(); ++frame) {
      auto show = [&](int f) {
        doc.gotoAndStop(f);
        session.player.advance(clock, 1);  // the frame's scripts and timers settle
      };
      show(frame);
      renderer.render(session.stage, cr, w, h);
      std::vector<double> times;
      for (int i = 0; i < kRepeats; ++i) {
        if (!warm) renderer.cache().clear();
        if (mode == Cache::AfterIdle) {
          show(frame - 1);
          renderer.render(session.stage, cr, w, h);
          for (bool more = true; more;) {
            const auto step = std::chrono::steady_clock::now();
            more = renderer.prepareNext();
            longestStep = std::max(longestStep, ms(step));
          }
          show(frame);
        }
        const auto start = std::chrono::steady_clock::now();
        renderer.render(session.stage, cr, w, h);
        cairo_surface_flush(window);
        times.push_back(ms(start));
      }
      std::sort(times.begin(), times.end());
      views.push_back(times[kRepeats / 2]);
      if (views.back() > worst) worst = views.back(), worstFrame = frame;
      if (views.back() > aim) slow += " " + std::to_string(frame) + " (" + std::to_string(views.back()) + " ms)";
    }
    std::vector<double> sorted = views;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    state.SetIterationTime(median / 1000);
    state.counters["views"] = static_cast<double>(views.size());
    state.counters["median_ms"] = median;
    state.counters["p90_ms"] = sorted[sorted.size() * 9 / 10];
    state.counters["worst_ms"] = worst;
    state.counters["worst_frame"] = worstFrame;
    state.counters["over_10_ms"] =
        static_cast<double>(std::count_if(views.begin(), views.end(), [](double v) { return v > 10; }));
    state.counters["over_aim"] =
        static_cast<double>(std::count_if(views.begin(), views.end(), [&](double v) { return v > aim; }));
    if (mode == Cache::AfterIdle) state.counters["longest_step_ms"] = longestStep;
    static const char* const kNames[] = {"warm", "cold", "after idle"};
    if (!slow.empty())
      std::fprintf(stderr, "%s %dx%d over %g ms:%s\n", kNames[static_cast<int>(mode)], w, h, aim, slow.c_str());
  }
  cairo_destroy(cr);
  cairo_surface_destroy(window);
  platform::clearLogRecord();
}

void BM_EveryViewWarm(benchmark::State& state) { BM_EveryView(state, Cache::Warm); }
void BM_EveryViewCold(benchmark::State& state) { BM_EveryView(state, Cache::Cold); }
void BM_EveryViewAfterIdle(benchmark::State& state) { BM_EveryView(state, Cache::AfterIdle); }

}  // namespace

BENCHMARK(BM_EveryViewWarm)->Args({960, 640})->Args({1920, 1280})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EveryViewCold)->Args({960, 640})->Args({1920, 1280})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EveryViewAfterIdle)->Args({960, 640})->Args({1920, 1280})->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
