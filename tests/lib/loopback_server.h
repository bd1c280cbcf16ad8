#pragma once
// A real HTTP server on an ephemeral loopback port, in a thread of the test. Each path gets
// the reply the test sets: a status and body, a hang (until the server stops) or a body cut
// short after its first bytes. Unset paths answer 404.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace libtest {

struct Reply {
  int status = 200;
  std::string body;
  bool hang = false;
  bool truncate = false;  // promises the whole body, sends a few bytes and hangs up
};

inline Reply reply(int status, std::string body) {
  Reply r;
  r.status = status;
  r.body = std::move(body);
  return r;
}
inline Reply hanging() {
  Reply r;
  r.hang = true;
  return r;
}
inline Reply truncated(std::string body) {
  Reply r = reply(200, std::move(body));
  r.truncate = true;
  return r;
}

class LoopbackServer {
public:
  LoopbackServer() {
    server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { answer(req.path, res); });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // "http://127.0.0.1:PORT/"
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

  void set(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
  }
  std::vector<std::string> requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

private:
  void answer(const std::string& path, httplib::Response& res) {
    Reply reply;
    {
      std::unique_lock lock(mutex_);
      requests_.push_back(path);
      auto found = replies_.find(path);
      if (found == replies_.end()) {
        res.status = 404;
        return;
      }
      reply = found->second;
      if (reply.hang) {
        released_.wait(lock, [this] { return stopping_; });
        return;
      }
    }
    res.status = reply.status;
    if (!reply.truncate) {
      res.set_content(reply.body, "application/json");
      return;
    }
    const std::string head = reply.body.substr(0, reply.body.size() / 2);
    res.set_content_provider(reply.body.size(), "application/json",
                             [head](std::size_t, std::size_t, httplib::DataSink& sink) {
                               sink.write(head.data(), head.size());
                               return false;  // the connection ends here
                             });
  }

  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
  std::map<std::string, Reply> replies_;
  std::vector<std::string> requests_;
};

}  // namespace libtest
