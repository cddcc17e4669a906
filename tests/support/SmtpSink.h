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
#include <vector>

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

// A Python server script of tests/tools, running while the object lives; it
// says "ready" once it listens and ends when its input closes.
class PythonServer {
public:
  PythonServer(const std::string& script, const std::vector<std::string>& args) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      ::close(in[1]);
      ::close(out[0]);
      const std::string python = Python(), path = std::string(TOLV_SOURCE_DIR) + "/tests/tools/" + script;
      std::vector<char*> argv{const_cast<char*>(python.c_str()), const_cast<char*>(path.c_str())};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execvp(python.c_str(), argv.data());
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
  PythonServer(const PythonServer&) = delete;
  PythonServer& operator=(const PythonServer&) = delete;
  ~PythonServer() {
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

// The sink server (smtp_sink.py).
class SmtpSink : public PythonServer {
public:
  SmtpSink(int port, const std::string& folder) : PythonServer("smtp_sink.py", {std::to_string(port), folder}) {}
};

}  // namespace tolv::testing
