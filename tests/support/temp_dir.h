#pragma once
// A fresh directory for one test, removed with everything in it at the end.
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace testsupport {

struct TempDir {
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "esc-test-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string file(const std::string& name) const { return path + "/" + name; }

  std::string path;
};

}  // namespace testsupport
