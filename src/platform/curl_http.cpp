/*
 * Runs HTTP GET requests on one libcurl multi handle, with libcurl itself bound at run time. get()
 * either refuses a request, parks it while held, or starts a transfer; poll() then advances the
 * transfers and hands out the results, refusals included. A request therefore sits in one of three
 * lists until a poll takes it out and calls its callback. Each easy handle points into its
 * Transfer, which must outlive it.
 */
#include "platform/curl_http.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "platform/shared_library.h"

namespace platform {
namespace {

bool isHttpUrl(const std::string& url) {
  std::string head = url.substr(0, 8);
  std::transform(head.begin(), head.end(), head.begin(), [](unsigned char c) { return std::tolower(c); });
  return head.starts_with("http://") || head.starts_with("https://");
}

}  // namespace

// libcurl and its TLS and protocol libraries are loaded at the first transfer, not at start-up.
struct CurlHttp::Lib {
  decltype(&curl_global_init) global_init = nullptr;
  decltype(&curl_easy_init) easy_init = nullptr;
  decltype(&curl_easy_setopt) easy_setopt = nullptr;
  decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
  decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
  decltype(&curl_easy_strerror) easy_strerror = nullptr;
  decltype(&curl_multi_init) multi_init = nullptr;
  decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
  decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
  decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
  decltype(&curl_multi_perform) multi_perform = nullptr;
  decltype(&curl_multi_info_read) multi_info_read = nullptr;

  // Null when libcurl cannot be loaded; `why` says why.
  static const Lib* load(std::string& why) {
    static std::string failure;
    // Runs once per process and keeps its outcome, failure included, so a failed load is not tried
    // again. The failure text is declared first because this initializer writes to it.
    static const Lib* loaded = [] {
      void* lib = openLibrary("libcurl.so.4", failure);
      if (!lib) return static_cast<Lib*>(nullptr);
      static Lib l;
      bool all = librarySymbol(lib, "curl_global_init", l.global_init) &&
                 librarySymbol(lib, "curl_easy_init", l.easy_init) &&
                 librarySymbol(lib, "curl_easy_setopt", l.easy_setopt) &&
                 librarySymbol(lib, "curl_easy_getinfo", l.easy_getinfo) &&
                 librarySymbol(lib, "curl_easy_cleanup", l.easy_cleanup) &&
                 librarySymbol(lib, "curl_easy_strerror", l.easy_strerror) &&
                 librarySymbol(lib, "curl_multi_init", l.multi_init) &&
                 librarySymbol(lib, "curl_multi_cleanup", l.multi_cleanup) &&
                 librarySymbol(lib, "curl_multi_add_handle", l.multi_add_handle) &&
                 librarySymbol(lib, "curl_multi_remove_handle", l.multi_remove_handle) &&
                 librarySymbol(lib, "curl_multi_perform", l.multi_perform) &&
                 librarySymbol(lib, "curl_multi_info_read", l.multi_info_read);
      // The symbol test must come first: global_init may still be null if a lookup failed.
      if (!all || l.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        failure = "libcurl is incomplete";
        return static_cast<Lib*>(nullptr);
      }
      return &l;
    }();
    why = failure;
    return loaded;
  }
};

struct CurlHttp::Transfer {
  const Lib* curl = nullptr;
  CURL* easy = nullptr;
  HttpOptions options;
  HttpCallback done;
  std::string body;
  bool tooLarge = false;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  static std::size_t onData(char* data, std::size_t size, std::size_t count, void* self) {
    auto* t = static_cast<Transfer*>(self);
    std::size_t n = size * count;
    // A body of exactly maxBytes is accepted. With a cap of 10 and 8 bytes stored, a chunk of 2
    // fits and a chunk of 3 aborts. The flag lets finish() name the size as the cause instead of
    // curl's general write error.
    if (t->body.size() + n > t->options.maxBytes) {
      t->tooLarge = true;
      return 0;  // makes curl abort the transfer
    }
    t->body.append(data, n);
    return n;
  }

  // Turns curl's outcome into a result. It reads the status from the easy handle, so it has to run
  // before that handle is cleaned up. The body is handed over on timeouts, other transfer errors
  // and bad statuses as well, but not when it exceeded the cap.
  HttpResult finish(CURLcode code) {
    HttpResult result;
    long status = 0;
    curl->easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    result.status = static_cast<int>(status);
    if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
      result.error = "body larger than " + std::to_string(options.maxBytes) + " bytes";
    } else if (code == CURLE_OPERATION_TIMEDOUT) {
      result.error = "no complete answer within " + std::to_string(options.timeoutMs) + " ms";
      result.body = std::move(body);
    } else if (code != CURLE_OK) {
      // The buffer holds the more detailed message when curl wrote one; otherwise the general text
      // for the code is used.
      result.error = errorBuffer[0] ? errorBuffer : curl->easy_strerror(code);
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

CurlHttp::CurlHttp(bool held) : held_(held) {}

// Unfinished requests are dropped without calling their callbacks. The easy handles leave the
// multi handle and are cleaned up before it, while their Transfers still exist.
CurlHttp::~CurlHttp() {
  for (auto& t : transfers_) {
    curl_->multi_remove_handle(multi_, t->easy);
    curl_->easy_cleanup(t->easy);
  }
  if (multi_) curl_->multi_cleanup(multi_);
}

void CurlHttp::release() {
  if (!held_) return;
  // Cleared before the loop, or get() would park the same requests again.
  held_ = false;
  std::vector<Held> waiting = std::move(waiting_);
  waiting_.clear();
  for (auto& w : waiting) get(w.url, w.options, std::move(w.done));
}

void CurlHttp::get(const std::string& url, const HttpOptions& options, HttpCallback done) {
  // Queues the failure for the next poll. It moves from done, so done must still hold the callback
  // when this is called.
  auto refuse = [&](std::string why) {
    HttpResult result;
    result.error = std::move(why);
    refused_.emplace_back(std::move(done), std::move(result));
  };
  // Checked before the hold, so a bad address is reported by the next poll even while other
  // requests wait.
  if (!isHttpUrl(url)) return refuse("only http and https addresses are fetched");
  if (held_) {
    waiting_.push_back({url, options, std::move(done)});
    return;
  }
  if (!curl_) {
    std::string why;
    curl_ = Lib::load(why);
    if (!curl_) return refuse("no libcurl (" + why + ")");
    multi_ = curl_->multi_init();
  }

  // A missing multi handle ends in the same refusal as a failed easy handle.
  CURL* easy = multi_ ? curl_->easy_init() : nullptr;
  if (!easy) return refuse("could not start the transfer");
  auto t = std::make_unique<Transfer>();
  t->curl = curl_;
  t->options = options;
  t->done = std::move(done);
  t->easy = easy;
  CURL* e = t->easy;
  // The handle keeps raw pointers to the Transfer and its error buffer; the unique_ptr keeps that
  // address fixed when transfers_ grows. Timeouts below 1 ms are raised to 1 because curl takes 0
  // as no limit.
  const auto set = curl_->easy_setopt;
  set(e, CURLOPT_URL, url.c_str());
  set(e, CURLOPT_PROTOCOLS_STR, "http,https");
  set(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  set(e, CURLOPT_FOLLOWLOCATION, 1L);
  set(e, CURLOPT_MAXREDIRS, 5L);
  set(e, CURLOPT_NOSIGNAL, 1L);
  set(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::max<std::int64_t>(options.timeoutMs, 1)));
  // A declared length over the cap fails before the body comes; the write callback catches the rest.
  set(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes));
  set(e, CURLOPT_WRITEFUNCTION, &Transfer::onData);
  set(e, CURLOPT_WRITEDATA, t.get());
  set(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  if (curl_->multi_add_handle(multi_, e) != CURLM_OK) {
    curl_->easy_cleanup(e);
    // The callback was moved into the Transfer above and has to come back before refuse() can
    // queue it.
    done = std::move(t->done);
    return refuse("could not start the transfer");
  }
  transfers_.push_back(std::move(t));
}

void CurlHttp::poll() {
  // Callbacks may start new requests: collect first, call after.
  std::vector<std::pair<HttpCallback, HttpResult>> finished;
  // Taking the whole list leaves refused_ empty, so a refusal caused by a callback below waits for
  // the next poll.
  finished.swap(refused_);

  if (!transfers_.empty()) {
    int running = 0;
    curl_->multi_perform(multi_, &running);
    int left = 0;
    while (CURLMsg* msg = curl_->multi_info_read(multi_, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      CURL* easy = msg->easy_handle;
      // Copied out now, as the message is no longer valid once its handle is removed from the
      // multi handle.
      CURLcode code = msg->data.result;
      auto it = std::find_if(transfers_.begin(), transfers_.end(),
                             [&](const auto& t) { return t->easy == easy; });
      if (it == transfers_.end()) continue;
      // Ownership moves here before the erase, since the handle still points into the Transfer
      // during the steps below.
      std::unique_ptr<Transfer> t = std::move(*it);
      transfers_.erase(it);
      HttpResult result = t->finish(code);
      curl_->multi_remove_handle(multi_, easy);
      curl_->easy_cleanup(easy);
      finished.emplace_back(std::move(t->done), std::move(result));
    }
  }
  for (auto& [done, result] : finished) {
    // The results are already out of the member lists, so a callback may call get(), and pending()
    // no longer counts its request.
    if (done) done(result);
  }
}

int CurlHttp::pending() const {
  return static_cast<int>(transfers_.size() + refused_.size() + waiting_.size());
}

}  // namespace platform
