/*
 * Drives the curl-based HTTP client over real loopback sockets: a server with one path for each
 * kind of answer, another that breaks off in the middle of a body, and a port where nobody
 * listens. get() returns before its callback has run; callbacks run inside poll(), on the test's
 * own thread, so they can store results in plain locals without a lock. The tests start their
 * requests, call pollUntilDone() and then look at what was stored. Servers are declared before the
 * client, so they outlive it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/curl_http.h"

using platform::CurlHttp;
using platform::HttpOptions;
using platform::HttpResult;

namespace {

// A real HTTP server on an ephemeral loopback port, in a thread of the test.
class LoopbackServer {
public:
  LoopbackServer() {
    server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    server_.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(4000, 'x'), "text/plain");
    });
    // A chunked answer declares no length, so the client can notice an oversized body only by
    // counting what arrives. /big covers the case where the length is announced up front.
    server_.Get("/big-chunked", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [](std::size_t offset, httplib::DataSink& sink) {
        // Eight writes of 500 bytes bring the offset to 4000, and the next call ends the body.
        if (offset >= 4000) {
          sink.done();
        } else {
          sink.write(std::string(500, 'x').data(), 500);
        }
        return true;
      });
    });
    // Holds the answer back until the server is destroyed, or for 10 seconds at most. The
    // predicate keeps a spurious wake-up from ending the wait early.
    server_.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(mutex_);
      released_.wait_for(lock, std::chrono::seconds(10), [this] { return stopping_; });
      res.set_content("too late", "text/plain");
    });
    // Binding fixes the port before the thread starts to listen, so url() is usable as soon as the
    // constructor returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    {
      // The flag changes under the lock, so a handler that has just tested it but is not yet
      // asleep cannot miss the notification. Waiting handlers are let go before the stop and the
      // join, which could otherwise last as long as their 10 seconds.
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }
  std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
};

// Accepts one connection, promises 100 bytes, sends 10 and hangs up.
class TruncatingServer {
public:
  TruncatingServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which lets the system choose a free one. getsockname() then reports
    // which it was.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), len);
    ::listen(listener_, 1);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] {
      int client = ::accept(listener_, nullptr, nullptr);
      // Taken when the destructor shuts the listener down before anyone has connected.
      if (client < 0) return;
      std::string request;
      char buffer[1024];
      // The request may arrive in several pieces, so it is read up to the blank line that ends its
      // headers. Closing a socket with unread data can reset the connection and cost the client
      // the answer.
      while (request.find("\r\n\r\n") == std::string::npos) {
        ssize_t n = ::read(client, buffer, sizeof buffer);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
      }
      const std::string answer = "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789";
      (void)!::write(client, answer.data(), answer.size());
      ::close(client);
    });
  }
  ~TruncatingServer() {
    ::shutdown(listener_, SHUT_RDWR);
    // The thread has to end before the descriptor is closed, or accept() could be left with a
    // number that the system has given to something else.
    thread_.join();
    ::close(listener_);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/manifest.json"; }

private:
  int listener_ = -1;
  int port_ = 0;
  std::thread thread_;
};

// A port that was just free: nothing listens there.
int closedPort() {
  // The socket is bound but never listens. Once it is closed, a connection to its port is refused.
  int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ::bind(s, reinterpret_cast<sockaddr*>(&addr), len);
  ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(s);
  return ntohs(addr.sin_port);
}

// Polls until every transfer has finished (the caps of the requests bound the wait).
void pollUntilDone(CurlHttp& http) {
  // After 20 seconds this returns even with transfers left, so a caller has to check pending() or
  // its own results afterwards.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (http.pending() > 0 && std::chrono::steady_clock::now() < giveUp) {
    http.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Tight limits by default: 1000 bytes hold each small answer, and 2000 ms end a stuck transfer
// well within the 20 seconds of pollUntilDone().
HttpOptions caps(std::size_t maxBytes = 1000, std::int64_t timeoutMs = 2000) {
  HttpOptions o;
  o.maxBytes = maxBytes;
  o.timeoutMs = timeoutMs;
  return o;
}

TEST(CurlHttp, AnswersAndFailuresOfARealServer) {
  LoopbackServer server;
  TruncatingServer truncating;
  struct Case {
    const char* what;
    std::string url;
    HttpOptions options;
    bool ok;
    int status;
    std::string body;
    // Text that the error must contain. An empty string is found in any text, so such a failure
    // only needs some error to be given.
    std::string errorHas;
  };
  const Case cases[] = {
      {"success", server.url("/ok"), caps(), true, 200, "hello", ""},
      {"not found", server.url("/missing"), caps(), false, 404, "no such page", "404"},
      {"server error", server.url("/broken"), caps(), false, 500, "", "500"},
      {"declared body over the cap", server.url("/big"), caps(1000), false, 200, "", "larger than 1000"},
      {"chunked body over the cap", server.url("/big-chunked"), caps(1000), false, 200, "", "larger than 1000"},
      {"body just at the cap", server.url("/big"), caps(4000), true, 200, std::string(4000, 'x'), ""},
      {"server that hangs", server.url("/hang"), caps(1000, 200), false, 0, "", "200 ms"},
      {"connection closed early", truncating.url(), caps(), false, 200, "", ""},
      {"nobody listening", "http://127.0.0.1:" + std::to_string(closedPort()) + "/", caps(), false, 0, "", ""},
  };
  CurlHttp http;
  // Sized before the first request, because the callbacks write by index and the order in which
  // transfers finish is not fixed.
  std::vector<HttpResult> results(std::size(cases));
  std::vector<int> calls(std::size(cases), 0);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The index is captured by value, since the loop variable is gone when the callback runs.
    http.get(cases[i].url, cases[i].options, [&, i](const HttpResult& r) {
      results[i] = r;
      ++calls[i];
    });
  }
  pollUntilDone(http);
  ASSERT_EQ(http.pending(), 0);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const HttpResult& r = results[i];
    SCOPED_TRACE(c.what);
    EXPECT_EQ(calls[i], 1);
    EXPECT_EQ(r.ok, c.ok);
    EXPECT_EQ(r.status, c.status);
    // A failure that expects no body is not compared, so a part received before the transfer broke
    // off does not matter.
    if (c.ok || !c.body.empty()) {
      EXPECT_EQ(r.body, c.body);
    }
    EXPECT_EQ(r.error.empty(), c.ok) << r.error;
    EXPECT_NE(r.error.find(c.errorHas), std::string::npos) << r.error;
  }
}

TEST(CurlHttp, CallbacksRunOnlyFromPollAndASlowTransferHoldsUpNoOther) {
  LoopbackServer server;
  CurlHttp http;
  std::vector<std::string> order;
  // The slow request goes first. A client that worked through its requests one by one would
  // deliver it before "hello".
  http.get(server.url("/hang"), caps(1000, 300), [&](const HttpResult&) { order.push_back("hang"); });
  http.get(server.url("/ok"), caps(), [&](const HttpResult& r) { order.push_back(r.body); });
  http.get("file:///etc/passwd", caps(), [&](const HttpResult& r) {
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, 0);
    order.push_back("file");
  });
  // Even the refused address is not reported from inside get(), so a caller never sees its
  // callback run before get() returns.
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(http.pending(), 3);
  http.poll();
  ASSERT_FALSE(order.empty()) << "a refused address fails on the first poll";
  EXPECT_EQ(order[0], "file");
  pollUntilDone(http);
  EXPECT_EQ(order, (std::vector<std::string>{"file", "hello", "hang"}));
}

TEST(CurlHttp, OnlyWebAddressesAreFetched) {
  CurlHttp http;
  // The last two are near misses: one has no scheme, and the other starts with "http" but names a
  // different scheme, so testing for those four letters alone would let it pass.
  const std::string refused[] = {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://x/", "", "127.0.0.1/x",
                                 "httpx://host/"};
  int failures = 0;
  for (const std::string& url : refused) {
    http.get(url, caps(), [&](const HttpResult& r) {
      EXPECT_FALSE(r.ok) << url;
      EXPECT_FALSE(r.error.empty()) << url;
      ++failures;
    });
  }
  // A single poll is enough, as a refused address needs no network.
  http.poll();
  EXPECT_EQ(failures, static_cast<int>(std::size(refused)));
  EXPECT_EQ(http.pending(), 0);
}

TEST(CurlHttp, ACallbackMayStartTheNextRequest) {
  LoopbackServer server;
  CurlHttp http;
  std::vector<std::string> bodies;
  http.get(server.url("/ok"), caps(), [&](const HttpResult& first) {
    bodies.push_back(first.body);
    // This get() runs while poll() is delivering the first result, so the client must accept a new
    // request in the middle of that. The request also has to show in pending() once that poll()
    // returns, or pollUntilDone() would stop after "hello".
    http.get(server.url("/missing"), caps(), [&](const HttpResult& second) { bodies.push_back(second.body); });
  });
  pollUntilDone(http);
  EXPECT_EQ(bodies, (std::vector<std::string>{"hello", "no such page"}));
}

// The desktop holds its requests until its first frame is shown.
TEST(CurlHttp, HeldRequestsWaitForTheReleaseThenRun) {
  LoopbackServer server;
  CurlHttp http(true);
  std::vector<std::string> bodies;
  http.get(server.url("/ok"), caps(), [&](const HttpResult& r) { bodies.push_back(r.body); });
  http.get(server.url("/missing"), caps(), [&](const HttpResult& r) { bodies.push_back(r.body); });
  // These polls take at least 50 times 2 ms, or 100 ms, ample for a loopback answer. An empty list
  // therefore means that the requests were held, not that they were slow.
  for (int i = 0; i < 50; ++i) {
    http.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_TRUE(bodies.empty());
  EXPECT_EQ(http.pending(), 2);
  http.release();
  pollUntilDone(http);
  // Both start at the release; which answer comes back first is the server's affair.
  EXPECT_THAT(bodies, ::testing::UnorderedElementsAre("hello", "no such page"));
  // The release lasts: a request made after it runs without a second one.
  http.get(server.url("/ok"), caps(), [&](const HttpResult& r) { bodies.push_back(r.body); });
  pollUntilDone(http);
  EXPECT_EQ(bodies.size(), 3u);
}

}  // namespace
