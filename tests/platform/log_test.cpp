/*
 * Checks the log's two outputs: the bounded record kept in memory and the echo to standard output.
 * Both are shared by the whole process and reached through free functions, so a test sets the echo
 * itself and clears the record where it counts lines afresh.
 */
#include <gtest/gtest.h>

#include "helpers.h"
#include "platform/log.h"

using platform::logLine;
using platform::logRecord;

TEST(Log, RecordKeepsTheLastTenThousandLinesOldestFirst) {
  testing_platform::QuietLog quiet;
  for (int i = 0; i < 10005; ++i) logLine("line " + std::to_string(i));
  ASSERT_EQ(logRecord().size(), 10000u);
  EXPECT_EQ(logRecord().front(), "line 5");
  EXPECT_EQ(logRecord().back(), "line 10004");
  platform::clearLogRecord();
  EXPECT_TRUE(logRecord().empty());
}

TEST(Log, EchoWritesEachLineToStandardOutput) {
  testing_platform::QuietLog quiet;
  platform::setLogEcho(true);
  testing::internal::CaptureStdout();
  logLine("Traced Log:\tone ");
  platform::setLogEcho(false);
  logLine("not echoed");
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Traced Log:\tone \n");
  EXPECT_EQ(logRecord().size(), 2u);
}

// A player's terminal: the problems and the front end's notices; everything with All; nothing
// with Nothing. The record keeps every line whatever reaches the terminal.
TEST(Log, EchoOfProblemsShowsErrorsAndNoticesOnly) {
  testing_platform::QuietLog quiet;
  const std::pair<platform::LogEcho, const char*> cases[] = {
      {platform::LogEcho::All,
       "Traced Log:\tstarted \nplain trace\nError Log:\tbroken \nWarning Log:\tsilent \nnotice\n"},
      {platform::LogEcho::Problems, "Error Log:\tbroken \nWarning Log:\tsilent \nnotice\n"},
      {platform::LogEcho::Nothing, ""},
  };
  for (const auto& [echo, shown] : cases) {
    // Without this the second case would count ten lines in the record instead of five.
    platform::clearLogRecord();
    platform::setLogEcho(echo);
    testing::internal::CaptureStdout();
    logLine("Traced Log:\tstarted ");
    logLine("plain trace");
    logLine("Error Log:\tbroken ");
    logLine("Warning Log:\tsilent ");
    platform::logNotice("notice");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), shown);
    EXPECT_EQ(logRecord().size(), 5u);
  }
}
