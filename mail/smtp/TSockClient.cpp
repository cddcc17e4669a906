/*
 * A non-blocking IPv4 client socket with an optional TLS channel, read line by line. Every wait
 * goes through Wait, which pumps the user interface in 10 ms slices and honours cancelling and
 * TimeOut; sends fail only without progress, reads against a per-reply deadline from
 * StartReplyClock. ReadLn buffers input in input_ from inputStart_; ReadReply assembles and checks
 * a multi-line reply and sets ReplyNumber, ReplyText and ReplyLines; Transaction pairs a command
 * with its reply. Malformed or oversized replies close the connection before the failure is
 * thrown.
 */
#include "mail/smtp/TSockClient.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "common/Clock.h"
#include "common/Services.h"
#include "mail/smtp/ESockError.h"
#include "mail/smtp/ServerText.h"
#include "mail/smtp/SocketErrors.h"

namespace tolv {

namespace {

// The slice between two pumps of the user interface while waiting.
constexpr int kSliceMs = 10;

[[noreturn]] void Fail(const std::string& text) { throw ESockError(text); }

}  // namespace

std::int16_t ReplyCode(std::string_view reply) {
  std::int64_t n = 0;
  // ReadReply passes lines with three leading digits followed by a blank, a dash or the end, so
  // "354-go" gives 354; no leading digits give 0.
  for (std::size_t i = 0; i < reply.size() && i < 10 && reply[i] >= '0' && reply[i] <= '9'; ++i)
    n = n * 10 + (reply[i] - '0');
  return static_cast<std::int16_t>(n);
}

TSockClient::TSockClient() : resolver_(ResolveWithSystem) {}

TSockClient::~TSockClient() {
  // The channel is released before the socket it works on is closed; no OnDisconnect fires here.
  tls_.reset();
  if (fd_ >= 0) ::close(fd_);
}

std::uint64_t TSockClient::WaitDeadline() const {
  // 0 stands for no deadline, when TimeOut is not positive.
  return TimeOut > 0 ? SteadyMilliseconds() + static_cast<std::uint64_t>(TimeOut) : 0;
}

TSockClient::WaitEnd TSockClient::Wait(short events, const std::function<bool()>& done, std::uint64_t deadline) {
  // Cleared on entry, so a value left from an earlier wait does not end this one.
  aborted_ = false;
  for (;;) {
    // The pump comes first, so what it does (a peer in the same process) is seen at once.
    PumpMessages();
    if (aborted_ || (CancelRequested && CancelRequested())) return WaitEnd::Aborted;
    if (deadline != 0 && SteadyMilliseconds() >= deadline) {
      Abort();
      return WaitEnd::TimedOut;
    }
    if (fd_ >= 0) {
      pollfd p{fd_, events, 0};
      const int n = ::poll(&p, 1, kSliceMs);
      if (n > 0) return WaitEnd::Ready;
      if (n < 0 && errno != EINTR) return WaitEnd::Ready;  // the call that follows reports it
    } else {
      // Without a socket the done callback decides; callers passing an empty one must have a
      // socket open.
      if (done()) return WaitEnd::Ready;
      SleepMilliseconds(kSliceMs);
    }
  }
}

Ipv4Address TSockClient::Resolve() {
  if (const auto dotted = DottedAddress(Host)) return *dotted;
  bool askedInvalidHost = false;
  for (;;) {
    // A fresh lookup each pass, since the owner's handler may have changed Host.
    const HostLookup lookup(resolver_, Host);
    const WaitEnd end = Wait(0, [&] { return lookup.Finished(); }, WaitDeadline());
    if (end == WaitEnd::TimedOut) Fail("Host Lookup Timed Out");
    if (end == WaitEnd::Aborted) Fail("Host Lookup Canceled");
    if (const auto address = lookup.Result()) {
      if (OnHostResolved) OnHostResolved();
      return *address;
    }
    bool handled = false;
    if (OnInvalidHost && !askedInvalidHost) {
      askedInvalidHost = true;
      OnInvalidHost(handled);
    }
    if (!handled) Fail("Null Remote Address");
  }
}

void TSockClient::OpenConnection() {
  if (Connected()) Fail("Already connected");
  const Ipv4Address address = Resolve();
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) Fail("Initializaton of windows sockets failed");
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<std::uint16_t>(Port));
  to.sin_addr.s_addr = address;
  // On a non-blocking socket EINPROGRESS is the normal start; the outcome is read from SO_ERROR
  // once it turns writable.
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS) {
    const int error = errno;
    ::close(fd);
    Fail(SocketErrorTextForErrno(error));
  }
  fd_ = fd;
  const WaitEnd end = Wait(POLLOUT, {}, WaitDeadline());
  int error = 0;
  socklen_t size = sizeof error;
  if (end == WaitEnd::Ready && ::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &size) != 0) error = errno;
  if (end == WaitEnd::Ready && error == 0) {
    input_.clear();
    inputStart_ = 0;
    // The greeting is due within the time-out of the connection.
    StartReplyClock();
    return;
  }
  // Not connected yet, so no OnDisconnect for this close.
  ::close(fd_);
  fd_ = -1;
  if (OnConnectionFailed) OnConnectionFailed();
  if (end == WaitEnd::TimedOut) Fail("Connection Timed out");
  if (end == WaitEnd::Aborted) Fail("Connection Canceled");
  Fail("Connection Failed");
}

void TSockClient::Close() {
  if (fd_ < 0) return;
  if (tls_) {
    // The TLS channel closes while the socket under it is still open.
    tls_->Close();
    tls_.reset();
  }
  ::close(fd_);
  fd_ = -1;
  if (OnDisconnect) OnDisconnect();
}

void TSockClient::PeerClosed() {
  // The close and the close notification each tell the owner.
  Close();
  if (OnDisconnect) OnDisconnect();
}

std::size_t TSockClient::SendSome(std::string_view bytes) {
  for (;;) {
    if (fd_ < 0) Fail("Not Connected");
    if (tls_) return tls_->Write(bytes, TlsWait(0, "Socket send aborted"));
    // MSG_NOSIGNAL turns a closed peer into EPIPE instead of a signal; a partial count is returned
    // for Write to go on from.
    const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) {
      const int error = errno;
      if (error == EPIPE || error == ECONNRESET) PeerClosed();
      Fail(SocketErrorTextForErrno(error));
    }
    // A transfer fails only when it makes no progress for the time-out.
    if (Wait(POLLOUT, {}, WaitDeadline()) != WaitEnd::Ready) Fail("Socket send aborted");
  }
}

void TSockClient::Write(std::string_view text) {
  while (!text.empty()) text.remove_prefix(SendSome(text));
}

void TSockClient::Writeln(std::string_view text) { Write(std::string(text) + "\r\n"); }

std::string TSockClient::ReadLn() {
  std::size_t scanned = inputStart_;
  for (;;) {
    const auto lf = input_.find('\n', scanned);
    // pending counts the unread bytes up to and including the line feed, or all unread bytes when
    // none has come; more than kMaxLine closes the connection.
    const std::size_t pending = (lf == std::string::npos ? input_.size() : lf + 1) - inputStart_;
    if (pending > kMaxLine) {
      Close();
      Fail("L\xEDnea de respuesta del servidor demasiado larga");
    }
    if (lf != std::string::npos) {
      // The line keeps its line end; WellFormedReplyLine and ServerText strip it later.
      std::string line = input_.substr(inputStart_, lf + 1 - inputStart_);
      inputStart_ = lf + 1;
      if (inputStart_ == input_.size()) {
        input_.clear();
        inputStart_ = 0;
      }
      return line;
    }
    scanned = input_.size();
    if (fd_ < 0) Fail("Socket readln aborted");
    std::string block;
    // A closed peer closes this side too; the next pass then fails on fd_ < 0.
    if (!Receive(block)) {
      PeerClosed();
    } else if (!block.empty()) {
      // The consumed front is erased only when new bytes arrive, and scanned moves by the same
      // amount so no byte is searched twice.
      if (inputStart_ > 0) {
        input_.erase(0, inputStart_);
        scanned -= inputStart_;
        inputStart_ = 0;
      }
      input_ += block;
    }
  }
}

bool TSockClient::Receive(std::string& into) {
  // The channel tries its decrypted bytes first: poll() on the socket does not see them.
  if (tls_) return tls_->Read(into, TlsWait(replyDeadline_, "Socket readln aborted"));
  // The deadline belongs to the reply, not to this read: a server trickling bytes still fails once
  // the reply's time is over.
  if (Wait(POLLIN, {}, replyDeadline_) != WaitEnd::Ready) Fail("Socket readln aborted");
  char block[4096];
  const ssize_t n = ::recv(fd_, block, sizeof block, 0);
  if (n > 0) {
    into.append(block, static_cast<std::size_t>(n));
    return true;
  }
  // 0 means the peer closed; EAGAIN and EINTR return true with nothing added, and ReadLn waits
  // again.
  if (n == 0) return false;
  if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
    const int error = errno;
    if (error == ECONNRESET) PeerClosed();
    Fail(SocketErrorTextForErrno(error));
  }
  return true;
}

SocketWait TSockClient::TlsWait(std::uint64_t deadline, const char* failure) {
  return [this, deadline, failure](short events) {
    // A deadline of 0 gives each wait of the channel a fresh TimeOut, as for plain sends.
    if (Wait(events, {}, deadline != 0 ? deadline : WaitDeadline()) != WaitEnd::Ready) Fail(failure);
  };
}

void TSockClient::StartTls() {
  if (fd_ < 0) Fail("Not Connected");
  // Bytes that came in the clear before the handshake are no part of the
  // encrypted dialogue: read later, they would pass for the server's replies.
  input_.clear();
  inputStart_ = 0;
  try {
    auto channel = std::make_unique<TlsChannel>(fd_, Host);
    channel->Handshake(TlsWait(WaitDeadline(), "Conexi\xF3n cifrada interrumpida"));
    // The channel becomes active only after a completed handshake.
    tls_ = std::move(channel);
  } catch (const ESockError&) {
    Close();
    throw;
  }
}

void TSockClient::StartReplyClock() { replyDeadline_ = WaitDeadline(); }

void TSockClient::ProtocolError(std::string_view line) {
  // The dialogue is out of step: nothing more on this connection can be trusted.
  Close();
  Fail("Respuesta del servidor no v\xE1lida: " + ServerText(line));
}

namespace {

bool Digit(char c) { return c >= '0' && c <= '9'; }

// "ddd", "ddd text" or "ddd-text" with a code from 200 to 599, before the line end.
bool WellFormedReplyLine(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  // "250-SIZE" and "221" pass; "199 x", "2500" and "25" do not.
  return line.size() >= 3 && line[0] >= '2' && line[0] <= '5' && Digit(line[1]) && Digit(line[2]) &&
         (line.size() == 3 || line[3] == ' ' || line[3] == '-');
}

}  // namespace

std::string TSockClient::ReadReply() {
  ReplyNumber = 0;
  ReplyText.clear();
  ReplyLines.clear();
  std::string first;
  std::size_t size = 0;
  for (;;) {
    const std::string line = ReadLn();
    if (!WellFormedReplyLine(line)) ProtocolError(line);
    if (first.empty()) {
      first = line;
    } else if (line.compare(0, 3, first, 0, 3) != 0) {
      ProtocolError(line);
    }
    size += line.size();
    if (size > kMaxReply) {
      Close();
      Fail("Respuesta del servidor demasiado larga");
    }
    // ReplyText joins the sanitised lines with blanks: "250-a" and "250 b" give "250-a 250 b";
    // ReplyLines keeps the raw bytes.
    if (!ReplyText.empty()) ReplyText += ' ';
    ReplyText += ServerText(line);
    ReplyLines += line;
    if (line.size() < 4 || line[3] != '-') break;
  }
  // Set only after a complete reply, so ReplyNumber stays 0 when reading throws.
  ReplyNumber = ReplyCode(first);
  return ReplyText;
}

std::string TSockClient::Transaction(std::string_view command) {
  ReplyNumber = 0;
  // The clock starts before the command is written, so time spent sending counts against the
  // reply's.
  StartReplyClock();
  Writeln(command);
  return ReadReply();
}

void TSockClient::SendStream(std::string_view bytes) {
  // Progress counters for OnPacketSent, updated after each partial send.
  BytesTotal = static_cast<std::uint32_t>(bytes.size());
  BytesSent = 0;
  while (!bytes.empty()) {
    std::string_view block = bytes.substr(0, kBlockSize);
    while (!block.empty()) {
      const std::size_t n = SendSome(block);
      block.remove_prefix(n);
      bytes.remove_prefix(n);
      BytesSent += static_cast<std::uint32_t>(n);
      if (OnPacketSent) OnPacketSent();
    }
  }
}

}  // namespace tolv
