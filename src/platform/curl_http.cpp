#include "platform/curl_http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

bool isHttpUrl(const std::string& url) {
  std::string head = url.substr(0, 8);
  std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
  return head.starts_with("http://") || head.starts_with("https://");
}


}  // namespace

struct CurlHttp::Transfer {
  CURL* easy = nullptr;
  HttpOptions options;
  HttpCallback done;
  std::string body;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  static std::size_t onData(char* data, std::size_t size, std::size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    std::size_t n = size * count;
    if (t->body.size() + n > t->options.maxBytes) {
      t->tooLarge = true;
      return 0;  // makes curl abort the transfer
    }
    t->body.append(data, n);
    return n;
  }

  HttpResult finish(CURLcode code) {
    HttpResult result;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    result.status = static_cast<int>(status);
    if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      result.error = "body larger than " + std::to_string(options.maxBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      result.error = "no complete answer within " + std::to_string(options.timeoutMs) + " ms";
      result.body = std::move(body);
    } else if (code != CURLE_OK) {
      result.error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
      result.body = std::move(body);
    } else if (status < 200 || status > 299) {
      result.error = "HTTP status " + std::to_string(status);
      result.body = std::move(body);
    } else {
      result.ok = true;
      result.body = std::move(body);
    }
    return result;
  }
};

CurlHttp::CurlHttp() {
  static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)initialised;
  multi_ = curl_multi_init();
}

CurlHttp::~CurlHttp() {
  for (auto& t : transfers_) {
    curl_multi_remove_handle(multi_, t->easy);
    curl_easy_cleanup(t->easy);
  }
  curl_multi_cleanup(multi_);
}

void CurlHttp::get(const std::string& url, const HttpOptions& options, HttpCallback done) {
  auto refuse = [&](std::string why) {
    HttpResult result;
    result.error = std::move(why);
    refused_.emplace_back(std::move(done), std::move(result));
  };
  if (!isHttpUrl(url)) return refuse("only http and https addresses are fetched");

  CURL* easy = multi_ ? curl_easy_init() : nullptr;
  if (!easy) return refuse("could not start the transfer");
  auto t = std::make_unique<Transfer>();
  t->options = options;
  t->done = std::move(done);
  t->easy = easy;
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<std::int64_t>(options.timeoutMs, 1)));
  // A declared length over the cap fails before the body comes; the write callback catches the rest.
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onData);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
    curl_easy_cleanup(e);
    done = std::move(t->done);
    return refuse("could not start the transfer");
  }
  transfers_.push_back(std::move(t));
}

void CurlHttp::poll() {
  // Callbacks may start new requests: collect first, call after.
  std::vector<std::pair<HttpCallback, HttpResult>> finished;
  finished.swap(refused_);

  if (!transfers_.empty()) {
    int running = 0;
    curl_multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* easy = msg->easy_handle;
      CURLcode code = msg->data.result;
      auto it = std::find_if(transfers_.begin(), transfers_.end(),
                             [&](const auto& t) { return t->easy == easy; });
      if (it == transfers_.end()) continue;
      std::unique_ptr<Transfer> t = std::move(*it);
      transfers_.erase(it);
      HttpResult result = t->finish(code);
      curl_multi_remove_handle(multi_, easy);
      curl_easy_cleanup(easy);
      finished.emplace_back(std::move(t->done), std::move(result));
    }
  }
  for (auto& [done, result] : finished) {
    if (done) done(result);
  }
}

int CurlHttp::pending() const { return static_cast<int>(transfers_.size() + refused_.size()); }

}  // namespace platform
