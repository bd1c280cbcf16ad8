#pragma once
// HTTP GET through libcurl's multi interface, advanced only by poll(): no threads, and no
// callback ever runs inside get().
#include <memory>
#include <vector>

#include "platform/http.h"

namespace platform {

class CurlHttp : public Http {
public:
  // held: requests wait until release(), so that loading libcurl (at the first transfer)
  // does not delay what the caller does first.
  explicit CurlHttp(bool held = false);
  ~CurlHttp() override;
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;

  // Only http and https addresses are fetched; anything else fails on the next poll.
  void get(const std::string& url, const HttpOptions& options, HttpCallback done) override;
  void poll() override;
  int pending() const override;
  // Starts the requests held so far; later ones start at once.
  void release();

private:
  struct Lib;
  struct Transfer;
  struct Held {
    std::string url;
    HttpOptions options;
    HttpCallback done;
  };
  const Lib* curl_ = nullptr;  // loaded at the first transfer
  void* multi_ = nullptr;  // CURLM*
  bool held_;
  std::vector<Held> waiting_;
  std::vector<std::unique_ptr<Transfer>> transfers_;
  std::vector<std::pair<HttpCallback, HttpResult>> refused_;
};

}  // namespace platform
