#pragma once
// Small fixtures shared by the platform tests.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

#include "platform/log.h"

namespace testing_platform {

// Silences standard output and starts an empty log record; restores the echo afterwards.
struct QuietLog {
  QuietLog() {
    platform::setLogEcho(false);
    platform::clearLogRecord();
  }
  ~QuietLog() { platform::setLogEcho(true); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;

  static std::vector<std::string> errors() { return labelled("Error Log:\t"); }
  static std::vector<std::string> warnings() { return labelled("Warning Log:\t"); }
  static std::vector<std::string> labelled(const std::string& label) {
    std::vector<std::string> out;
    for (const auto& line : platform::logRecord()) {
      if (line.starts_with(label)) out.push_back(line);
    }
    return out;
  }
};

using testsupport::TempDir;

// The whole content of a file, empty when there is none.
inline std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace testing_platform
