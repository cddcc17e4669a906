#pragma once
// A real SMTP server (tests/tools/smtp_sink.py on Python's aiosmtpd) on
// 127.0.0.1, kept running while the object lives.
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace tolv::testing {

// The Debian package installs aiosmtpd for the system's Python.
inline std::string Python() {
  return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
}

// True when the server can run here.
inline bool SmtpSinkAvailable() {
  const std::string command = Python() + " -c 'import aiosmtpd' 2>/dev/null";
  return std::system(command.c_str()) == 0;
}

inline int FreePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof a;
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size);
  ::close(fd);
  return ntohs(a.sin_port);
}

// The sink server, running while the object lives; it ends when its input closes.
class SmtpSink {
public:
  SmtpSink(int port, const std::string& folder) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::close(in[1]);
      ::close(out[0]);
      const std::string python = Python(), p = std::to_string(port);
      const std::string sink = std::string(TOLV_SOURCE_DIR) + "/tests/tools/smtp_sink.py";
      ::execlp(python.c_str(), python.c_str(), sink.c_str(), p.c_str(), folder.c_str(), nullptr);
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    input_ = in[1];
    // The whole line: Python may write its end apart, and a closed pipe would kill the server.
    std::string line;
    char c = 0;
    while (line.size() < 16 && ::read(out[0], &c, 1) == 1 && c != '\n') line += c;
    ready_ = line == "ready";
    ::close(out[0]);
  }
  ~SmtpSink() {
    if (input_ >= 0) ::close(input_);
    if (pid_ > 0) {
      int status = 0;
      ::waitpid(pid_, &status, 0);
    }
  }
  bool ready() const { return ready_; }

private:
  pid_t pid_ = -1;
  int input_ = -1;
  bool ready_ = false;
};

}  // namespace tolv::testing
