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

#include "platform/log.h"

namespace platform {

XdgLinks::XdgLinks(std::string opener) : opener_(std::move(opener)) {}

// The opener has no notion of a new window; the browser decides.
bool XdgLinks::open(const std::string& url, bool /*newWindow*/) {
  if (!admitUrl(url)) return false;

  // Double fork: the opener is adopted by init, so no child is left to reap. A close-on-exec
  // pipe tells whether the exec succeeded (closed without data) or failed (errno written).
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) {
    logLine(std::string("Error Log:\tlinks: could not start ") + opener_ + ": " + std::strerror(errno));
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
  ::close(report[1]);
  int error = child < 0 ? errno : 0;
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
    logLine("Error Log:\tlinks: could not start " + opener_ + ": " + std::strerror(error));
    return false;
  }
  return true;
}

}  // namespace platform
