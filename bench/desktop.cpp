// The desktop build on a virtual display (Xvfb), with no sound device: the time from the
// process's start to its first frame on the screen, side by side with a bare SDL2 program
// that shows one picture, peak memory at the first frame and at the main menu, how often
// the threads wake at the idle menu, the CPU, wake-ups and peak memory over ten idle seconds
// at the menu, in a room and with a close-up open, and the peak with level 1's close-up open
// (medians of three runs). The programs are watched from outside, through the X server and
// /proc, so the figures include loading the libraries and everything before main.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kScreenW = 1280, kScreenH = 1024;
constexpr int kRounds = 20;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& env, const std::string& out) {
  std::vector<std::string> envStore;
  for (char** e = environ; *e; ++e) {
    std::string s(*e);
    bool replaced = std::any_of(env.begin(), env.end(), [&](const std::string& x) {
      return s.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0;
    });
    if (!replaced) envStore.push_back(s);
  }
  envStore.insert(envStore.end(), env.begin(), env.end());
  std::vector<char*> argv, envp;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const auto& e : envStore) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

void stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 300; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

// A field of /proc/PID/status (or of one thread's status), in its own unit; -1 when absent.
long statusField(const std::string& file, const std::string& name) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line))
    if (line.compare(0, name.size() + 1, name + ":") == 0) return std::stol(line.substr(name.size() + 1));
  return -1;
}

double peakMb(pid_t pid) { return statusField("/proc/" + std::to_string(pid) + "/status", "VmHWM") / 1024.0; }

// The times a thread went to sleep and was woken: its voluntary context switches.
long sleepsOf(pid_t pid, pid_t tid) {
  return statusField("/proc/" + std::to_string(pid) + "/task/" + std::to_string(tid) + "/status",
                     "voluntary_ctxt_switches");
}

long sleepsOfAll(pid_t pid) {
  long n = 0;
  std::error_code ec;
  for (const auto& t : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec))
    n += std::max(0L, sleepsOf(pid, static_cast<pid_t>(std::stol(t.path().filename().string()))));
  return n;
}

// A virtual display for the whole run, with a black root, so a window's first frame shows
// as the first pixels that are not black.
class VirtualDisplay {
public:
  VirtualDisplay() {
    for (int n = 90; n < 140 && !display_; ++n) {
      if (fs::exists("/tmp/.X11-unix/X" + std::to_string(n)) || fs::exists("/tmp/.X" + std::to_string(n) + "-lock"))
        continue;
      name_ = ":" + std::to_string(n);
      server_ = spawn({"/usr/bin/Xvfb", name_, "-screen", "0", std::to_string(kScreenW) + "x" + std::to_string(kScreenH) + "x24",
                       "-br", "-nolisten", "tcp"},
                      {}, "/dev/null");
      if (server_ <= 0) break;
      for (int i = 0; i < 200 && !display_; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (waitpid(server_, nullptr, WNOHANG) == server_) {
          server_ = -1;
          break;
        }
        display_ = XOpenDisplay(name_.c_str());
      }
      if (!display_) stop(server_), server_ = -1;
    }
  }
  ~VirtualDisplay() {
    if (display_) XCloseDisplay(display_);
    stop(server_);
  }
  bool ok() const { return display_ != nullptr; }
  const std::string& name() const { return name_; }

  // Whether something is drawn where a centred 960 x 640 window shows.
  bool shown() {
    Window root = DefaultRootWindow(display_);
    const int x0 = (kScreenW - 960) / 2, y0 = (kScreenH - 640) / 2;
    for (auto [x, y] : {std::pair{x0 + 20, y0 + 20}, std::pair{x0 + 480, y0 + 320}, std::pair{x0 + 940, y0 + 620}}) {
      XImage* image = XGetImage(display_, root, x, y, 1, 1, AllPlanes, ZPixmap);
      if (!image) continue;
      unsigned long pixel = XGetPixel(image, 0, 0);
      XDestroyImage(image);
      if ((pixel & 0xFFFFFF) != 0) return true;
    }
    return false;
  }

  // The pixels where a centred 960 x 640 window shows, as RGB rows (a P6 image's body).
  std::string screen() {
    const int x0 = (kScreenW - 960) / 2, y0 = (kScreenH - 640) / 2;
    XImage* image = XGetImage(display_, DefaultRootWindow(display_), x0, y0, 960, 640, AllPlanes, ZPixmap);
    std::string rgb;
    if (!image) return rgb;
    for (int y = 0; y < 640; ++y)
      for (int x = 0; x < 960; ++x) {
        unsigned long p = XGetPixel(image, x, y);
        rgb += {char(p >> 16 & 0xFF), char(p >> 8 & 0xFF), char(p & 0xFF)};
      }
    XDestroyImage(image);
    return rgb;
  }

  // A tap at a point of the stage in the game's window (960 x 640, so stage points are window
  // points): the pointer moved there and its button pressed and released, as X's test input.
  bool tap(int x, int y) {
    Window window = gameWindow(DefaultRootWindow(display_));
    if (!window) return false;
    XWarpPointer(display_, None, window, 0, 0, 0, 0, x, y);
    XSync(display_, False);
    // A press that comes with the pointer's entry into the window is lost: let it settle.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (Bool down : {True, False}) {
      XTestFakeButtonEvent(display_, Button1, down, CurrentTime);
      XSync(display_, False);
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
  }

private:
  // The mapped 960 x 640 window under `parent` (no window manager runs: it is a child of the root).
  Window gameWindow(Window parent) {
    Window root = 0, up = 0, *kids = nullptr;
    unsigned n = 0;
    Window found = 0;
    if (!XQueryTree(display_, parent, &root, &up, &kids, &n)) return 0;
    for (unsigned i = 0; i < n && !found; ++i) {
      XWindowAttributes a;
      if (XGetWindowAttributes(display_, kids[i], &a) && a.map_state == IsViewable && a.width == 960 && a.height == 640)
        found = kids[i];
      else
        found = gameWindow(kids[i]);
    }
    if (kids) XFree(kids);
    return found;
  }

  std::string name_;
  pid_t server_ = -1;
  Display* display_ = nullptr;
};

VirtualDisplay* g_display = nullptr;

struct Launch {
  pid_t pid = -1;
  std::optional<double> firstFrameMs;
  double peakAtFirstFrameMb = 0;
};

// Starts a program on the virtual display and waits (up to 10 s) for its first frame.
Launch launch(const std::vector<std::string>& args, const std::string& log) {
  Launch l;
  // No sound device: the desktop's audio must not hold the first frame up.
  std::vector<std::string> env = {"DISPLAY=" + g_display->name(), "SDL_AUDIODRIVER=alsa", "AUDIODEV=no-such-device"};
  const auto start = Clock::now();
  l.pid = spawn(args, env, log);
  if (l.pid <= 0) return l;
  while (msSince(start) < 10000) {
    if (g_display->shown()) {
      l.firstFrameMs = msSince(start);
      l.peakAtFirstFrameMb = peakMb(l.pid);
      break;
    }
    if (waitpid(l.pid, nullptr, WNOHANG) == l.pid) {
      l.pid = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return l;
}

// Waits until the screen is black again (the last window is gone).
void cleared() {
  for (int i = 0; i < 200 && g_display->shown(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

std::string gameBinary() {
  const char* other = std::getenv("ESC_BENCH_GAME");  // an earlier build, to compare
  return other && *other ? other : ESC_GAME_BINARY;
}

std::vector<std::string> gameArgs(const std::string& dataDir) { return {gameBinary(), "--data-dir", dataDir}; }

std::string tempDir(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("escape-bench-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

// Rounds of the bare program and the game in turn; medians.
void BM_FirstFrameAgainstBareSdl(benchmark::State& state) {
  if (!g_display || !g_display->ok()) return state.SkipWithError("no virtual display (Xvfb) could be started");
  const std::string dir = tempDir("start");
  for (auto _ : state) {
    std::vector<double> bare, game, peak;
    for (int round = 0; round < kRounds; ++round) {
      Launch b = launch({ESC_BARE_BINARY}, dir + "/bare.log");
      stop(b.pid);
      cleared();
      Launch g = launch(gameArgs(dir + "/data"), dir + "/game.log");
      stop(g.pid);
      cleared();
      if (!b.firstFrameMs || !g.firstFrameMs) return state.SkipWithError("a program showed no frame");
      bare.push_back(*b.firstFrameMs);
      game.push_back(*g.firstFrameMs);
      peak.push_back(g.peakAtFirstFrameMb);
    }
    state.SetIterationTime(median(game) / 1000);
    state.counters["bare_ms"] = median(bare);
    state.counters["game_ms"] = median(game);
    state.counters["game_per_bare"] = median(game) / median(bare);
    state.counters["game_min_ms"] = *std::min_element(game.begin(), game.end());
    state.counters["bare_min_ms"] = *std::min_element(bare.begin(), bare.end());
    state.counters["peak_first_frame_MB"] = median(peak);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_FirstFrameAgainstBareSdl)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// One run to the main menu (the splash lasts 5 s), then three seconds of the idle menu.
void BM_IdleMainMenu(benchmark::State& state) {
  if (!g_display || !g_display->ok()) return state.SkipWithError("no virtual display (Xvfb) could be started");
  const std::string dir = tempDir("idle");
  for (auto _ : state) {
    const auto start = Clock::now();
    Launch g = launch(gameArgs(dir + "/data"), dir + "/game.log");
    if (!g.firstFrameMs) return state.SkipWithError("the game showed no frame");
    while (msSince(start) < 6500) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const double menuPeak = peakMb(g.pid);
    const long mainBefore = sleepsOf(g.pid, g.pid), allBefore = sleepsOfAll(g.pid);
    const auto idle = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    const double seconds = msSince(idle) / 1000;
    const long mainAfter = sleepsOf(g.pid, g.pid), allAfter = sleepsOfAll(g.pid);
    stop(g.pid);
    cleared();
    state.SetIterationTime(seconds);
    state.counters["first_frame_ms"] = *g.firstFrameMs;
    state.counters["peak_first_frame_MB"] = g.peakAtFirstFrameMb;
    state.counters["peak_main_menu_MB"] = menuPeak;
    state.counters["wakeups_per_s"] = (mainAfter - mainBefore) / seconds;
    state.counters["all_threads_wakeups_per_s"] = (allAfter - allBefore) / seconds;
    // What the game says of its run: frames drawn, in how long.
    std::ifstream log(dir + "/game.log");
    std::string line;
    while (std::getline(log, line))
      if (line.find("desktop: drew") != std::string::npos) std::fprintf(stderr, "%s\n", line.c_str());
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_IdleMainMenu)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// User and system CPU time of a process so far, in seconds.
double cpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  std::istringstream fields(text.substr(text.rfind(')') + 2));  // the name may hold spaces
  std::string field;
  long utime = 0, stime = 0;
  for (int n = 3; fields >> field; ++n) {
    if (n == 14) utime = std::stol(field);
    if (n == 15) {
      stime = std::stol(field);
      break;
    }
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The share of one core the game uses over ten idle seconds, after `taps` (stage points,
// a second apart) from the main menu.
void idleCpu(benchmark::State& state, const std::vector<std::pair<int, int>>& taps) {
  // screen_still 1: nothing on screen changed over the ten seconds, as an idle screen should.
  if (!g_display || !g_display->ok()) return state.SkipWithError("no virtual display (Xvfb) could be started");
  const std::string dir = tempDir("cpu");
  for (auto _ : state) {
    const auto start = Clock::now();
    Launch g = launch(gameArgs(dir + "/data"), dir + "/game.log");
    if (!g.firstFrameMs) return state.SkipWithError("the game showed no frame");
    // Past the start-up timer's tick at ten seconds, which shows the menu once more.
    while (msSince(start) < 11000) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::string menu = g_display->screen();
    for (auto [x, y] : taps) {
      if (!g_display->tap(x, y)) return stop(g.pid), state.SkipWithError("the game's window was not found");
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const std::string shown = g_display->screen();
    if (!taps.empty() && shown == menu) return stop(g.pid), state.SkipWithError("the taps did not leave the menu");
    if (const char* shot = std::getenv("ESC_BENCH_SHOT"); shot && *shot)  // to see where the taps led
      std::ofstream(std::string(shot) + "-" + std::to_string(taps.size()) + ".ppm", std::ios::binary)
          << "P6\n960 640\n255\n" << shown;
    const double before = cpuSeconds(g.pid);
    const long mainBefore = sleepsOf(g.pid, g.pid), allBefore = sleepsOfAll(g.pid);
    const auto idle = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const double seconds = msSince(idle) / 1000;
    const double used = cpuSeconds(g.pid) - before;
    const long mainAfter = sleepsOf(g.pid, g.pid), allAfter = sleepsOfAll(g.pid);
    const double peak = peakMb(g.pid);
    const bool still = g_display->screen() == shown;
    stop(g.pid);
    cleared();
    state.SetIterationTime(seconds);
    state.counters["cpu_percent_of_one_core"] = 100 * used / seconds;
    state.counters["cpu_ms"] = 1000 * used;
    state.counters["screen_still"] = still;
    state.counters["wakeups_per_s"] = (mainAfter - mainBefore) / seconds;
    state.counters["all_threads_wakeups_per_s"] = (allAfter - allBefore) / seconds;
    state.counters["peak_MB"] = peak;
  }
  fs::remove_all(dir);
}

void BM_IdleCpuMainMenu(benchmark::State& state) { idleCpu(state, {}); }
BENCHMARK(BM_IdleCpuMainMenu)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Level 1's room: play, the first level's button, the tutorial's skip.
const std::vector<std::pair<int, int>> kToRoom = {{480, 290}, {212, 182}, {350, 442}};
void BM_IdleCpuRoom(benchmark::State& state) { idleCpu(state, kToRoom); }
BENCHMARK(BM_IdleCpuRoom)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Level 1's room with a close-up open: the stick on the floor picked up, then its icon in the
// first slot tapped. Its peak_MB is the memory the game holds in play.
void BM_IdleCpuRoomCloseup(benchmark::State& state) {
  auto taps = kToRoom;
  taps.insert(taps.end(), {{461, 472}, {260, 600}});
  idleCpu(state, taps);
}
BENCHMARK(BM_IdleCpuRoomCloseup)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Peak memory with level 1's close-up open: play, the first level, the tutorial's skip, the
// stick picked up, its icon in the first slot tapped; then two still seconds, in which the
// window prepares the next views' art. Medians of three runs.
void BM_PeakLevelOneCloseUp(benchmark::State& state) {
  if (!g_display || !g_display->ok()) return state.SkipWithError("no virtual display (Xvfb) could be started");
  const std::string dir = tempDir("closeup");
  for (auto _ : state) {
    std::vector<double> peak, resident;
    for (int round = 0; round < 3; ++round) {
      fs::remove_all(dir + "/data");
      const auto start = Clock::now();
      Launch g = launch(gameArgs(dir + "/data"), dir + "/game.log");
      if (!g.firstFrameMs) return state.SkipWithError("the game showed no frame");
      while (msSince(start) < 11000) std::this_thread::sleep_for(std::chrono::milliseconds(20));
      for (auto [x, y] : {std::pair{480, 290}, {212, 182}, {350, 442}, {461, 472}, {260, 600}}) {
        if (!g_display->tap(x, y)) return stop(g.pid), state.SkipWithError("the game's window was not found");
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      }
      std::this_thread::sleep_for(std::chrono::seconds(2));
      if (const char* shot = std::getenv("ESC_BENCH_SHOT"); shot && *shot)  // to see where the taps led
        std::ofstream(std::string(shot) + "-closeup.ppm", std::ios::binary) << "P6\n960 640\n255\n" << g_display->screen();
      peak.push_back(peakMb(g.pid));
      resident.push_back(statusField("/proc/" + std::to_string(g.pid) + "/status", "VmRSS") / 1024.0);
      stop(g.pid);
      cleared();
    }
    state.SetIterationTime(1);
    state.counters["peak_closeup_MB"] = median(peak);
    state.counters["resident_closeup_MB"] = median(resident);
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_PeakLevelOneCloseUp)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  VirtualDisplay display;
  g_display = &display;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_display = nullptr;
  return 0;
}
