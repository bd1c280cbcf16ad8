#pragma once
// The built `escape` binary run as a child process, with pipes on its standard input and output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "helpers.h"

namespace apptest {

// `escape` with pipes on its standard input and output; standard error goes to a file.
class Child {
public:
  // inChild runs in the child just before the exec (to set a resource limit, say).
  explicit Child(const std::vector<std::string>& args, const std::function<void()>& inChild = {}) {
    int in[2], out[2];
    EXPECT_EQ(::pipe(in), 0);
    EXPECT_EQ(::pipe(out), 0);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      int err = ::open(errFile().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(err, 2);
      ::close(in[1]), ::close(out[0]);
      if (inChild) inChild();
      std::vector<char*> argv{const_cast<char*>(ESC_BINARY)};
      for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(ESC_BINARY, argv.data());
      ::_exit(127);
    }
    ::close(in[0]), ::close(out[1]);
    in_ = in[1], out_ = out[0];
  }
  ~Child() {
    closeInput();
    if (out_ >= 0) ::close(out_);
    if (pid_ > 0 && !waited_) wait();
  }

  void write(const std::string& text) { EXPECT_EQ(::write(in_, text.data(), text.size()), static_cast<ssize_t>(text.size())); }
  void closeInput() {
    if (in_ >= 0) ::close(in_);
    in_ = -1;
  }
  // One line of standard output; "<timeout>" when none comes within a minute (sanitizer builds start slowly).
  std::string readLine() {
    for (;;) {
      if (auto nl = buf_.find('\n'); nl != std::string::npos) {
        std::string line = buf_.substr(0, nl);
        buf_.erase(0, nl + 1);
        return line;
      }
      pollfd p{out_, POLLIN, 0};
      if (::poll(&p, 1, 60000) <= 0) return "<timeout>";
      char chunk[4096];
      ssize_t n = ::read(out_, chunk, sizeof chunk);
      if (n <= 0) return "<eof>";
      buf_.append(chunk, static_cast<std::size_t>(n));
    }
  }
  std::vector<std::string> readAll() {
    std::vector<std::string> out;
    for (std::string l; (l = readLine()) != "<eof>" && l != "<timeout>";) out.push_back(l);
    return out;
  }
  pid_t pid() const { return pid_; }
  int wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    waited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string err() const {
    std::ifstream f(errFile());
    return std::string(std::istreambuf_iterator<char>(f), {});
  }

private:
  std::string errFile() const { return dir_.file("stderr"); }
  apptest::TempDir dir_;
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  bool waited_ = false;
  std::string buf_;
};

}  // namespace apptest
