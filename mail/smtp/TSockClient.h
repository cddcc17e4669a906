#pragma once
// A TCP client connection for a line protocol: non-blocking socket, waits
// that keep the user interface alive (the message pump runs every slice),
// a cancel (Abort, CancelRequested) that ends the current wait, and time-outs
// a peer cannot stretch: a whole reply within TimeOut of its command, a
// transfer that makes no progress for TimeOut. Failures throw ESockError
// with the texts the send session logs.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "mail/smtp/HostLookup.h"
#include "mail/smtp/TlsChannel.h"

namespace tolv {

class TSockClient {
public:
  // A reply line longer than this ends the read with an error.
  static constexpr std::size_t kMaxLine = 64 * 1024;
  // So does a whole reply longer than this (endless continuation lines).
  static constexpr std::size_t kMaxReply = 256 * 1024;
  static constexpr std::size_t kBlockSize = 65536;

  TSockClient();
  virtual ~TSockClient();
  TSockClient(const TSockClient&) = delete;
  TSockClient& operator=(const TSockClient&) = delete;

  std::string Host;
  int Port = 25;
  int TimeOut = 0;  // milliseconds; 0: no limit
  std::int16_t ReplyNumber = 0;
  // The last reply as it may be shown: its lines made safe, joined by a space.
  std::string ReplyText;
  // The last reply as received, every line with its CR LF (for reading its keywords).
  std::string ReplyLines;
  std::uint32_t BytesSent = 0;
  std::uint32_t BytesTotal = 0;

  std::function<void()> OnHostResolved;
  std::function<void(bool& handled)> OnInvalidHost;
  std::function<void()> OnConnectionFailed;
  std::function<void()> OnDisconnect;
  std::function<void()> OnPacketSent;
  // Asked during every wait; true ends the wait as cancelled (an interrupt, the window's Cancel).
  std::function<bool()> CancelRequested;

  bool Connected() const { return fd_ >= 0; }
  bool Encrypted() const { return tls_ != nullptr; }
  // Ends the current wait as cancelled.
  void Abort() { aborted_ = true; }
  // The name lookup the client uses (the system's by default).
  void SetResolver(HostResolver resolver) { resolver_ = std::move(resolver); }

  void Write(std::string_view text);
  void Writeln(std::string_view text);
  // The next line with its CR LF, due by the reply's deadline (StartReplyClock).
  std::string ReadLn();
  // Starts the time a whole reply has: TimeOut from now.
  void StartReplyClock();
  // Reads a whole reply, every line of it; sets ReplyNumber and ReplyText and
  // returns ReplyText. A line that is not "ddd", "ddd text" or "ddd-text" with
  // the first line's code from 200 to 599 closes the connection and fails.
  std::string ReadReply();
  // Sends the command and reads its whole reply (ReadReply).
  std::string Transaction(std::string_view command);
  // The bytes in blocks of kBlockSize, raising OnPacketSent after each accepted part.
  void SendStream(std::string_view bytes);
  // Closes the connection; OnDisconnect when one was open.
  void Close();

protected:
  // Resolves Host and opens the TCP connection.
  void OpenConnection();
  // Encrypts the open connection (TLS handshake within TimeOut); from then on
  // every read and write goes through it. A failed handshake closes the
  // connection, so nothing more is sent in the clear.
  void StartTls();

private:
  enum class WaitEnd { Ready, TimedOut, Aborted };
  // Waits until the socket has `events`, or `done` says so when there is no socket.
  // `deadline` is on the steady clock; 0 waits without limit.
  WaitEnd Wait(short events, const std::function<bool()>& done, std::uint64_t deadline);
  // The deadline of one wait that starts now.
  std::uint64_t WaitDeadline() const;
  [[noreturn]] void ProtocolError(std::string_view line);
  Ipv4Address Resolve();
  void PeerClosed();
  // Sends what the socket takes now; the count, or 0 when it takes nothing yet.
  std::size_t SendSome(std::string_view bytes);
  // Appends what arrives to `into`; false when the peer closed.
  bool Receive(std::string& into);
  // The TLS channel's wait: this client's poll, pump, cancel and `deadline`
  // (0: a fresh TimeOut for each wait); `failure` when it does not end ready.
  SocketWait TlsWait(std::uint64_t deadline, const char* failure);

  int fd_ = -1;
  std::unique_ptr<TlsChannel> tls_;
  bool aborted_ = false;
  HostResolver resolver_;
  std::string input_;        // received, not yet read
  std::size_t inputStart_ = 0;
  std::uint64_t replyDeadline_ = 0;
};

// The decimal number at the start of a reply (at most 10 digits); 0 without one.
std::int16_t ReplyCode(std::string_view reply);

}  // namespace tolv
