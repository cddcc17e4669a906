#pragma once
// A TCP client connection for a line protocol: non-blocking socket, waits
// that keep the user interface alive (the message pump runs every slice),
// one time-out per wait and a cancel (Abort) that ends the current wait.
// Failures throw ESockError with the texts the send session logs.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "mail/smtp/HostLookup.h"

namespace tolv {

class TSockClient {
public:
  // A reply line longer than this ends the read with an error.
  static constexpr std::size_t kMaxLine = 64 * 1024;
  static constexpr std::size_t kBlockSize = 65536;

  TSockClient();
  virtual ~TSockClient();
  TSockClient(const TSockClient&) = delete;
  TSockClient& operator=(const TSockClient&) = delete;

  std::string Host;
  int Port = 25;
  int TimeOut = 0;  // milliseconds of each wait; 0: no limit
  std::int16_t ReplyNumber = 0;
  std::uint32_t BytesSent = 0;
  std::uint32_t BytesTotal = 0;

  std::function<void()> OnHostResolved;
  std::function<void(bool& handled)> OnInvalidHost;
  std::function<void()> OnConnectionFailed;
  std::function<void()> OnDisconnect;
  std::function<void()> OnPacketSent;

  bool Connected() const { return fd_ >= 0; }
  // Ends the current wait as cancelled.
  void Abort() { aborted_ = true; }
  // The name lookup the client uses (the system's by default).
  void SetResolver(HostResolver resolver) { resolver_ = std::move(resolver); }

  void Write(std::string_view text);
  void Writeln(std::string_view text);
  // The next line with its CR LF.
  std::string ReadLn();
  // Sends the command, reads one reply line and takes its leading number as ReplyNumber.
  std::string Transaction(std::string_view command);
  // The bytes in blocks of kBlockSize, raising OnPacketSent after each accepted part.
  void SendStream(std::string_view bytes);
  // Closes the connection; OnDisconnect when one was open.
  void Close();

protected:
  // Resolves Host and opens the TCP connection.
  void OpenConnection();

private:
  enum class WaitEnd { Ready, TimedOut, Aborted };
  // Waits until the socket has `events`, or `done` says so when there is no socket.
  WaitEnd Wait(short events, const std::function<bool()>& done);
  Ipv4Address Resolve();
  void PeerClosed();
  // Sends what the socket takes now; the count, or 0 when it takes nothing yet.
  std::size_t SendSome(std::string_view bytes);

  int fd_ = -1;
  bool aborted_ = false;
  HostResolver resolver_;
  std::string input_;        // received, not yet read
  std::size_t inputStart_ = 0;
};

// The decimal number at the start of a reply (at most 10 digits); 0 without one.
std::int16_t ReplyCode(std::string_view reply);

}  // namespace tolv
