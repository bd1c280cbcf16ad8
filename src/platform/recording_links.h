#pragma once
// Records what would be opened, under the same rule as the real opener (tests, headless runs).
#include <deque>

#include "platform/links.h"

namespace platform {

struct OpenedLink {
  std::string url;
  bool newWindow = false;
};

class RecordingLinks : public Links {
public:
  // Links kept: far more than a script opens between two checks, and a long run stays small.
  static constexpr std::size_t kHistory = 1000;

  bool open(const std::string& url, bool newWindow = false) override;

  // The last kHistory addresses that were admitted, oldest first.
  const std::deque<OpenedLink>& opened() const { return opened_; }
  void clear() { opened_.clear(); }

private:
  std::deque<OpenedLink> opened_;
};

}  // namespace platform
