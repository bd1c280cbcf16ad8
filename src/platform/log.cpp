#include "platform/log.h"

#include <cstdio>

namespace platform {
namespace {

constexpr std::size_t kRecordCap = 10000;

std::vector<std::string>& record() {
  static std::vector<std::string> lines;
  return lines;
}

bool g_echo = true;

}  // namespace

void logLine(const std::string& line) {
  if (g_echo) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  }
  auto& lines = record();
  if (lines.size() >= kRecordCap) lines.erase(lines.begin(), lines.begin() + (lines.size() - kRecordCap + 1));
  lines.push_back(line);
}

const std::vector<std::string>& logRecord() { return record(); }

void clearLogRecord() { record().clear(); }

void setLogEcho(bool echo) { g_echo = echo; }

}  // namespace platform
