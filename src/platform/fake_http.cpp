/*
 * Requests queue in inFlight_, each with its own copy of the answer scripted when get() ran, so a
 * later respond() does not alter it. poll() measures their age on the clock, has resultOf turn
 * finished ones into results, then runs the callbacks. The start time and the age both come from
 * now_, so a clock swapped while requests are in flight skews their delays.
 */
#include "platform/fake_http.h"

namespace platform {

FakeHttp::FakeHttp() : now_([this] { return ownClock_; }) {}

void FakeHttp::respond(const std::string& url, FakeResponse response) { responses_[url] = std::move(response); }

void FakeHttp::setClock(std::function<std::int64_t()> now) { now_ = std::move(now); }

void FakeHttp::get(const std::string& url, const HttpOptions& options, HttpCallback done) {
  requests_.push_back(url);
  Request r;
  auto found = responses_.find(url);
  if (found != responses_.end()) {
    r.response = found->second;
  } else {
    r.response.fail = true;
    r.response.error = "no answer scripted for " + url;
  }
  r.options = options;
  r.done = std::move(done);
  r.startMs = now_();
  r.pollsLeft = r.response.delayPolls;
  inFlight_.push_back(std::move(r));
}

HttpResult FakeHttp::resultOf(const Request& r, bool timedOut) {
  const FakeResponse& a = r.response;
  HttpResult result;
  if (timedOut) {
    result.error = "no complete answer within " + std::to_string(r.options.timeoutMs) + " ms";
  } else if (a.fail) {
    result.error = a.error.empty() ? "could not connect" : a.error;
  } else if (a.body.size() > r.options.maxBytes) {
    result.status = a.status;
    result.error = "body larger than " + std::to_string(r.options.maxBytes) + " bytes";
  } else {
    result.status = a.status;
    result.body = a.body;
    result.ok = a.status >= 200 && a.status <= 299;
    if (!result.ok) result.error = "HTTP status " + std::to_string(a.status);
  }
  return result;
}

void FakeHttp::poll() {
  std::vector<std::pair<HttpCallback, HttpResult>> finished;
  const std::int64_t now = now_();
  for (auto it = inFlight_.begin(); it != inFlight_.end();) {
    const std::int64_t elapsed = now - it->startMs;
    // Only a delay beyond the cap times out: with delayMs 500 and timeoutMs 300 the request fails
    // once 300 ms have passed, whatever pollsLeft says. A delay equal to the cap is still
    // delivered.
    const bool timedOut = it->response.delayMs > it->options.timeoutMs && elapsed >= it->options.timeoutMs;
    // The countdown stands left of && so that each poll counts, even while the clock holds the
    // answer back. With delayPolls 2 the polls see 2, 1 and 0, and the third delivers.
    const bool due = it->pollsLeft-- <= 0 && elapsed >= it->response.delayMs;
    if (timedOut || due) {
      finished.emplace_back(std::move(it->done), resultOf(*it, timedOut));
      it = inFlight_.erase(it);
    } else {
      ++it;
    }
  }
  // Callbacks wait until the loop is over because one may call get(), whose push_back could
  // invalidate the iterator. A request started this way is first looked at by the next poll().
  for (auto& [done, result] : finished) {
    if (done) done(result);
  }
}

}  // namespace platform
