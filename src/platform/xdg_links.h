#pragma once
// Hands addresses to the desktop's opener (xdg-open), as one argument and without a shell.
#include <string>
#include <vector>

#include "platform/links.h"

namespace platform {

class XdgLinks : public Links {
public:
  // The opener is found on PATH unless it holds a '/'.
  explicit XdgLinks(std::string opener = "xdg-open");
  ~XdgLinks() override;
  XdgLinks(const XdgLinks&) = delete;
  XdgLinks& operator=(const XdgLinks&) = delete;

  // True once the opener has started; its outcome is not awaited.
  bool open(const std::string& url, bool newWindow = false) override;
  // Takes what the openers wrote so far into the log ("Traced Log:"), never waiting for more:
  // their complaints (no browser, say) are the game's log, not the player's terminal.
  void poll() override;

private:
  struct Output {
    int fd;
    std::string partial;  // a line not yet ended
  };
  // Reads what is there; false once the output has ended (or failed) and is closed.
  bool drain(Output& out);
  std::string opener_;
  std::vector<Output> outputs_;
};

}  // namespace platform
