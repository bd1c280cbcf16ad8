#pragma once
// Writes that fail as on a full disk, for as long as one of these lives: no file of this process
// may grow (RLIMIT_FSIZE of 0), and a write past the limit fails with EFBIG instead of raising
// SIGXFSZ. Files may still be created, renamed and removed.
#include <signal.h>
#include <sys/resource.h>

namespace testsupport {

class FullDisk {
public:
  FullDisk() {
    ::getrlimit(RLIMIT_FSIZE, &before_);
    oldSignal_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit none{0, before_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &none);
  }
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &before_);
    ::signal(SIGXFSZ, oldSignal_);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

private:
  rlimit before_{};
  sighandler_t oldSignal_ = SIG_DFL;
};

}  // namespace testsupport
