// The analytics log's file: whole lines only, whatever a crash or a full disk did, and bounded.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "helpers.h"
#include "platform/line_file.h"

using platform::LineFile;
using testing_platform::readAll;
using testing_platform::TempDir;

namespace {

TEST(LineFile, ATornLastLineIsCutBackBeforeTheNextOne) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "{\"n\":2}\n"},
      {"{\"n\":1}\n", "{\"n\":1}\n{\"n\":2}\n"},
      {"{\"n\":1}\n{\"half", "{\"n\":1}\n{\"n\":2}\n"},
      {"{\"cut before any newline", "{\"n\":2}\n"},
      {"{\"n\":1}\n" + std::string(10000, 'x'), "{\"n\":1}\n{\"n\":2}\n"},  // longer than one read back
  };
  for (const auto& [before, after] : cases) {
    TempDir dir;
    const std::string path = dir.file("analytics.jsonl");
    if (!before.empty()) std::ofstream(path, std::ios::binary) << before;
    LineFile file(path, 1 << 20);
    std::string why;
    EXPECT_TRUE(file.append("{\"n\":2}", why)) << why;
    EXPECT_EQ(readAll(path), after) << before.substr(0, 40);
  }
}

TEST(LineFile, PastItsLimitTheFileStartsAgainAndKeepsOneOlderFile) {
  TempDir dir;
  const std::string path = dir.file("analytics.jsonl");
  LineFile file(path, 40);
  std::string why;
  for (int n = 0; n < 12; ++n) ASSERT_TRUE(file.append("line " + std::to_string(n) + " xxxxxxxx", why)) << why;
  // 16 or 17 bytes a line: two to a file.
  EXPECT_EQ(readAll(path), "line 10 xxxxxxxx\nline 11 xxxxxxxx\n");
  EXPECT_EQ(readAll(path + ".1"), "line 8 xxxxxxxx\nline 9 xxxxxxxx\n");
  EXPECT_FALSE(std::filesystem::exists(path + ".2"));
  // A line longer than the limit still goes in, on its own.
  ASSERT_TRUE(file.append(std::string(50, 'y'), why));
  EXPECT_EQ(readAll(path), std::string(50, 'y') + "\n");
}

// The file system takes part of a line and then no more (here: a file size limit in a child
// process). The part is taken back: the file ends with a whole line, and the next line, once
// there is room, stands on its own.
TEST(LineFile, ALineThatDoesNotFitIsLeftOutWholeAndSaysWhy) {
  TempDir dir;
  const std::string path = dir.file("analytics.jsonl");
  LineFile file(path, 1 << 20);
  std::string why;
  ASSERT_TRUE(file.append("{\"n\":1}", why));
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit small{20, 20};
    if (::setrlimit(RLIMIT_FSIZE, &small) != 0) ::_exit(10);
    std::string childWhy;
    if (file.append("{\"n\":2, \"padding\": \"more than fits\"}", childWhy)) ::_exit(11);
    if (childWhy.empty()) ::_exit(12);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the step that failed in the child";
  EXPECT_EQ(readAll(path), "{\"n\":1}\n");
  ASSERT_TRUE(file.append("{\"n\":3}", why));
  EXPECT_EQ(readAll(path), "{\"n\":1}\n{\"n\":3}\n");
}

// A symlink in the file's place (or in the older file's) would have the game cut and grow
// another file: it is not followed, and that file keeps every byte.
TEST(LineFile, ASymlinkIsNeverFollowedNorWhenTheFileIsRenewed) {
  const std::string victimText = "someone else's notes\nwithout a last newline";
  for (const char* link : {"analytics.jsonl", "analytics.jsonl.1"}) {
    TempDir dir;
    const std::string path = dir.file("analytics.jsonl"), victim = dir.file("notes.txt");
    std::ofstream(victim, std::ios::binary) << victimText;
    std::filesystem::create_symlink(victim, dir.file(link));
    LineFile file(path, 40);
    std::string why;
    for (int n = 0; n < 6; ++n) {
      const bool written = file.append("line " + std::to_string(n) + " xxxxxxxx", why);
      EXPECT_EQ(written, std::string(link) != "analytics.jsonl") << link << " " << n;
    }
    EXPECT_EQ(readAll(victim), victimText) << link;
    if (std::string(link) == "analytics.jsonl") {
      EXPECT_EQ(why, "it is a symbolic link, which is not followed");
      EXPECT_TRUE(std::filesystem::is_symlink(path));
    } else {
      // The older file replaced the link itself.
      EXPECT_FALSE(std::filesystem::is_symlink(path + ".1"));
      EXPECT_EQ(readAll(path), "line 4 xxxxxxxx\nline 5 xxxxxxxx\n");
    }
  }
}

TEST(LineFile, AFullDeviceIsAFailedWrite) {
  LineFile file("/dev/full", 1 << 20);
  std::string why;
  EXPECT_FALSE(file.append("{\"n\":1}", why));
  EXPECT_NE(why.find("space"), std::string::npos) << why;
}

}  // namespace
