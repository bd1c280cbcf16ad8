// Loading timeline data as the content grows: synthetic rooms, twenty of them (1x, the size
// of the game) up to sixteen times as many, one file a room or all in one file. Loading should
// grow with the content, not with files times placements.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/content_files.h"

namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

constexpr int kRoomsAt1x = 20;
constexpr int kFramesPerRoom = 40;

// A room much like the real ones: four small symbols and about sixty placements on its own
// frames, under its own label.
json room(int k) {
  const std::string id = "r" + std::to_string(k);
  const int first = 1000 + k * kFramesPerRoom;
  json symbols = json::object();
  for (int s = 0; s < 4; ++s) {
    json placements = json::array();
    for (int p = 0; p < 3; ++p)
      placements.push_back({{"name", id + "_part" + std::to_string(s) + "_" + std::to_string(p)},
                            {"x", 10 * p}, {"w", 80}, {"h", 60}, {"art", id + "/part" + std::to_string(p)},
                            {"mouseEnabled", false}});
    symbols[id + "_sym" + std::to_string(s)] = {{"frames", 3}, {"placements", placements}};
  }
  json placements = json::array();
  for (int p = 0; p < 60; ++p) {
    const int from = first + p % 30;
    json pl = {{"name", id + "_obj" + std::to_string(p)},
               {"span", {from, from + 5}},
               {"x", 15 * (p % 40)},
               {"y", 9 * (p % 50)},
               {"w", 120},
               {"h", 90}};
    if (p % 3 == 0) pl.update({{"kind", "button"}});
    else if (p % 3 == 1) pl.update({{"art", id + "/prop" + std::to_string(p)}, {"mouseEnabled", false}});
    else pl.update({{"kind", "clip"}, {"symbol", id + "_sym" + std::to_string(p % 4)}});
    placements.push_back(pl);
  }
  return {{"symbols", symbols},
          {"timeline",
           {{"frames", first + kFramesPerRoom}, {"labels", {{"level_" + id, first}}}, {"placements", placements}}}};
}

// The rooms of `times` x the game, written once per size and layout.
struct Content {
  std::vector<fs::path> files;
  std::uintmax_t bytes = 0;
  std::size_t placements = 0;
};

Content makeContent(int times, bool oneFile) {
  fs::path dir = fs::temp_directory_path() /
                 ("escape-bench-content-" + std::to_string(getpid()) + "-" + std::to_string(times) + (oneFile ? "-one" : ""));
  fs::remove_all(dir);
  fs::create_directories(dir);
  Content c;
  json all = {{"symbols", json::object()}, {"timeline", {{"frames", 1}, {"labels", json::object()}, {"placements", json::array()}}}};
  for (int k = 0; k < kRoomsAt1x * times; ++k) {
    json r = room(k);
    c.placements += r["timeline"]["placements"].size();
    if (oneFile) {
      all["symbols"].update(r["symbols"]);
      all["timeline"]["labels"].update(r["timeline"]["labels"]);
      all["timeline"]["frames"] = r["timeline"]["frames"];
      for (auto& p : r["timeline"]["placements"]) all["timeline"]["placements"].push_back(p);
      continue;
    }
    c.files.push_back(dir / (std::to_string(k) + ".json"));
    std::ofstream(c.files.back()) << r.dump();
  }
  if (oneFile) {
    c.files.push_back(dir / "all.json");
    std::ofstream(c.files.back()) << all.dump();
  }
  for (const auto& f : c.files) c.bytes += fs::file_size(f);
  return c;
}

void load(benchmark::State& state, bool oneFile) {
  const int times = static_cast<int>(state.range(0));
  Content c = makeContent(times, oneFile);
  for (auto _ : state) {
    rt::Library library;
    rt::TimelineDef document;
    app::loadContentFiles(c.files, library, document);
    benchmark::DoNotOptimize(document.placements.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * c.bytes));
  state.counters["files"] = static_cast<double>(c.files.size());
  state.counters["KB"] = static_cast<double>(c.bytes) / 1024;
  state.counters["placements"] = static_cast<double>(c.placements);
  fs::remove_all(c.files.front().parent_path());
}

void BM_LoadContent(benchmark::State& state) { load(state, false); }
void BM_LoadContentOneFile(benchmark::State& state) { load(state, true); }

}  // namespace

BENCHMARK(BM_LoadContent)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadContentOneFile)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
