#include "platform/line_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

// Read: to find a torn tail. Never through a symlink, which would cut and grow another file;
// never blocked by a FIFO.
constexpr int kFlags = O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// The length of the file up to and with its last newline.
off_t wholeLinesEnd(int fd, off_t size) {
  char buffer[4096];
  for (off_t end = size; end > 0;) {
    const off_t from = end > static_cast<off_t>(sizeof buffer) ? end - static_cast<off_t>(sizeof buffer) : 0;
    const ssize_t n = ::pread(fd, buffer, static_cast<std::size_t>(end - from), from);
    if (n <= 0) return size;  // unreadable: leave it as it is
    for (ssize_t i = n; i > 0; --i)
      if (buffer[i - 1] == '\n') return from + i;
    end = from;
  }
  return 0;
}

}  // namespace

bool LineFile::append(const std::string& line, std::string& why) {
  auto failed = [&why](int fd) {
    why = errno == ELOOP ? "it is a symbolic link, which is not followed" : std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return false;
  };
  int fd = ::open(path_.c_str(), kFlags, 0644);
  if (fd < 0) return failed(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0) return failed(fd);
  // Only a plain file can be measured, cut back and rotated.
  const bool plain = S_ISREG(st.st_mode);
  off_t size = plain ? st.st_size : 0;
  if (size > 0) {
    const off_t whole = wholeLinesEnd(fd, size);
    if (whole < size && ::ftruncate(fd, whole) != 0) return failed(fd);
    size = whole;
  }
  const std::string text = line + '\n';
  if (plain && size > 0 && static_cast<std::size_t>(size) + text.size() > maxBytes_) {
    ::close(fd);
    if (::rename(path_.c_str(), (path_ + ".1").c_str()) != 0) return failed(-1);
    fd = ::open(path_.c_str(), kFlags, 0644);
    if (fd < 0) return failed(fd);
    size = 0;
  }
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      why = std::strerror(errno);
      // What reached the file of this line goes again, so no fragment is left to glue to.
      if (plain) (void)!::ftruncate(fd, size);
      ::close(fd);
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  if (::close(fd) != 0) return failed(-1);
  return true;
}

}  // namespace platform
