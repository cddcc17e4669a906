#pragma once
// A scripted SMTP peer on 127.0.0.1 for one connection, in the style of
// curl's test servers: it records every byte it receives and answers from a
// script. Script items are replies (CR LF is added to each line), or:
//   "<close>"  close the connection instead of answering;
//   "<silent>" answer nothing more and just listen until the client leaves;
//   "<stall>"  read nothing more (not even the command before it) until the test ends;
//   "<partial>TEXT" send TEXT without a line end, then close.
// The first item is the greeting. A reply starting "354" makes the next read
// take the message up to its end mark. When the script runs out, the server
// closes the connection.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace tolv::testing {

class FakeSmtpServer {
public:
  explicit FakeSmtpServer(std::vector<std::string> script) : script_(std::move(script)) {
    listen_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    // A small window, so a peer that stops reading soon stops the sender too.
    const int window = 64 * 1024;
    ::setsockopt(listen_, SOL_SOCKET, SO_RCVBUF, &window, sizeof window);
    if (::bind(listen_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(listen_, 1) == 0 &&
        ::getsockname(listen_, reinterpret_cast<sockaddr*>(&a), &size) == 0)
      port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~FakeSmtpServer() {
    Finish();
    ::close(listen_);
  }
  FakeSmtpServer(const FakeSmtpServer&) = delete;
  FakeSmtpServer& operator=(const FakeSmtpServer&) = delete;

  int port() const { return port_; }
  // Everything received; call once the client is done (it stops the server).
  std::string Transcript() {
    Finish();
    return received_;
  }
  bool Accepted() const { return accepted_; }

private:
  void Finish() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }

  // Waits for input; false when the server is told to stop and nothing is left.
  bool Readable(int fd) {
    for (;;) {
      pollfd p{fd, POLLIN, 0};
      if (::poll(&p, 1, 20) > 0) return true;
      if (stop_) return false;
    }
  }

  // Reads until `end` arrives; false when the client left first.
  bool ReadUntil(int fd, const std::string& end) {
    const std::size_t start = received_.size();
    while (received_.find(end, start) == std::string::npos) {
      if (!Readable(fd)) return false;
      char block[65536];
      const ssize_t n = ::recv(fd, block, sizeof block, 0);
      if (n <= 0) return false;
      received_.append(block, static_cast<std::size_t>(n));
    }
    return true;
  }

  void Send(int fd, const std::string& reply) {
    std::string wire;
    std::size_t at = 0;
    while (at <= reply.size()) {
      const auto end = reply.find('\n', at);
      wire += reply.substr(at, end == std::string::npos ? std::string::npos : end - at) + "\r\n";
      if (end == std::string::npos) break;
      at = end + 1;
    }
    ::send(fd, wire.data(), wire.size(), MSG_NOSIGNAL);
  }

  void Serve() {
    if (!Readable(listen_)) return;
    const int fd = ::accept4(listen_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) return;
    accepted_ = true;
    bool data = false;
    for (std::size_t i = 0;; ++i) {
      if (i < script_.size() && script_[i] == "<stall>") {
        while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        break;
      }
      if (i > 0 && !ReadUntil(fd, data ? "\r\n.\r\n" : "\n")) break;
      data = false;
      if (i >= script_.size() || script_[i] == "<close>") break;
      if (script_[i].starts_with("<partial>")) {
        const std::string text = script_[i].substr(9);
        ::send(fd, text.data(), text.size(), MSG_NOSIGNAL);
        break;
      }
      if (script_[i] == "<silent>") {
        while (ReadUntil(fd, std::string(1, '\0'))) {
        }
        break;
      }
      Send(fd, script_[i]);
      data = script_[i].starts_with("354");
    }
    ::close(fd);
  }

  std::vector<std::string> script_;
  int listen_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_ = false;
  std::atomic<bool> accepted_ = false;
  std::string received_;
  std::thread thread_;
};

}  // namespace tolv::testing
