/*
 * Follows analytics from GameFlurry through the MyFlurry singleton and its platform wrapper to the
 * native bridge, first by the calls a simulated context records, then by the JSON lines a
 * simulated SDK writes to disk. Each test builds an AppWorld, which resets the library's run-wide
 * state, and then starts a session directly or by launching a document. The file tests replace the
 * world's bridges with local ones bound to a temporary directory. This must come after the
 * AppWorld, whose constructor sets the bridge pointer, and GameFlurry must be reset before the
 * local bridges are destroyed.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>

#include "app_library_world.h"
#include "lib/GameFlurry.h"
#include "lib/LibConsts.h"
#include "lib/MyFlurry.h"
#include "lib/SimLibrarySdks.h"

using lib::json;
using lib::LibConsts;
using libtest::AppWorld;

namespace {

// Owns a fresh directory for one test. Tests declare it first so that it is destroyed last, after
// the objects that may still use files in it. If mkdtemp fails, path stays empty.
struct TempDir {
  TempDir() {
    // mkdtemp overwrites the X characters in place, so the pattern has to be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "esc-lib-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~TempDir() {
    // The overload with an error code is used so that a failed removal does not throw out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

std::vector<std::string> callNames(const platform::SimContext& c) {
  std::vector<std::string> out;
  for (const auto& call : c.calls()) out.push_back(call.function);
  return out;
}

TEST(GameFlurry, TheRootStartsOneSessionAndLogsGameStartedWithTheScreenSize) {
  AppWorld world;
  // Set before the launch, because the "Game started" event is logged during start-up with the
  // size known at that moment.
  lib::services().device.screenWidth = 1280;  // the physical screen, not the 960 x 640 stage
  lib::services().device.screenHeight = 720;
  auto doc = libtest::Doc::launch(world);
  auto package = world.bridges.context(lib::FlurryPackageAne::BRIDGE_ID);
  ASSERT_TRUE(package);
  EXPECT_EQ(callNames(*package), (std::vector<std::string>{"setAppVersion", "setEventLoggingEnabled",
                                                            "setSessionContinueSeconds", "startSession", "logEvent"}));
  const auto& calls = package->calls();
  EXPECT_EQ(calls[0].args, std::vector<json>{"1.0.0"});
  EXPECT_EQ(calls[1].args, std::vector<json>{true});
  EXPECT_EQ(calls[2].args, std::vector<json>{100});
  EXPECT_EQ(calls[3].args, std::vector<json>{lib::settings::kFlurryApiKeyAndroid});
  EXPECT_EQ(calls[4].args, (std::vector<json>{"Game started", {{"width", 1280}, {"height", 720}}}));
  // The cast succeeds only for the Android wrapper, which shows which platform branch was taken.
  EXPECT_TRUE(dynamic_cast<lib::MyFlurryForAndroid*>(lib::MyFlurry::getInstance().flurry.get()));
  EXPECT_EQ(libtest::logCount(lib::settings::kFlurryApiKeyAndroid), 0);  // the key is never logged

  // A second session in the run sets nothing up again.
  package->clearCalls();
  lib::GameFlurry::startSession();
  EXPECT_EQ(callNames(*package), (std::vector<std::string>{"startSession", "logEvent"}));
}

TEST(GameFlurry, OnIosTheIosWrapperAndKey) {
  AppWorld world;
  // The platform must be set before the session starts, since that call picks both the wrapper and
  // the key.
  LibConsts::isIOS = true;
  LibConsts::FLURRY_API_KEY_IOS = "";
  lib::GameFlurry::startSession();
  EXPECT_TRUE(dynamic_cast<lib::MyFlurryForIos*>(lib::MyFlurry::getInstance().flurry.get()));
  auto package = world.bridges.context(lib::FlurryPackageAne::BRIDGE_ID);
  // Index 3 is startSession, after the three set-up calls, in the order checked in the first test.
  EXPECT_EQ(package->calls()[3].args, std::vector<json>{""});
}

TEST(GameFlurry, WithoutTheNativePackageNothingBreaks) {
  AppWorld world;
  lib::services().bridges = nullptr;
  lib::GameFlurry::startSession();
  // The session still counts as initialised without bridges. The lack of support is logged once as
  // a notice and not as an error, so later calls can go ahead.
  EXPECT_TRUE(lib::GameFlurry::inited());
  EXPECT_EQ(libtest::logCount("native lib.flurry is not supported here"), 1);
  EXPECT_EQ(libtest::logCount("Error Log:"), 0);
}

TEST(FlurrySim, EventsAreWrittenOneJsonObjectALineToTheDataDirectory) {
  TempDir dir;
  AppWorld world;
  platform::SimBridges bridges;
  lib::sim::registerLibrarySims(bridges, dir.path);
  lib::services().bridges = &bridges;
  lib::GameFlurry::startSession();
  lib::MyFlurry::getInstance().logEvent("level won", {{"level", 3}});
  lib::MyFlurry::getInstance().setEventLoggingEnabled(false);
  lib::MyFlurry::getInstance().logEvent("dropped");

  std::ifstream in(std::filesystem::path(dir.path) / lib::sim::ANALYTICS_FILE);
  std::vector<json> entries;
  std::string all;
  for (std::string line; std::getline(in, line);) {
    all += line;
    entries.push_back(json::parse(line));
  }
  // The session, "Game started" and "level won" make three lines. The event logged after logging
  // was switched off leaves none.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0]["call"], "startSession");
  EXPECT_EQ(entries[0]["version"], "1.0.0");
  EXPECT_EQ(entries[1]["event"], "Game started");
  EXPECT_EQ(entries[1]["params"], json({{"width", 1920}, {"height", 1080}}));
  EXPECT_EQ(entries[2]["event"], "level won");
  EXPECT_EQ(entries[2]["params"], json({{"level", 3}}));
  // The key is looked for in the joined text of every line, so it may not turn up under any field.
  EXPECT_EQ(all.find(lib::settings::kFlurryApiKeyAndroid), std::string::npos);
  lib::GameFlurry::reset();  // before the bridges go
}

// A crash or a full disk in an earlier run left half a line; the next event does not join it.
TEST(FlurrySim, ATornLastLineIsCutBackBeforeTheNextEvent) {
  TempDir dir;
  const auto file = std::filesystem::path(dir.path) / lib::sim::ANALYTICS_FILE;
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the simulation opens the file. It leaves one whole line and one without its ending.
  std::ofstream(file) << "{\"call\":\"startSession\"}\n{\"call\":\"logEv";
  AppWorld world;
  platform::SimBridges bridges;
  lib::sim::registerLibrarySims(bridges, dir.path);
  lib::services().bridges = &bridges;
  lib::GameFlurry::startSession();
  std::ifstream in(file);
  std::vector<std::string> calls;
  for (std::string line; std::getline(in, line);) {
    // Parsing with exceptions off returns a discarded value for bad text, which is not an object.
    // A joined or torn line then fails the check and is printed.
    json entry = json::parse(line, nullptr, false);
    ASSERT_TRUE(entry.is_object()) << line;
    calls.push_back(entry["call"]);
  }
  // The first entry is the seeded line, the other two come from this run. The half-written logEv
  // is gone.
  EXPECT_EQ(calls, (std::vector<std::string>{"startSession", "startSession", "logEvent"}));
  lib::GameFlurry::reset();
}

// A file that cannot take the events (here: a file-size limit, as a full disk would; or a
// symlink, which is not followed) is logged for each event left out, and the game goes on.
TEST(FlurrySim, AFileThatCannotBeWrittenIsLoggedForEachEventLeftOut) {
  for (bool symlink : {false, true}) {
    TempDir dir;
    const auto file = std::filesystem::path(dir.path) / lib::sim::ANALYTICS_FILE;
    const auto other = std::filesystem::path(dir.path) / "other.txt";
    // Written before the size limit is lowered, since the limit applies to every file this process
    // writes.
    std::ofstream(other) << "kept";
    if (symlink) std::filesystem::create_symlink(other, file);
    rlimit before{};
    ::getrlimit(RLIMIT_FSIZE, &before);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Once it is
    // ignored, the write fails with "File too large" instead, and the library can report it.
    auto oldSignal = ::signal(SIGXFSZ, SIG_IGN);
    if (!symlink) {
      // Only the soft limit drops to zero. The hard limit is kept, so an unprivileged process can
      // raise the soft one again afterwards.
      rlimit none{0, before.rlim_max};
      ::setrlimit(RLIMIT_FSIZE, &none);
    }
    {
      AppWorld world;
      platform::SimBridges bridges;
      lib::sim::registerLibrarySims(bridges, dir.path);
      lib::services().bridges = &bridges;
      lib::GameFlurry::startSession();  // a session and one event
      lib::GameFlurry::reset();
    }
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::signal(SIGXFSZ, oldSignal);
    EXPECT_EQ(libtest::logCount("Error Log:\tanalytics: could not write"), 2) << symlink;
    EXPECT_EQ(libtest::logCount(symlink ? "it is a symbolic link, which is not followed" : "File too large"), 2);
    std::ifstream in(other);
    // The link's target keeps its text, so nothing was written through the link.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
  }
}

TEST(FlurrySim, WithoutADataDirectoryNoFileIsWritten) {
  AppWorld world;  // its simulations were registered without a data directory
  lib::GameFlurry::startSession();
  // The bridges hand out the general context type. The cast is valid because registerLibrarySims
  // registered a FlurrySim under this id.
  auto package = std::static_pointer_cast<lib::sim::FlurrySim>(world.bridges.context(lib::FlurryPackageAne::BRIDGE_ID));
  EXPECT_EQ(package->file(), "");
  EXPECT_EQ(libtest::logCount("analytics: logEvent Game started"), 1);
}

}  // namespace
