#pragma once
// Records what would be opened, under the same rule as the real opener (tests, headless runs).
#include <vector>

#include "platform/links.h"

namespace platform {

struct OpenedLink {
  std::string url;
  bool newWindow = false;
};

class RecordingLinks : public Links {
public:
  bool open(const std::string& url, bool newWindow = false) override;

  // Only the addresses that were admitted, oldest first.
  const std::vector<OpenedLink>& opened() const { return opened_; }
  void clear() { opened_.clear(); }

private:
  std::vector<OpenedLink> opened_;
};

}  // namespace platform
