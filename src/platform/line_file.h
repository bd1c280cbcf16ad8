#pragma once
// A file of whole lines that grows by appending and stays under a size (the analytics log).
#include <cstddef>
#include <string>

namespace platform {

class LineFile {
public:
  LineFile(std::string path, std::size_t maxBytes) : path_(std::move(path)), maxBytes_(maxBytes) {}

  // Appends one line (given without its newline) whole, or nothing of it. A torn last line
  // left by a crash or a full disk is cut back to the last whole line first. A line that would
  // take the file past the size limit starts a new file; the full one becomes path + ".1",
  // in place of the one before. False, with the reason in why, when the line was not written.
  bool append(const std::string& line, std::string& why);

  const std::string& path() const { return path_; }

private:
  std::string path_;
  std::size_t maxBytes_;
};

}  // namespace platform
