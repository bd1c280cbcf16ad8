// Start-up and a whole playthrough on the headless runner's virtual clock: the cost of the
// game's own work (content loading, document set-up, handlers, frame scripts), without drawing.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/documents.h"
#include "app/headless.h"
#include "app/options.h"
#include "platform/log.h"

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

}  // namespace

BENCHMARK_MAIN();
