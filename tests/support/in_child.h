#pragma once
// Runs code that might hang for good (an open() of a FIFO, say) in a forked child with an alarm,
// so that a fault fails the test instead of holding the whole run up.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace testsupport {

// What fn returned, as the child gave it back; nothing when the child did not end by itself
// within `seconds` (or died).
inline std::optional<std::string> inChild(unsigned seconds, const std::function<std::string()>& fn) {
  int pipe[2];
  if (::pipe(pipe) != 0) return std::nullopt;
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipe[0]);
    ::alarm(seconds);
    const std::string out = fn();
    for (std::size_t done = 0; done < out.size();) {
      const ssize_t n = ::write(pipe[1], out.data() + done, out.size() - done);
      if (n <= 0) ::_exit(1);
      done += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(pipe[1]);
  std::string out;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
  ::close(pipe[0]);
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return std::nullopt;
  return out;
}

}  // namespace testsupport
