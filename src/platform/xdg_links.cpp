#include "platform/xdg_links.h"

#include <fcntl.h>
#include <signal.h>
#include <linux/close_range.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "platform/log.h"

namespace platform {

namespace {

// What one poll takes of one opener's output, and the longest line kept: a chatty browser
// costs the loop a bounded time and the log a bounded length.
constexpr std::size_t kReadPerPoll = 16 * 1024;
constexpr std::size_t kLongestLine = 1024;
// Outputs read at once. A browser the opener starts keeps its output for its whole life; past
// this many the oldest is closed (its later writes then fail, as on a closed terminal).
constexpr std::size_t kOutputs = 16;

void closeAll(std::initializer_list<int> fds) {
  for (int fd : fds)
    if (fd >= 0) ::close(fd);
}

}  // namespace

XdgLinks::XdgLinks(std::string opener) : opener_(std::move(opener)) {}

XdgLinks::~XdgLinks() {
  for (Output& out : outputs_)
    if (drain(out)) ::close(out.fd);
}

void XdgLinks::poll() {
  std::erase_if(outputs_, [this](Output& out) { return !drain(out); });
}

bool XdgLinks::drain(Output& out) {
  auto endLine = [&] {
    if (!out.partial.empty()) logLine("Traced Log:\tlinks: " + opener_ + ": " + out.partial);
    out.partial.clear();
  };
  char buffer[4096];
  for (std::size_t taken = 0; taken < kReadPerPoll;) {
    const ssize_t n = ::read(out.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    if (n <= 0) {
      endLine();
      ::close(out.fd);
      return false;
    }
    taken += static_cast<std::size_t>(n);
    for (const char c : std::string_view(buffer, static_cast<std::size_t>(n))) {
      if (c == '\n') endLine();
      else if (c != '\r' && out.partial.size() < kLongestLine) out.partial += c;
    }
  }
  return true;
}

// The opener has no notion of a new window; the browser decides.
bool XdgLinks::open(const std::string& url, bool /*newWindow*/) {
  if (!admitUrl(url)) return false;

  // Double fork: the opener is adopted by init, so no child is left to reap. A close-on-exec
  // pipe tells whether the exec succeeded (closed without data) or failed (errno written).
  // A second pipe takes the opener's standard output and error into the log; the game reads it
  // only when it polls, never waiting.
  int report[2] = {-1, -1}, output[2] = {-1, -1};
  if (::pipe2(report, O_CLOEXEC) != 0 || ::pipe2(output, O_CLOEXEC) != 0 ||
      ::fcntl(output[0], F_SETFL, O_NONBLOCK) != 0) {
    logLine(std::string("Error Log:\tlinks: could not start ") + opener_ + ": " + std::strerror(errno));
    closeAll({report[0], report[1], output[0], output[1]});
    return false;
  }
  std::string arg0 = opener_, arg1 = url;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  pid_t child = ::fork();
  if (child == 0) {
    ::close(report[0]);
    pid_t opener = ::fork();
    if (opener == 0) {
      ::setsid();
      ::signal(SIGXFSZ, SIG_DFL);  // the game ignores it; the opener starts with the default
      ::dup2(output[1], 1);
      ::dup2(output[1], 2);
      // The opener gets standard input, output and error only: not the network's sockets or
      // any other descriptor the game holds without close-on-exec.
      if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
        rlimit limit{};
        const rlim_t top = ::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
                               ? std::min<rlim_t>(limit.rlim_cur, 1 << 20)
                               : 1024;
        for (int fd = 3; fd < static_cast<int>(top); ++fd) ::fcntl(fd, F_SETFD, FD_CLOEXEC);
      }
      ::execvp(argv[0], argv);
    }
    if (opener <= 0) {
      int error = errno;
      (void)!::write(report[1], &error, sizeof error);
    }
    ::_exit(0);
  }
  int error = child < 0 ? errno : 0;
  closeAll({report[1], output[1]});
  if (child > 0) {
    while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    ssize_t n;
    while ((n = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    if (n != static_cast<ssize_t>(sizeof error)) error = 0;
  }
  ::close(report[0]);
  if (error != 0) {
    ::close(output[0]);
    logLine("Error Log:\tlinks: could not start " + opener_ + ": " + std::strerror(error));
    return false;
  }
  if (outputs_.size() == kOutputs) {
    if (drain(outputs_.front())) ::close(outputs_.front().fd);
    outputs_.erase(outputs_.begin());
  }
  outputs_.push_back({output[0], ""});
  return true;
}

}  // namespace platform
