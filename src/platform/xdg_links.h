#pragma once
// Hands addresses to the desktop's opener (xdg-open), as one argument and without a shell.
#include "platform/links.h"

namespace platform {

class XdgLinks : public Links {
public:
  // The opener is found on PATH unless it holds a '/'.
  explicit XdgLinks(std::string opener = "xdg-open");
  // True once the opener has started; its outcome is not awaited.
  bool open(const std::string& url, bool newWindow = false) override;

private:
  std::string opener_;
};

}  // namespace platform
