#pragma once
// HTTP GET through libcurl's multi interface, advanced only by poll(): no threads, and no
// callback ever runs inside get().
#include <memory>
#include <vector>

#include "platform/http.h"

namespace platform {

class CurlHttp : public Http {
public:
  CurlHttp();
  ~CurlHttp() override;
  CurlHttp(const CurlHttp&) = delete;
  CurlHttp& operator=(const CurlHttp&) = delete;

  // Only http and https addresses are fetched; anything else fails on the next poll.
  void get(const std::string& url, const HttpOptions& options, HttpCallback done) override;
  void poll() override;
  int pending() const override;

private:
  struct Transfer;
  void* multi_ = nullptr;  // CURLM*
  std::vector<std::unique_ptr<Transfer>> transfers_;
  std::vector<std::pair<HttpCallback, HttpResult>> refused_;
};

}  // namespace platform
