#include "app/headless.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <streambuf>

#include "app/content_files.h"
#include "app/script.h"
#include "app/session.h"
#include "platform/curl_http.h"
#include "platform/fake_http.h"
#include "platform/file_storage.h"
#include "platform/log.h"
#include "platform/memory_storage.h"
#include "platform/null_audio.h"
#include "platform/random.h"
#include "platform/recording_links.h"

namespace app {

namespace {

// A descriptor read through a buffer, throwing on a read error: the standard streams take one
// for the end of the input, and a script cut short would pass.
class DescriptorBuffer : public std::streambuf {
public:
  explicit DescriptorBuffer(int fd) : fd_(fd) {}
  ~DescriptorBuffer() override {
    if (fd_ > 2) ::close(fd_);
  }
  DescriptorBuffer(const DescriptorBuffer&) = delete;
  DescriptorBuffer& operator=(const DescriptorBuffer&) = delete;

protected:
  int_type underflow() override {
    ssize_t n;
    while ((n = ::read(fd_, buffer_, sizeof buffer_)) < 0 && errno == EINTR) {
    }
    if (n < 0) throw std::runtime_error(std::strerror(errno));
    if (n == 0) return traits_type::eof();
    setg(buffer_, buffer_, buffer_ + n);
    return traits_type::to_int_type(buffer_[0]);
  }

private:
  int fd_;
  char buffer_[4096];
};

}  // namespace

int runHeadless(const Options& options, const game::DocumentFactory& factory, std::istream& in, std::ostream& out) {
  const bool fromStdin = options.script == "-";
  // A FIFO is read as a stream, like standard input: its open waits for a writer.
  const int fd = fromStdin ? 0 : ::open(options.script.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    out << "cannot read the script " << options.script << ": " << std::strerror(errno) << std::endl;
    return 2;
  }
  DescriptorBuffer buffer(fd);
  std::istream file(&buffer);
  // Standard input is read through its descriptor too, unless a caller gave a stream of its own.
  std::istream& script = !fromStdin || &in == &std::cin ? file : in;
  // Standard output carries only the runner's answers unless asked for the log too.
  platform::setLogEcho(options.verbose);

  rt::VirtualClock clock;
  Session session(clock);
  auto audio = std::make_unique<platform::NullAudio>();
  platform::NullAudio& audioRef = *audio;
  session.audio = std::move(audio);
  std::optional<platform::DirectoryLock> lock;
  if (options.dataDir.empty()) {
    session.storage = std::make_unique<platform::MemoryStorage>();
  } else {
    lock.emplace(options.dataDir);
    if (!lock->held()) {
      out << "escape: " << lock->why() << std::endl;
      return 1;
    }
    session.storage = std::make_unique<platform::FileStorage>(options.dataDir);
  }
  const bool realNetwork = !options.configBase.empty();
  if (realNetwork) {
    session.http = std::make_unique<platform::CurlHttp>();
  } else {
    auto fake = std::make_unique<platform::FakeHttp>();
    fake->setClock([&clock] { return clock.nowMs(); });
    session.http = std::move(fake);
  }
  session.links = std::make_unique<platform::RecordingLinks>();
  session.random = std::make_unique<platform::SeededRandom>(1);  // the same run every time

  auto start = [&]() -> std::string {
    try {
      session.start(options, options.dataDir, factory);
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  };
  ScriptRunner runner({session, clock, audioRef, realNetwork, artDir(options.contentDir).string(), start}, out,
                      fromStdin);
  return runner.play(script);
}

}  // namespace app
