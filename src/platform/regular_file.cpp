#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

bool readRegularFile(const std::string& path, std::size_t maxBytes, std::string& text, std::string& why) {
  text.clear();
  int fd = -1;
  auto refused = [&](const std::string& reason) {
    why = reason;
    if (fd >= 0) ::close(fd);
    text.clear();
    return false;
  };
  const std::string notRegular = "it is not a regular file";
  const std::string tooLarge = "it is larger than " + std::to_string(maxBytes) + " bytes";
  struct stat st {};
  // What is not a regular file is not even opened: opening a device may do something.
  if (::stat(path.c_str(), &st) != 0) return refused(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return refused(notRegular);
  // Non-blocking: a FIFO put there since the stat does not hold the open up either.
  fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 || ::fstat(fd, &st) != 0) return refused(std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return refused(notRegular);
  if (static_cast<std::size_t>(st.st_size) > maxBytes) return refused(tooLarge);
  char buffer[16384];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      return refused(std::strerror(errno));
    }
    if (static_cast<std::size_t>(n) > maxBytes - text.size()) return refused(tooLarge);  // it grew while read
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

}  // namespace platform
