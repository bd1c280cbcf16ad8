#pragma once
// Asynchronous HTTP GET, polled from the main loop: no threads, results arrive from poll().
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

struct HttpResult {
  bool ok = false;        // a complete 2xx response within the caps
  int status = 0;         // HTTP status, 0 when none was received
  std::string body;       // the body (also of a failed response, for logging)
  std::string error;      // why it failed, empty when ok
};

struct HttpOptions {
  std::size_t maxBytes = 1 << 20;  // larger bodies fail
  std::int64_t timeoutMs = 30000;  // total time cap
};

using HttpCallback = std::function<void(const HttpResult&)>;

class Http {
public:
  virtual ~Http() = default;
  // Starts a GET; the callback runs later, from poll(), never from inside get().
  virtual void get(const std::string& url, const HttpOptions& options, HttpCallback done) = 0;
  // Advances transfers and runs the callbacks of those that finished.
  virtual void poll() = 0;
  // Transfers not yet finished.
  virtual int pending() const = 0;
};

}  // namespace platform
