/*
 * Both logging calls end in write(), which records every line and prints it only if the caller's
 * reading of g_echo allows; silencing the output therefore never empties the record.
 */
#include "platform/log.h"

#include <cstdio>

namespace platform {
namespace {

constexpr std::size_t kRecordCap = 10000;

std::vector<std::string>& record() {
  // Built on first use, so logging works even during static initialisation elsewhere.
  static std::vector<std::string> lines;
  return lines;
}

LogEcho g_echo = LogEcho::All;

void write(const std::string& line, bool shown) {
  if (shown) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  auto& lines = record();
  // Drops the oldest lines to leave room for one: at 10000 held, one goes.
  if (lines.size() >= kRecordCap) lines.erase(lines.begin(), lines.begin() + (lines.size() - kRecordCap + 1));
  lines.push_back(line);
}

}  // namespace

void logLine(const std::string& line) {
  const bool problem = line.starts_with("Error Log:") || line.starts_with("Warning Log:");
  write(line, g_echo == LogEcho::All || (g_echo == LogEcho::Problems && problem));
}

void logNotice(const std::string& line) { write(line, g_echo != LogEcho::Nothing); }

const std::vector<std::string>& logRecord() { return record(); }

void clearLogRecord() { record().clear(); }

void setLogEcho(LogEcho echo) { g_echo = echo; }

void setLogEcho(bool echo) { g_echo = echo ? LogEcho::All : LogEcho::Nothing; }

}  // namespace platform
