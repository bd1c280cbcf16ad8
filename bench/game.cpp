// Start-up and a whole playthrough on the headless runner's virtual clock: the cost of the
// game's own work (content loading, document set-up, handlers, frame scripts), without drawing;
// and what the window would draw while the splash covers the stage.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/content_files.h"
#include "app/documents.h"
#include "app/headless.h"
#include "app/options.h"
#include "app/session.h"
#include "lib/LibConsts.h"
#include "lib/Root.h"
#include "platform/log.h"
#include "platform/null_audio.h"
#include "render/renderer.h"

namespace {

int play(const std::string& script) {
  const char* argv[] = {"escape", "--headless", "--script", "-"};
  std::string error;
  auto options = app::parseOptions(4, argv, error);
  std::istringstream in(script);
  std::ostringstream out;
  return app::runHeadless(*options, app::defaultDocument(), in, out);
}

// From launch to the main menu: loading every content file, the root, the game document.
void BM_StartToMainMenu(benchmark::State& state) {
  for (auto _ : state) {
    if (play("wait 10100\nexpect frame mm\n") != 0) state.SkipWithError("the game did not reach the menu");
    platform::clearLogRecord();
  }
}
BENCHMARK(BM_StartToMainMenu)->Unit(benchmark::kMillisecond);

// One run through all twenty levels to the end screen, by taps.
void BM_WholeGame(benchmark::State& state) {
  std::ostringstream script;
  {
    std::ifstream f(std::string(ESC_SOURCE_DIR) + "/tests/scripts/whole_game.txt");
    script << f.rdbuf();
  }
  for (auto _ : state) {
    if (play(script.str()) != 0) state.SkipWithError("the whole-game script failed");
    platform::clearLogRecord();
  }
}
BENCHMARK(BM_WholeGame)->Unit(benchmark::kMillisecond);

// The game from launch until the splash goes, drawn as the window draws it after every
// frame tick: the renderer draws again only what changed on screen, and the splash covers it all.
void BM_RedrawsDuringSplash(benchmark::State& state) {
  platform::setLogEcho(false);
  const char* argv[] = {"escape"};
  std::string error;
  auto options = app::parseOptions(1, argv, error);
  for (auto _ : state) {
    rt::VirtualClock clock;
    app::Session session(clock);
    session.audio = std::make_unique<platform::NullAudio>();
    app::useStandIns(session, clock);
    session.start(*options, "", app::defaultDocument());
    render::Renderer renderer(app::artDir(options->contentDir).string());
    cairo_surface_t* window = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 960, 640);
    renderer.render(session.stage, window, 960, 640);  // the first frame
    const long full = renderer.fullRedraws(), partial = renderer.partialRedraws();
    long ticks = 0;
    const auto splashShown = [] { return lib::LibConsts::root && lib::LibConsts::root->splash; };
    while (splashShown() && clock.nowMs() < 20000) {
      session.player.advance(clock, 1000 / session.stage.frameRate());
      if (!splashShown()) break;  // what follows is the menu's first frame
      ++ticks;
      if (renderer.needsRender(session.stage, 960, 640)) renderer.update(session.stage, window, 960, 640);
    }
    cairo_surface_destroy(window);
    state.counters["splash_ms"] = static_cast<double>(clock.nowMs());
    state.counters["ticks"] = static_cast<double>(ticks);
    state.counters["full_redraws"] = static_cast<double>(renderer.fullRedraws() - full);
    state.counters["partial_redraws"] = static_cast<double>(renderer.partialRedraws() - partial);
    platform::clearLogRecord();
  }
}
BENCHMARK(BM_RedrawsDuringSplash)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
