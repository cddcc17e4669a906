// libFuzzer target: the SMTP client against a peer in this process whose
// replies, and their splitting into reads, come from the input, on a driven
// clock, with a message built from fuzzed names, subjects and bodies. Nothing
// may crash, leak or hang; the client may put on the wire only the commands it
// means, each one line, and the message, whose lines end in CR LF, hold at
// most 998 octets and carry the end mark only at the end.
#include <fuzzer/FuzzedDataProvider.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/Services.h"
#include "fuzz/FuzzOneInput.h"
#include "mail/smtp/ESockError.h"
#include "mail/smtp/LineBreakCheck.h"
#include "mail/smtp/MessageBuilder.h"
#include "mail/smtp/TSmtpClient.h"
#include "support/DrivenClock.h"

namespace {

using tolv::TSmtpClient;

[[noreturn]] void Finding(const char* what, const std::string& bytes) {
  std::fprintf(stderr, "SmtpFuzzer: %s\n%.2000s\n", what, bytes.c_str());
  std::abort();
}

// A listening socket on 127.0.0.1 for the whole run.
int Listener(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof a;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd, 4) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) != 0) {
    std::fputs("SmtpFuzzer: no listening socket\n", stderr);
    std::abort();
  }
  port = ntohs(a.sin_port);
  return fd;
}

// The peer runs in the client's message pump: each pump takes what the client
// sent, offers one piece of the current reply (the next reply once it is out)
// and moves the clock on. Without input left it hangs up.
class Peer : public tolv::ServiceProvider {
public:
  static constexpr std::uint64_t kPastAnyPumpBudgetMs = 1000;

  Peer(int listener, FuzzedDataProvider& in, tolv::testing::DrivenClock& clock)
      : listener_(listener), in_(in), clock_(clock) {
    previous_ = tolv::RegisterServices(this);
    // The pump is throttled by this clock: a pump at the present instant made
    // before this peer (an earlier input) would hold back every pump of the
    // client's waits, and with them the clock and the replies.
    clock_.advance(kPastAnyPumpBudgetMs);
  }
  ~Peer() override {
    tolv::RegisterServices(previous_);
    if (fd_ >= 0) ::close(fd_);
    // A connection never accepted would otherwise greet the next input's client.
    for (int stale; (stale = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) ::close(stale);
  }
  Peer(const Peer&) = delete;
  Peer& operator=(const Peer&) = delete;

  void processMessages() override {
    clock_.advance(in_.ConsumeIntegralInRange<std::uint32_t>(15, 3000));
    if (fd_ < 0 && !closed_) fd_ = ::accept4(listener_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd_ < 0) return;
    Drain();
    if (pending_.empty()) {
      if (in_.remaining_bytes() == 0) {
        Drain();
        ::close(fd_);
        fd_ = -1;
        closed_ = true;
        return;
      }
      pending_ = NextReply();
    }
    const std::size_t n = std::min<std::size_t>(pending_.size(), in_.ConsumeIntegralInRange<std::size_t>(1, 600));
    const ssize_t sent = ::send(fd_, pending_.data(), n, MSG_NOSIGNAL);
    if (sent > 0) pending_.erase(0, static_cast<std::size_t>(sent));
  }

  // Everything the client sent, once it has closed its side.
  const std::string& Received() {
    if (fd_ >= 0) Drain();
    return received_;
  }

private:
  void Drain() {
    char block[65536];
    for (;;) {
      const ssize_t n = ::recv(fd_, block, sizeof block, 0);
      if (n <= 0) return;
      received_.append(block, static_cast<std::size_t>(n));
    }
  }

  std::string NextReply() {
    static const char* const kCanned[] = {"220 listo\r\n", "250 ok\r\n", "354 adelante\r\n",
                                          "250-uno\r\n250 dos\r\n", "550-5.1.1 no\r\n550 5.1.1 no existe\r\n",
                                          "221 adios\r\n"};
    const auto kind = in_.ConsumeIntegralInRange<std::size_t>(0, std::size(kCanned) + 1);
    if (kind < std::size(kCanned)) return kCanned[kind];
    return in_.ConsumeRandomLengthString(300);
  }

  int listener_;
  FuzzedDataProvider& in_;
  tolv::testing::DrivenClock& clock_;
  tolv::ServiceProvider* previous_;
  int fd_ = -1;
  bool closed_ = false;
  std::string pending_;
  std::string received_;
};

// The message's bytes as DATA carries them, checked line by line.
void CheckMessage(const std::string& data) {
  if (!data.ends_with("\r\n.\r\n")) Finding("message without its end mark", data);
  std::size_t at = 0;
  while (at < data.size()) {
    const auto lf = data.find('\n', at);
    if (lf == std::string::npos || lf == at || data[lf - 1] != '\r') Finding("bare LF or unended line", data);
    const std::string_view line(data.data() + at, lf - 1 - at);
    if (line.find('\r') != std::string_view::npos) Finding("bare CR in the message", data);
    if (line.size() > 998) Finding("message line over 998 octets", std::string(line));
    if (line == "." && lf + 1 != data.size()) Finding("end mark before the end", data);
    at = lf + 1;
  }
}

void FuzzOne(const std::uint8_t* bytes, std::size_t size) {
  static int port = 0;
  static const int listener = Listener(port);
  static const tolv::fuzz::FuzzScratch scratch;
  // One clock for the run: going back in time would leave the pump's
  // throttle, which remembers the last pump, ahead of the clock.
  static tolv::testing::DrivenClock clock;
  FuzzedDataProvider in(bytes, size);

  TSmtpClient client;
  client.Host = "127.0.0.1";
  client.Port = port;
  static const int kTimeOuts[] = {0, 1000, 60000};
  client.TimeOut = kTimeOuts[in.ConsumeIntegralInRange<std::size_t>(0, 2)];
  client.UserID = in.ConsumeBool() ? "pc1" : in.ConsumeRandomLengthString(40);
  tolv::TOutgoingMessage& m = client.PostMessage;
  m.FromAddress = in.ConsumeBool() ? "ana@tolv.es" : in.ConsumeRandomLengthString(40);
  m.FromName = in.ConsumeRandomLengthString(80);
  m.Subject = in.ConsumeRandomLengthString(300);
  for (auto* list : {&m.ToAddress, &m.ToCarbonCopy, &m.ToBlindCarbonCopy})
    for (int n = in.ConsumeIntegralInRange(0, 2); n > 0; --n)
      list->push_back(in.ConsumeBool() ? "luis@tolv.es" : in.ConsumeRandomLengthString(60));
  for (int n = in.ConsumeIntegralInRange(0, 4); n > 0; --n) m.Body.push_back(in.ConsumeRandomLengthString(1500));
  if (in.ConsumeBool()) {
    std::string name = in.ConsumeRandomLengthString(100);
    for (char& c : name)
      if (c == '/' || c == '\0') c = '_';
    if (name.empty() || name == "." || name == "..") name = "adjunto";
    const std::string path = scratch.dir() + name;
    std::ofstream(path, std::ios::binary) << in.ConsumeRandomLengthString(3000);
    m.Attachments.push_back(path);
  }

  // What the client may send: its commands and, after DATA, the message.
  std::set<std::string> commands = {"HELO " + client.UserID, "RSET", "MAIL FROM:<" + m.FromAddress + ">", "DATA",
                                    "QUIT"};
  for (const auto* list : {&m.ToAddress, &m.ToCarbonCopy, &m.ToBlindCarbonCopy})
    for (const std::string& entry : *list)
      if (const std::string a = tolv::ExtractAddress(std::string(tolv::WithoutTrailingCrLf(entry))); !a.empty())
        commands.insert("RCPT TO:<" + a + ">");
  std::string message;
  // A message the client refuses to send is not checked; the wire shows it went nowhere.
  if (tolv::LineBreakField(m).empty()) try {
    tolv::THeaderList header;
    std::string body;
    tolv::BuildMessage(m, client.SubType, client.Charset, {}, header, body);
    message = header.Text() + "\r\n" + body + "\r\n.\r\n";
    CheckMessage(message);
  } catch (const tolv::ESockError&) {
    // Refused before anything is sent: no message may go out.
  }

  const std::vector<std::string> attachments = m.Attachments;  // the client empties its list
  std::string received;
  {
    Peer peer(listener, in, clock);
    try {
      client.Connect();
    } catch (const tolv::ESockError&) {
    }
    try {
      client.SendMail();
    } catch (const tolv::ESockError&) {
    }
    try {
      if (client.Connected()) client.Disconnect();
    } catch (const tolv::ESockError&) {
    }
    client.Close();
    received = peer.Received();
  }
  for (const std::string& path : attachments) std::remove(path.c_str());

  // Command lines, the message once after DATA, and at most an unfinished tail
  // (of the message too, where the peer hung up while it was going out).
  std::size_t at = 0;
  bool afterData = false;
  while (at < received.size()) {
    if (afterData && !message.empty()) {
      if (received.compare(at, message.size(), message) == 0) {
        at += message.size();
        afterData = false;
        continue;
      }
      if (message.starts_with(std::string_view(received).substr(at))) break;
    }
    const auto lf = received.find('\n', at);
    if (lf == std::string::npos) {
      const std::string tail = received.substr(at);
      bool prefix = false;
      for (const std::string& c : commands) prefix = prefix || (c + "\r\n").starts_with(tail);
      if (!prefix) Finding("unfinished bytes that are no command", received);
      break;
    }
    if (lf == at || received[lf - 1] != '\r') Finding("command line with a bare LF", received);
    const std::string line = received.substr(at, lf - 1 - at);
    if (line.find_first_of("\r\n") != std::string::npos || !commands.contains(line))
      Finding("a command the client did not mean", received);
    afterData = line == "DATA";
    at = lf + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzOne(data, size);
  return 0;
}
