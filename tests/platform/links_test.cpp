/*
 * Checks which addresses may be opened and what the two link openers do with them. One table
 * settles isOpenableUrl; RecordingLinks is then read back through its history, while XdgLinks
 * starts a real program, here a shell script the fixture writes into a temporary directory. That
 * script runs on its own, so tests learn what it received by reading its output file until enough
 * lines are there. Refusals and failed starts are looked for in the log.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include "helpers.h"
#include "platform/recording_links.h"
#include "platform/xdg_links.h"

using testing_platform::QuietLog;
using testing_platform::TempDir;

namespace {

TEST(Links, OnlyWebAndStoreAddressesAreOpenable) {
  struct Case {
    // A std::string and not a C string, so the entry with a NUL inside keeps its tail: its length
    // of 21 is 19 characters of address, the NUL and the x.
    std::string url;
    bool openable;
  };
  // Schemes match in any letter case. A web address needs a host, so a port or a user name alone
  // after the slashes is refused, and a space, tab, newline, NUL or DEL refuses the whole address.
  // Shell characters such as $( and ; are admitted, which leaves it to the opener to pass them on
  // untouched.
  const Case cases[] = {
      {"http://example.com", true},
      {"https://play.example.com/store/apps/details?id=com.x.y", true},
      {"HTTPS://Example.com/", true},
      {"http://user@host:8080/path", true},
      {"http://[::1]:8080/", true},
      {"market://details?id=com.x.y", true},
      {"itms-apps://itunes.example.com/app/id123?at=abc123", true},
      {"itms://itunes.example.com/app/id1", true},
      {"amzn://apps/android?p=com.x.y", true},
      {"samsungapps://ProductDetail/com.x.y", true},
      {"SamsungApps://ProductDetail/", true},
      {"http://host/$(touch%20x);`id`&|", true},
      {"", false},
      {"http://", false},
      {"https:///path", false},
      {"http://:80/", false},
      {"http://user@/", false},
      {"http:example.com", false},
      {"example.com", false},
      {"//example.com", false},
      {"market:details?id=x", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"ftp://example.com/", false},
      {"intent://x#Intent;end", false},
      {"mailto:a@b.c", false},
      {"itms-appss://x", false},
      {"http://exa mple.com/", false},
      {" http://example.com/", false},
      {"http://example.com/\n--help", false},
      {"http://example.com/\t", false},
      {std::string("http://example.com/\0x", 21), false},
      {"http://example.com/\x7f", false},
  };
  for (const Case& c : cases) EXPECT_EQ(platform::isOpenableUrl(c.url), c.openable) << c.url;
}

TEST(RecordingLinks, RecordsWhatItAdmitsAndLogsWhatItRefuses) {
  QuietLog quiet;
  platform::RecordingLinks links;
  EXPECT_TRUE(links.open("https://example.com/walkthrough", true));
  EXPECT_FALSE(links.open("javascript:alert(1)"));
  EXPECT_TRUE(links.open("market://details?id=com.x.y"));
  ASSERT_EQ(links.opened().size(), 2u);
  EXPECT_EQ(links.opened()[0].url, "https://example.com/walkthrough");
  EXPECT_TRUE(links.opened()[0].newWindow);
  EXPECT_EQ(links.opened()[1].url, "market://details?id=com.x.y");
  ASSERT_EQ(quiet.errors().size(), 1u);
  EXPECT_NE(quiet.errors()[0].find("javascript:alert(1)"), std::string::npos);
}

TEST(RecordingLinks, KeepsABoundedRecentHistory) {
  platform::RecordingLinks links;
  // Numbers run from 0, so the newest is 199999 and the oldest kept is 200000 - kHistory; a
  // history of 100 would begin at 99900.
  for (int i = 0; i < 200000; ++i) links.open("https://example.com/" + std::to_string(i));
  ASSERT_EQ(links.opened().size(), platform::RecordingLinks::kHistory);
  EXPECT_EQ(links.opened().back().url, "https://example.com/199999");
  EXPECT_EQ(links.opened().front().url,
            "https://example.com/" + std::to_string(200000 - platform::RecordingLinks::kHistory));
}

// An opener script that appends its arguments, one per line, to a file.
class XdgLinksTest : public testing::Test {
protected:
  void SetUp() override {
    opener_ = dir_.path + "/opener";
    out_ = dir_.path + "/opened.txt";
    // Quoting "$@" keeps an argument with spaces or shell characters whole, so an address that
    // arrived in two parts would show as two lines. The stream creates the file without execute
    // permission, hence the chmod.
    std::ofstream(opener_) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << out_ << "'; done\n";
    ::chmod(opener_.c_str(), 0755);
  }
  // The opener runs on its own; wait (boundedly) for it to have written the lines expected.
  std::string opened(std::size_t lines) {
    std::string text;
    // At most 5000 tries 2 ms apart, about ten seconds. On running out it returns what it has, so
    // a silent opener fails the caller's comparison instead of hanging the test.
    for (int i = 0; i < 5000; ++i) {
      std::ifstream in(out_);
      std::stringstream s;
      s << in.rdbuf();
      text = s.str();
      if (static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) >= lines) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return text;
  }
  QuietLog quiet_;
  TempDir dir_;
  std::string opener_, out_;
};

TEST_F(XdgLinksTest, HandsTheAddressOnAsOneArgumentWithoutAShell) {
  platform::XdgLinks links(opener_);
  // A shell would act on the $( ), the semicolon, the backquotes, the & and the |, and so split or
  // replace the text; the line the script writes would then no longer equal this one.
  const std::string hostile = "http://host/$(touch%20pwned);`id`&x=1|y";
  EXPECT_TRUE(links.open(hostile));
  EXPECT_TRUE(links.open("market://details?id=com.x.y"));
  std::string text = opened(2);
  // Two openers run on their own, so either may write first.
  EXPECT_TRUE(text == hostile + "\nmarket://details?id=com.x.y\n" || text == "market://details?id=com.x.y\n" + hostile + "\n")
      << text;
  EXPECT_FALSE(std::filesystem::exists(dir_.path + "/pwned"));
  EXPECT_TRUE(quiet_.errors().empty());
}

TEST_F(XdgLinksTest, ARefusedAddressNeverReachesTheOpener) {
  platform::XdgLinks links(opener_);
  // The last two could be taken for options if passed on: one after a split at its space, the
  // other as it stands.
  const std::string refused[] = {"javascript:alert(1)", "file:///etc/passwd", "http://x/ --new-tab", "-h"};
  for (const std::string& url : refused) EXPECT_FALSE(links.open(url)) << url;
  EXPECT_EQ(quiet_.errors().size(), std::size(refused));
  ASSERT_TRUE(links.open("https://example.com/"));
  EXPECT_EQ(opened(1), "https://example.com/\n");
}

// The network's sockets and any other descriptor the game holds without close-on-exec stay
// with the game: the opener (a browser that may live on) gets standard input, output and error.
TEST_F(XdgLinksTest, TheOpenerInheritsNoDescriptorOfTheGame) {
  int pair[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);  // as curl makes them: inherited
  const std::string fds = dir_.path + "/fds.txt";
  // Rewriting keeps the file's mode, so no second chmod is needed. The script checks the
  // descriptors first and writes the address last, so once opened(1) returns, fds.txt is complete.
  std::ofstream(opener_) << "#!/bin/sh\nfor fd in " << pair[0] << " " << pair[1]
                         << "; do [ -e /proc/$$/fd/$fd ] && echo \"inherited $fd\"; done > '" << fds
                         << "'\nprintf '%s\\n' \"$1\" >> '" << out_ << "'\n";
  platform::XdgLinks links(opener_);
  ASSERT_TRUE(links.open("https://example.com/"));
  EXPECT_EQ(opened(1), "https://example.com/\n");
  std::ifstream in(fds);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "");
  ::close(pair[0]), ::close(pair[1]);
}

// Without a browser the opener complains, a dozen lines a click: into the game's log, not
// onto the player's terminal.
TEST_F(XdgLinksTest, WhatTheOpenerWritesGoesToTheLogNotTheTerminal) {
  // The last line has no newline and must reach the log all the same. The lines are expected in
  // the order written, although they come from two streams.
  std::ofstream(opener_) << "#!/bin/sh\necho 'no method available for opening' >&2\necho \"$1\"\nprintf unended >&2\n";
  const std::string said = "Traced Log:\tlinks: " + opener_ + ": ";
  const std::vector<std::string> expected = {said + "no method available for opening", said + "https://example.com/",
                                             said + "unended"};
  // The terminal is a file while the opener runs; nothing is checked until it is back.
  const std::string terminal = dir_.path + "/terminal.txt";
  // Text still buffered for the real terminal has to leave before descriptor 1 changes, or it
  // would end up in the file that must stay empty.
  std::fflush(stdout);
  const int out = ::dup(1), err = ::dup(2);
  const int file = ::open(terminal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::dup2(file, 1), ::dup2(file, 2), ::close(file);
  bool opened = false;
  {
    platform::XdgLinks links(opener_);
    opened = links.open("https://example.com/");
    for (int i = 0; i < 5000 && platform::logRecord().size() < expected.size(); ++i) {
      links.poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }
  std::fflush(stdout);
  ::dup2(out, 1), ::dup2(err, 2), ::close(out), ::close(err);
  EXPECT_TRUE(opened);
  EXPECT_EQ(platform::logRecord(), expected);
  EXPECT_EQ(testing_platform::readAll(terminal), "");
}

TEST_F(XdgLinksTest, AMissingOpenerIsLoggedAndReportedAsNotOpened) {
  platform::XdgLinks links(dir_.path + "/no-such-opener");
  // The failed start is known by the time open() returns, without a call to poll().
  EXPECT_FALSE(links.open("https://example.com/"));
  ASSERT_EQ(quiet_.errors().size(), 1u);
  EXPECT_NE(quiet_.errors()[0].find("no-such-opener"), std::string::npos);
}

}  // namespace
