#pragma once
// Scripted HTTP for tests: answers per address, a virtual clock, every request recorded.
// Results arrive from poll() only, and the caps of HttpOptions apply as they do for CurlHttp.
#include <functional>
#include <map>
#include <vector>

#include "platform/http.h"

namespace platform {

struct FakeResponse {
  int status = 200;
  std::string body;
  bool fail = false;            // no answer at all (server down): status 0
  std::string error;            // the error text of a failure
  int delayPolls = 0;           // polls that pass before the one that delivers
  std::int64_t delayMs = 0;     // time on the clock before it can be delivered
};

class FakeHttp : public Http {
public:
  FakeHttp();

  // Every later request for the address gets this answer (unscripted addresses fail).
  void respond(const std::string& url, FakeResponse response);
  // The clock that delayMs and the time cap are measured on; by default one moved by advance().
  void setClock(std::function<std::int64_t()> now);
  void advance(std::int64_t ms) { ownClock_ += ms; }

  const std::vector<std::string>& requests() const { return requests_; }
  void clearRequests() { requests_.clear(); }

  void get(const std::string& url, const HttpOptions& options, HttpCallback done) override;
  void poll() override;
  int pending() const override { return static_cast<int>(inFlight_.size()); }

private:
  struct Request {
    FakeResponse response;
    HttpOptions options;
    HttpCallback done;
    std::int64_t startMs = 0;
    int pollsLeft = 0;
  };
  static HttpResult resultOf(const Request& r, bool timedOut);

  std::map<std::string, FakeResponse> responses_;
  std::vector<std::string> requests_;
  std::vector<Request> inFlight_;
  std::function<std::int64_t()> now_;
  std::int64_t ownClock_ = 0;
};

}  // namespace platform
