// The built `escape` binary: exit statuses, standard input, and answers that arrive line by
// line while the runner is still reading. Only document-neutral commands, so these hold for
// whichever document the binary plays.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <functional>

#include "child.h"
#include "helpers.h"

using ::testing::AllOf;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

namespace {

using apptest::Child;

struct Outcome {
  int status;
  std::vector<std::string> out;
  std::string err;
};

Outcome run(const std::vector<std::string>& args, const std::string& input = "",
            const std::function<void()>& inChild = {}) {
  Child c(args, inChild);
  c.write(input);
  c.closeInput();
  Outcome o{0, c.readAll(), ""};
  o.status = c.wait();
  o.err = c.err();
  return o;
}

TEST(Binary, SmokeScriptPasses) {
  Outcome o = run({"--headless", "--script", std::string(ESC_TEST_DIR) + "/scripts/smoke.txt"});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_THAT(o.out, ElementsAre("1 passed, 0 failed"));
}

TEST(Binary, ExitStatusTellsPassedFailedAndScriptErrors) {
  struct Case {
    const char* script;
    int status;
    std::vector<std::string> out;
  };
  const Case cases[] = {
      {"wait 10\nexpect frame 1\n", 0, {"1 passed, 0 failed"}},
      {"wait 10\nexpect frame 999\nexpect frame 1\n", 1,
       {"line 2: failed: expect frame 999: expected 999, found 1", "1 passed, 1 failed"}},
      {"wait 10\nfly away\nexpect frame 1\n", 2, {"line 2: unknown command \"fly\""}},
      {"wait 10\nwait ten\n", 2, {"line 2: the time must be a whole number, found \"ten\""}},
      // Not an abort: bytes that are not UTF-8 are a script error.
      {"wait 10\nexpect log \xb7x\n", 2, {"line 2: the line is not UTF-8 text"}},
      {"wait 10\nexpect text root \xff\n", 2, {"line 2: the line is not UTF-8 text"}},
  };
  for (const auto& c : cases) {
    apptest::TempDir dir;
    std::ofstream(dir.file("s.txt")) << c.script;
    for (bool fromStdin : {false, true}) {
      Outcome o = fromStdin ? run({"--headless", "--script", "-"}, c.script)
                            : run({"--headless", "--script", dir.file("s.txt")});
      EXPECT_EQ(o.status, c.status) << c.script << o.err;
      ASSERT_FALSE(o.out.empty()) << c.script;
      // From standard input every line is answered too ("ok"); the failures and the last line are the same.
      for (const auto& line : c.out) EXPECT_THAT(o.out, Contains(StartsWith(line))) << c.script;
      EXPECT_THAT(o.out.back(), StartsWith(c.out.back())) << c.script;
    }
  }
}

// A script that cannot be read to its end, or a line past the limit, is a script error: its
// first lines may all pass, but what was not read was not played.
TEST(Binary, AScriptThatCannotBeReadToItsEndIsAScriptError) {
  apptest::TempDir dir;
  const std::string longest(65536, 'x'), tooLong(65537, 'x');
  std::ofstream(dir.file("longest.txt")) << "wait 10\n# " << longest.substr(2) << "\nexpect frame 1\n";
  std::ofstream(dir.file("too_long.txt")) << "wait 10\n# " << tooLong.substr(2) << "\nexpect frame 1\n";
  std::ofstream(dir.file("too_long_last.txt")) << "wait 10\n# " << tooLong.substr(2);
  // An endless line must not take the machine's memory should the limit ever be lost.
  auto bounded = [] {
#ifndef __SANITIZE_ADDRESS__
    rlimit memory{1UL << 31, 1UL << 31};
    ::setrlimit(RLIMIT_AS, &memory);
#endif
  };
  auto stdinFrom = [bounded](std::string path) {
    return [path, bounded] {
      ::dup2(::open(path.c_str(), O_RDONLY), 0);
      bounded();
    };
  };
  struct Case {
    std::vector<std::string> args;
    std::function<void()> inChild;
    int status;
    std::string out;
  };
  const Case cases[] = {
      {{"--script", dir.file("longest.txt")}, {}, 0, "1 passed, 0 failed"},
      {{"--script", dir.file("too_long.txt")}, {}, 2, "line 2: the line is longer than 65536 bytes"},
      {{"--script", dir.file("too_long_last.txt")}, {}, 2, "line 2: the line is longer than 65536 bytes"},
      {{"--script", "/dev/zero"}, bounded, 2, "line 1: the line is longer than 65536 bytes"},
      {{"--script", dir.path}, {}, 2, "line 1: the script could not be read: Is a directory"},
      // A regular file whose read fails at its start (nothing is mapped at address 0).
      {{"--script", "/proc/self/mem"}, {}, 2, "line 1: the script could not be read: Input/output error"},
      {{"--script", "-"}, stdinFrom(dir.path), 2, "line 1: the script could not be read: Is a directory"},
      {{"--script", "-"}, stdinFrom("/dev/zero"), 2, "line 1: the line is longer than 65536 bytes"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args{"--headless"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Outcome o = run(args, "", c.inChild);
    SCOPED_TRACE(c.args.back());
    EXPECT_EQ(o.status, c.status) << o.err;
    EXPECT_THAT(o.out, ElementsAre(c.out));
  }
}

TEST(Binary, AnswersEachLineFromStandardInputAsItArrives) {
  Child c({"--headless", "--script", "-"});
  c.write("wait 10\n");
  EXPECT_EQ(c.readLine(), "ok");
  c.write("state\n");
  auto state = nlohmann::json::parse(c.readLine(), nullptr, false);
  ASSERT_TRUE(state.is_object());
  EXPECT_EQ(state["frame"], 1);
  EXPECT_TRUE(state["objects"].is_array());
  c.write("expect frame 1\n");
  EXPECT_EQ(c.readLine(), "ok");
  c.write("expect frame 2\n");
  EXPECT_THAT(c.readLine(), StartsWith("line 4: failed: expect frame 2: expected 2, found 1"));
  c.write("set store progress level2 true\n");
  EXPECT_EQ(c.readLine(), "ok");
  c.write("expect store progress level2 true\n");
  EXPECT_EQ(c.readLine(), "ok");
  c.closeInput();
  EXPECT_EQ(c.readLine(), "2 passed, 1 failed");
  EXPECT_EQ(c.wait(), 1);
}

TEST(Binary, StoresWrittenInOneRunAreReadInTheNext) {
  apptest::TempDir data;
  Outcome a = run({"--headless", "--script", "-", "--data-dir", data.path}, "set store progress level2 true\n");
  EXPECT_EQ(a.status, 0) << a.err;
  Outcome b = run({"--headless", "--script", "-", "--data-dir=" + data.path}, "expect store progress level2 true\n");
  EXPECT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(b.out.back(), "1 passed, 0 failed");
}

// A second game on the same data directory would keep its own copy of the stores, and the last
// to save would drop what the other saved: it says so and leaves.
TEST(Binary, ASecondGameOnTheSameDataDirectoryExitsWithoutTouchingIt) {
  apptest::TempDir data;
  Child first({"--headless", "--script", "-", "--data-dir", data.path});
  first.write("set store progress level6 true\nwait 10\n");
  ASSERT_EQ(first.readLine(), "ok");
  ASSERT_EQ(first.readLine(), "ok");
  auto listing = [&] {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(data.path))
      names.push_back(e.path().filename().string() + " " + std::to_string(std::filesystem::file_size(e.path())));
    std::sort(names.begin(), names.end());
    return names;
  };
  const auto before = listing();
  Outcome second = run({"--headless", "--script", "-", "--data-dir", data.path}, "set store progress level10 true\n");
  EXPECT_EQ(second.status, 1);
  EXPECT_THAT(second.out,
              ElementsAre("escape: the data directory " + data.path + " is in use by another running game"));
  EXPECT_EQ(listing(), before);

  first.write("expect store progress level6 true\n");
  EXPECT_EQ(first.readLine(), "ok");
  first.closeInput();
  EXPECT_EQ(first.readLine(), "1 passed, 0 failed");
  EXPECT_EQ(first.wait(), 0);
  // Once the first has gone, the directory is free again.
  Outcome third = run({"--headless", "--script", "-", "--data-dir", data.path}, "expect store progress level6 true\n");
  EXPECT_EQ(third.status, 0) << third.err;
}

// The lock holds whatever .lock is, so long as it can be opened at all (here a directory);
// where no lock can be had (here a symlink, never followed) the game does not start on the
// directory: one line, status 1, nothing written.
TEST(Binary, AGameThatCannotHoldTheDataDirectorysLockDoesNotUseIt) {
  apptest::TempDir root;
  const std::string data = root.path + "/data";
  std::filesystem::create_directories(data + "/.lock");
  Child first({"--headless", "--script", "-", "--data-dir", data});
  first.write("wait 10\n");
  ASSERT_EQ(first.readLine(), "ok");
  Outcome second = run({"--headless", "--script", "-", "--data-dir", data}, "set store progress level10 true\n");
  EXPECT_EQ(second.status, 1);
  EXPECT_THAT(second.out, ElementsAre("escape: the data directory " + data + " is in use by another running game"));
  first.closeInput();
  EXPECT_EQ(first.readLine(), "0 passed, 0 failed");
  EXPECT_EQ(first.wait(), 0);

  const std::string locked = root.path + "/locked";
  std::filesystem::create_directories(locked);
  std::filesystem::create_symlink(root.path + "/elsewhere", locked + "/.lock");
  Outcome refused = run({"--headless", "--script", "-", "--data-dir", locked}, "set store progress level10 true\n");
  EXPECT_EQ(refused.status, 1);
  EXPECT_THAT(refused.out, ElementsAre("escape: cannot lock the data directory " + locked + " (" + locked +
                                       "/.lock: Too many levels of symbolic links)"));
  EXPECT_FALSE(std::filesystem::exists(locked + "/progress.json"));
  EXPECT_FALSE(std::filesystem::exists(root.path + "/elsewhere"));
}

// Past a file-size limit a save is a failed write, said so, not a kill by SIGXFSZ.
TEST(Binary, AFileSizeLimitFailsTheSaveWithoutKillingTheGame) {
  apptest::TempDir data;
  Outcome o = run({"--headless", "--script", "-", "--verbose", "--data-dir", data.path},
                  "set store progress level2 true\n", [] {
                    rlimit tiny{4, 4};
                    ::setrlimit(RLIMIT_FSIZE, &tiny);
                  });
  EXPECT_EQ(o.status, 2) << o.err;
  EXPECT_THAT(o.out, Contains(HasSubstr("could not write store \"progress\"")));
  EXPECT_THAT(o.out, Contains(HasSubstr("File too large")));
  EXPECT_THAT(o.out, Contains("line 1: the store progress could not be written"));
  // The game's end tries the write once more, and says so again.
  EXPECT_THAT(o.out.back(), HasSubstr("could not write store \"progress\""));
}

// With too few descriptors the content folder cannot be listed: that is the reason given, not
// a symbol that seems to be missing.
TEST(Binary, TooFewDescriptorsAreReportedAsSuch) {
  Outcome o = run({"--headless", "--script", "-"}, "wait 10\n", [] {
    ::close_range(3, ~0U, 0);  // as `prlimit --nofile=5` starts it: standard input, output and error only
    rlimit few{5, 5};
    ::setrlimit(RLIMIT_NOFILE, &few);
  });
  EXPECT_EQ(o.status, 2) << o.err;
  EXPECT_THAT(o.out, ElementsAre(AllOf(StartsWith("the game could not start: "), HasSubstr("Too many open files"))));
}

TEST(Binary, BadCommandLinesExitWith2AndSayWhy) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--headless"}, "--headless needs --script FILE or --script -"},
      {{"--headless", "--script", "/no/such/script.txt"}, "cannot read the script /no/such/script.txt"},
      {{"--bogus"}, "unknown option --bogus"},
      {{"--headless", "--script", "-", "--platform", "symbian"}, "--platform: expected android|ios"},
      {{"--headless", "--script", "-", "--ads", "maybe"}, "--ads: expected fill|nofill"},
      {{"--window", "big"}, "--window: expected WIDTHxHEIGHT"},
      {{"--headless", "--script"}, "--script needs a value"},
  };
  for (const auto& [args, message] : cases) {
    Outcome o = run(args);
    EXPECT_EQ(o.status, 2) << message;
    std::string all = o.err;
    for (const auto& l : o.out) all += l + "\n";
    EXPECT_THAT(all, HasSubstr(message));
  }
  Outcome help = run({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_THAT(help.out.at(0), StartsWith("usage: escape"));
}

}  // namespace

// The tutorial saves level 2; a new run on the same data directory starts with it open.
TEST(Binary, ProgressSavedByTheTutorialSurvivesARestart) {
  apptest::TempDir data;
  Outcome first = run({"--headless", "--script", std::string(ESC_TEST_DIR) + "/scripts/shell_first_launch.txt",
                       "--data-dir", data.path});
  ASSERT_EQ(first.status, 0) << first.err;
  Outcome second = run({"--headless", "--script", "-", "--data-dir", data.path},
                       "wait 10100\ntap play_btn\nexpect frame lvls\n"
                       "expect hidden xlevel_btn2\nexpect visible xlevel_btn3\n"
                       "tap selectlvl_btn2\nexpect frame level_2\n");
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.out.back(), "4 passed, 0 failed");
}

// Player statistics prepared in the library store are read on the next start, not
// overwritten by their defaults.
TEST(Binary, PreparedStatisticsAreKeptOnTheNextStart) {
  apptest::TempDir data;
  Outcome first = run({"--headless", "--script", "-", "--data-dir", data.path},
                      "set store Marlwick_kqv_so hands 7\nset store Marlwick_kqv_so isRated true\n");
  ASSERT_EQ(first.status, 0) << first.err;
  Outcome second = run({"--headless", "--script", "-", "--data-dir", data.path},
                       "wait 10\nexpect store Marlwick_kqv_so hands 7\nexpect store Marlwick_kqv_so isRated true\n"
                       "expect store Marlwick_kqv_so game_cur_hints -999\n");
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(second.out.back(), "3 passed, 0 failed");
}

// --ads decides whether the simulated networks fill: the interstitial asked for on coming
// back after two minutes shows with fill and fails to load with nofill, a second later.
TEST(Binary, AdsOptionDecidesWhetherTheNetworksFill) {
  struct Case {
    const char* ads;
    const char* seen;
    const char* event;
  };
  for (const Case& c : {Case{"fill", "visible", "onInterstitialReceive"},
                        Case{"nofill", "hidden", "onInterstitialFailedReceive"}}) {
    apptest::TempDir dir;
    std::ofstream(dir.file("s.txt")) << "wait 10100\ndeactivate\nwait 120000\nactivate\nwait 1200\n"
                                     << "expect " << c.seen << " ad_interstitial\nexpect log " << c.event << "\n";
    Outcome o = run({"--headless", "--ads", c.ads, "--script", dir.file("s.txt")});
    EXPECT_EQ(o.status, 0) << c.ads << "\n" << o.err;
    EXPECT_THAT(o.out, ElementsAre("2 passed, 0 failed")) << c.ads;
  }
}

// No fill with caps that never end the rotation: each failed load passes the turn to the next
// network, which loads again. The networks answer after a second of game time, so a minute of
// it stays near one failure a second, and the rotation goes on.
TEST(Binary, AMinuteOfNoFillRetriesAtTheNetworksPace) {
  apptest::TempDir dir;
  std::ofstream(dir.file("s.txt"))
      << "set store Marlwick_kqv_so game_ad_manifest "
         "\"{\\\"ad_interstitial_times_admob\\\":100000,\\\"ad_interstitial_times_chartboost\\\":100000}\"\n"
         "wait 10100\ndeactivate\nwait 120000\nactivate\nwait 60000\n";
  Outcome o = run({"--headless", "--ads", "nofill", "--verbose", "--script", dir.file("s.txt")});
  EXPECT_EQ(o.status, 0) << o.err;
  const auto failures = std::count_if(o.out.begin(), o.out.end(), [](const std::string& l) {
    return l == "[admob]\tonInterstitialFailedReceive " || l == "[chartboost]\tonInterstitialFailedReceive ";
  });
  EXPECT_GE(failures, 30);
  EXPECT_LE(failures, 100);
  EXPECT_LT(o.out.size(), 1000u);
}

// With --lang zh-CN and no stored configuration the China defaults give every ad to Baidu:
// its first interstitial request loads and shows as soon as the ad arrives, a second later.
TEST(Binary, ChinaDefaultsGiveTheInterstitialToBaidu) {
  apptest::TempDir dir;
  std::ofstream(dir.file("s.txt")) << "wait 10100\ndeactivate\nwait 120000\nactivate\nwait 1200\n"
                                      "expect text ad_network Baidu\ntap ad_close_btn\nexpect hidden ad_interstitial\n";
  Outcome o = run({"--headless", "--lang", "zh-CN", "--script", dir.file("s.txt")});
  EXPECT_EQ(o.status, 0) << o.err;
  EXPECT_THAT(o.out, ElementsAre("2 passed, 0 failed"));
}
