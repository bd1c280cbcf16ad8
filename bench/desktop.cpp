// The desktop build on a virtual display (Xvfb), with no sound device: the time from the
// process's start to its first frame on the screen, side by side with a bare SDL2 program
// that shows one picture, peak memory at the first frame and at the main menu, and how often
// the main loop wakes at the idle menu. The programs are watched from outside, through the X
// server and /proc, so the figures include loading the libraries and everything before main.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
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

private:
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
