#pragma once
// Opening web and store addresses in the browser or the store app.
#include <string>

namespace platform {

// Only these schemes are ever handed on: http, https and the app-store schemes.
bool isOpenableUrl(const std::string& url);
// Why isOpenableUrl refuses an address; empty when it does not.
std::string whyNotOpenable(const std::string& url);
// isOpenableUrl, writing the refusal to the log ("Error Log:").
bool admitUrl(const std::string& url);

class Links {
public:
  virtual ~Links() = default;
  // Refuses (false, with a log line) anything isOpenableUrl rejects.
  virtual bool open(const std::string& url, bool newWindow = false) = 0;
  // Takes in what the openers reported since the last call, never waiting; the session polls
  // it with the network.
  virtual void poll() {}
};

}  // namespace platform
