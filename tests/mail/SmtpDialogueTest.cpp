// The SMTP client against a scripted peer: exact bytes on the wire, errors
// and events, one table row per case.
#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "FakeSmtpServer.h"
#include "mail/smtp/ESockError.h"
#include "mail/smtp/ServerText.h"
#include "common/Services.h"
#include "mail/smtp/TSmtpClient.h"
#include "support/ScratchFolder.h"

namespace tolv {
namespace {

using testing::FakeSmtpServer;
using testing::ScratchFolder;

// What the peer sees for the default message after DATA.
const std::string kData =
    "From: Ana<ana@tolv.es>\r\n"
    "To: luis@tolv.es\r\n"
    "Subject: Ventas\r\n"
    "Mime-Version: 1.0\r\n"
    "Content-Type: text/plain; charset=us-ascii\r\n"
    "\r\n"
    "Hola\r\n"
    "\r\n.\r\n";
// The client opens with HELO and the UserID, and a rejected HELO is sent again, so a transcript
// may hold it twice.
const std::string kOpen = "HELO pc1\r\n";
// RSET precedes every envelope, and each of these commands consumes exactly one script entry.
const std::string kEnvelope = "RSET\r\nMAIL FROM:<ana@tolv.es>\r\nRCPT TO:<luis@tolv.es>\r\nDATA\r\n";

// Script entries are the replies the fake server gives in order. Entries in angle brackets are
// directions to the server rather than reply lines.
struct DialogueCase {
  std::string name;
  std::vector<std::string> script;
  // Every byte the server received, compared exactly, so any extra or missing command fails the
  // row.
  std::string transcript;
  std::vector<std::string> errors;  // "phase: text" of each failed call
  // Runs of PacketSent are collapsed by Recorder, so only the final count appears here.
  std::vector<std::string> events;
  // Runs after the defaults set in the test body, so a row changes only what it needs.
  std::function<void(TSmtpClient&)> setup = {};
};

// The handlers capture this, so a Recorder must stay alive while the client can raise events; the
// test copies its events out while both are still in scope.
class Recorder {
public:
  explicit Recorder(TSmtpClient& c) {
    c.OnHostResolved = [this] { Add("HostResolved"); };
    // Setting handled makes the client look the host up once more, as the resolver test below
    // counts.
    c.OnInvalidHost = [this](bool& handled) {
      Add("InvalidHost");
      handled = true;
    };
    c.OnConnectionFailed = [this] { Add("ConnectionFailed"); };
    c.OnConnect = [this] { Add("Connect"); };
    c.OnDisconnect = [this] { Add("Disconnect"); };
    c.OnAuthenticationFailed = [this](bool& handled) {
      Add("AuthenticationFailed");
      handled = true;  // always asks for more; the client allows one retry
    };
    c.OnSendStart = [this] { Add("SendStart"); };
    // ReplyText is read when the event fires, so the entry carries the server's refusal of that
    // particular recipient.
    c.OnRecipientNotFound = [this, &c](const std::string& r) { Add("RecipientNotFound " + r + ": " + c.ReplyText); };
    c.EncodeEvents.OnEncodeStart = [this](const std::string& f) { Add("EncodeStart " + f); };
    c.EncodeEvents.OnEncodeEnd = [this](const std::string& f) { Add("EncodeEnd " + f); };
    c.EncodeEvents.OnAttachmentNotFound = [this](const std::string& f) { Add("AttachmentNotFound " + f); };
    c.OnPacketSent = [this, &c] { Add("PacketSent " + std::to_string(c.BytesSent) + "/" + std::to_string(c.BytesTotal)); };
    c.OnFailure = [this] { Add("Failure"); };
    c.OnSuccess = [this] { Add("Success"); };
  }
  void Add(const std::string& e) {
    // Packet counts depend on the socket; the test checks the last one only.
    if (e.starts_with("PacketSent") && !events.empty() && events.back().starts_with("PacketSent")) events.pop_back();
    events.push_back(e);
  }
  std::vector<std::string> events;
};

// Only the body line with its CRLF is counted ("Hola\r\n" is 6 bytes), so kPacket reads
// "PacketSent 6/6"; headers and the end mark are outside the count.
const std::string kBodyBytes = std::to_string(std::string("Hola\r\n").size());
const std::string kPacket = "PacketSent " + kBodyBytes + "/" + kBodyBytes;

// Several rows pin down ordering. A refused greeting still gets QUIT but never HELO. A HELO
// refused once raises AuthenticationFailed before Connect, and a second refusal ends the connect.
// A refused recipient is reported and the send goes on. A refusal after the end mark raises
// Failure, not Success.
std::vector<DialogueCase> Cases() {
  return {
      {"Accepted",
       {"220 listo", "250 hola", "250 ok", "250 ok", "250 ok", "354 adelante", "250 aceptado", "221 adios"},
       kOpen + kEnvelope + kData + "QUIT\r\n",
       {},
       {"Connect", "SendStart", kPacket, "Success", "Disconnect"}},
      {"GreetingRefused",
       {"554 sin servicio"},
       "QUIT\r\n",
       {"connect: 554 sin servicio", "send: Not Connected"},
       {"Disconnect", "Disconnect"}},
      {"HeloRefusedOnce",
       {"220 listo", "550 quien", "250 hola", "250 ok", "250 ok", "250 ok", "354 adelante", "250 aceptado", "221 adios"},
       kOpen + kOpen + kEnvelope + kData + "QUIT\r\n",
       {},
       {"AuthenticationFailed", "Connect", "SendStart", kPacket, "Success", "Disconnect"}},
      {"HeloRefusedTwice",
       {"220 listo", "550 quien", "550 quien", "221 adios"},
       kOpen + kOpen + "QUIT\r\n",
       {"connect: Authentication failed", "send: Not Connected"},
       {"AuthenticationFailed", "Disconnect"}},
      {"OneOfThreeRecipientsRefused",
       {"220 listo", "250 hola", "250 ok", "250 ok", "250 ok", "550 no existe", "250 ok", "354 adelante",
        "250 aceptado", "221 adios"},
       kOpen + "RSET\r\nMAIL FROM:<ana@tolv.es>\r\nRCPT TO:<luis@tolv.es>\r\nRCPT TO:<eva@tolv.es>\r\n"
               "RCPT TO:<oculto@tolv.es>\r\nDATA\r\n" +
           "From: Ana<ana@tolv.es>\r\nTo: luis@tolv.es\r\nCC: Eva <eva@tolv.es>\r\nSubject: Ventas\r\n"
           "Mime-Version: 1.0\r\nContent-Type: text/plain; charset=us-ascii\r\n\r\nHola\r\n\r\n.\r\nQUIT\r\n",
       {},
       {"Connect", "SendStart", "RecipientNotFound Eva <eva@tolv.es>: 550 no existe", kPacket, "Success", "Disconnect"},
       [](TSmtpClient& c) {
         // The CC entry's display name appears in the CC header, while RCPT TO carries the bare
         // address. The BCC address gets a RCPT TO but no header line.
         c.PostMessage.ToCarbonCopy = {"Eva <eva@tolv.es>"};
         c.PostMessage.ToBlindCarbonCopy = {"oculto@tolv.es"};
       }},
      {"DataRefused",
       {"220 listo", "250 hola", "250 ok", "250 ok", "250 ok", "451 mas tarde", "221 adios"},
       kOpen + kEnvelope + "QUIT\r\n",
       {"send: 451 mas tarde"},
       {"Connect", "SendStart", "Disconnect"}},
      {"RefusedAfterEndMark",
       {"220 listo", "250 hola", "250 ok", "250 ok", "250 ok", "354 adelante", "452 sin sitio", "221 adios"},
       kOpen + kEnvelope + kData + "QUIT\r\n",
       {"send: 452 sin sitio"},
       {"Connect", "SendStart", kPacket, "Failure", "Disconnect"}},
      {"QuitRefused",
       {"220 listo", "250 hola", "250 ok", "250 ok", "250 ok", "354 adelante", "250 aceptado", "500 no"},
       kOpen + kEnvelope + kData + "QUIT\r\n",
       {"quit: 500 no"},
       {"Connect", "SendStart", kPacket, "Success", "Disconnect"}},
      {"ServerClosesMidDialogue",
       {"220 listo", "250 hola", "250 ok", "250 ok", "<close>"},
       kOpen + "RSET\r\nMAIL FROM:<ana@tolv.es>\r\nRCPT TO:<luis@tolv.es>\r\n",
       {"send: Socket readln aborted"},
       {"Connect", "SendStart", "Disconnect", "Disconnect"}},
      {"ServerNeverAnswers",
       {"<silent>"},
       "QUIT\r\n",
       {"connect: Socket readln aborted", "send: Not Connected"},
       {"Disconnect"},
       [](TSmtpClient& c) { c.TimeOut = 200; }},
      {"ClosesMidLineWithoutTimeOut",
       {"<partial>220 sin final"},
       "",
       {"connect: Socket readln aborted", "send: Not Connected"},
       {"Disconnect", "Disconnect"},
       [](TSmtpClient& c) { c.TimeOut = 0; }},
      {"MultiLineReplies",
       {"220-bienvenido\n220-segunda\n220 fin", "250-hola\n250 fin", "250 ok", "250 ok", "250 ok",
        "354 adelante", "250 aceptado", "221 adios"},
       kOpen + kEnvelope + kData + "QUIT\r\n",
       {},
       {"Connect", "SendStart", kPacket, "Success", "Disconnect"}},
      // A refusal of several lines is read whole, so the next reply answers the next command.
      {"MultiLineRecipientRefusal",
       {"220 listo", "250 hola", "250 ok", "250 ok", "250 ok", "550-5.1.1 no existe\n550 5.1.1 de verdad",
        "354 adelante", "250 aceptado", "221 adios"},
       kOpen + "RSET\r\nMAIL FROM:<ana@tolv.es>\r\nRCPT TO:<luis@tolv.es>\r\nRCPT TO:<eva@tolv.es>\r\nDATA\r\n" +
           "From: Ana<ana@tolv.es>\r\nTo: luis@tolv.es\r\nCC: Eva <eva@tolv.es>\r\nSubject: Ventas\r\n"
           "Mime-Version: 1.0\r\nContent-Type: text/plain; charset=us-ascii\r\n\r\nHola\r\n\r\n.\r\nQUIT\r\n",
       {},
       {"Connect", "SendStart", "RecipientNotFound Eva <eva@tolv.es>: 550-5.1.1 no existe 550 5.1.1 de verdad", kPacket,
        "Success", "Disconnect"},
       [](TSmtpClient& c) { c.PostMessage.ToCarbonCopy = {"Eva <eva@tolv.es>"}; }},
      // The dialogue cannot go on after a line out of form: the client hangs up, sending nothing more.
      {"ReplyLineOutOfFormInTheMiddle",
       {"220 listo", "250 hola", "250 ok", "250-ok\n550 otro codigo", "221 adios"},
       kOpen + "RSET\r\nMAIL FROM:<ana@tolv.es>\r\n",
       {"send: Respuesta del servidor no v\xE1lida: 550 otro codigo"},
       {"Connect", "SendStart", "Disconnect"}},
      {"LineBreakInHeloIsRefusedBeforeConnecting",
       {"220 listo", "250 hola", "221 adios"},
       "",
       {"connect: Salto de l\xEDnea no permitido en el identificador de usuario; no se env\xED" "a nada",
        "send: Not Connected"},
       {},
       [](TSmtpClient& c) { c.UserID = "pc1\r\nMAIL FROM:<x@y>"; }},
      {"LineBreakInSubjectIsRefusedBeforeRset",
       {"220 listo", "250 hola", "221 adios"},
       kOpen + "QUIT\r\n",
       {"send: Salto de l\xEDnea no permitido en el asunto; no se env\xED" "a nada"},
       {"Connect", "Disconnect"},
       [](TSmtpClient& c) { c.PostMessage.Subject = "Ventas\r\nBcc: todos@tolv.es"; }},
      {"LineBreakInRecipientIsRefused",
       {"220 listo", "250 hola", "221 adios"},
       kOpen + "QUIT\r\n",
       {"send: Salto de l\xEDnea no permitido en un destinatario; no se env\xED" "a nada"},
       {"Connect", "Disconnect"},
       [](TSmtpClient& c) { c.PostMessage.ToAddress = {"luis@tolv.es>\r\nRCPT TO:<otro@tolv.es"}; }},
      {"MissingAttachmentFailsBeforeRset",
       {"220 listo", "250 hola", "221 adios"},
       kOpen + "QUIT\r\n",
       {"send: No se puede abrir el archivo /no/existe/Ventas.TRF: No existe el archivo o el directorio"},
       {"Connect", "AttachmentNotFound /no/existe/Ventas.TRF", "Disconnect"},
       [](TSmtpClient& c) { c.PostMessage.Attachments = {"/no/existe/Ventas.TRF"}; }},
      {"OverlongReplyLine",
       {std::string(TSockClient::kMaxLine + 10, 'x')},
       "",
       {"connect: L\xEDnea de respuesta del servidor demasiado larga", "send: Not Connected"},
       {"Disconnect"}},
  };
}

// Greetings out of SMTP's form: not three digits from 200 to 599 followed by
// a space, a hyphen or the line end, or a continuation with another code.
std::vector<DialogueCase> MalformedGreetings() {
  // Each bad greeting becomes a row in which the connect fails quoting the offending line and the
  // client sends nothing.
  std::vector<DialogueCase> cases;
  const std::vector<std::pair<std::string, std::string>> greetings = {
      {"FiveDigits", "55000 x"},       {"OneDigit", "5 no"},          {"LeadingHyphen", "-554"},
      {"OutOfRange", "65786"},         {"BelowTwoHundred", "199 hola"}, {"SixHundred", "600 hola"},
      {"LettersInCode", "2x0 hola"},   {"NoSeparator", "220hola"},     {"Empty", ""},
      {"LeadingSpace", " 220 hola"},   {"ContinuationOtherCode", "220-hola\n250 fin"},
      {"ContinuationWithoutCode", "220-hola\n 220 fin"},
  };
  for (const auto& [name, greeting] : greetings) {
    // For a multi-line greeting only the line after the first LF is quoted, because that is the
    // one that breaks the form. For example, "220-hola\n250 fin" quotes "250 fin", while a single
    // line is quoted whole.
    const std::string bad = greeting.substr(greeting.find('\n') == std::string::npos ? 0 : greeting.find('\n') + 1);
    cases.push_back({"Malformed" + name,
                     {greeting, "250 hola", "221 adios"},
                     "",
                     {"connect: Respuesta del servidor no v\xE1lida: " + bad, "send: Not Connected"},
                     {"Disconnect"}});
  }
  return cases;
}

class SmtpDialogue : public ::testing::TestWithParam<DialogueCase> {};

TEST_P(SmtpDialogue, SendsExactBytesAndReports) {
  const DialogueCase& c = GetParam();
  // A port of 0 means the fake server could not listen, so the case stops there.
  FakeSmtpServer server(c.script);
  ASSERT_NE(server.port(), 0);
  std::vector<std::string> errors;
  std::vector<std::string> events;
  {
    TSmtpClient client;
    Recorder recorder(client);
    client.Host = "127.0.0.1";
    client.Port = server.port();
    // Rows that test time-outs override this value in setup, which runs afterwards.
    client.TimeOut = 5000;
    client.UserID = "pc1";
    client.PostMessage.FromAddress = "ana@tolv.es";
    client.PostMessage.FromName = "Ana";
    client.PostMessage.ToAddress = {"luis@tolv.es"};
    client.PostMessage.Subject = "Ventas";
    client.PostMessage.Body = {"Hola"};
    if (c.setup) c.setup(client);
    // Only ESockError is caught and recorded under its phase; any other exception escapes and
    // fails the case.
    const auto attempt = [&](const char* phase, const std::function<void()>& call) {
      try {
        call();
      } catch (const ESockError& e) {
        errors.push_back(std::string(phase) + ": " + e.what());
      }
    };
    attempt("connect", [&] { client.Connect(); });
    // SendMail runs even after a failed connect, which is why failing rows expect "send: Not
    // Connected".
    attempt("send", [&] { client.SendMail(); });
    // QUIT is attempted only on a live connection, and its failure is recorded under "quit", as
    // the QuitRefused row shows.
    if (client.Connected()) attempt("quit", [&] { client.Disconnect(); });
    // Every path, including errors, must leave the client disconnected and not busy.
    EXPECT_FALSE(client.Connected());
    EXPECT_FALSE(client.Busy());
    // The events are copied while the recorder still exists.
    events = recorder.events;
  }
  EXPECT_EQ(server.Transcript(), c.transcript);
  EXPECT_EQ(errors, c.errors);
  EXPECT_EQ(events, c.events);
}

// Each row's name becomes its test name, so names must be unique and valid identifiers.
INSTANTIATE_TEST_SUITE_P(Cases, SmtpDialogue, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Malformed, SmtpDialogue, ::testing::ValuesIn(MalformedGreetings()),
                         [](const auto& info) { return info.param.name; });

// A client set up for the connect-only cases below.
struct Endpoint {
  TSmtpClient client;
  std::vector<std::string> events;
  // Only these three handlers are set, so the events show how far a connect got before failing.
  Endpoint() {
    client.OnHostResolved = [this] { events.push_back("HostResolved"); };
    client.OnConnectionFailed = [this] { events.push_back("ConnectionFailed"); };
    client.OnConnect = [this] { events.push_back("Connect"); };
    client.UserID = "pc1";
  }
  // Returns the error text, or an empty string on success, so checks can compare plain strings.
  std::string ConnectError() {
    try {
      client.Connect();
    } catch (const ESockError& e) {
      return e.what();
    }
    return {};
  }
};

TEST(SmtpConnect, PortWithNothingListeningFails) {
  int port = 0;
  {
    // Closing the server leaves a port that was just free, so connecting to it is refused.
    FakeSmtpServer closed({});
    port = closed.port();
  }
  Endpoint e;
  e.client.Host = "127.0.0.1";
  e.client.Port = port;
  EXPECT_EQ(e.ConnectError(), "Connection Failed");
  // Only ConnectionFailed fires; Connect never does.
  EXPECT_EQ(e.events, std::vector<std::string>{"ConnectionFailed"});
}

TEST(SmtpConnect, HostThatDoesNotResolveIsLookedUpOnceMoreWhenTheHandlerAsks) {
  // With no handler, one lookup ends the attempt. A handler that always answers true still gets
  // exactly one more lookup, not a loop.
  for (const bool handlerAsks : {false, true}) {
    Endpoint e;
    int lookups = 0;
    std::vector<std::string> asked;
    e.client.SetResolver([&](const std::string& host) -> std::optional<Ipv4Address> {
      ++lookups;
      asked.push_back(host);
      return std::nullopt;
    });
    if (handlerAsks) e.client.OnInvalidHost = [](bool& handled) { handled = true; };
    e.client.Host = "no-existe.invalid";
    EXPECT_EQ(e.ConnectError(), "Null Remote Address");
    EXPECT_EQ(lookups, handlerAsks ? 2 : 1);
    EXPECT_EQ(asked.front(), "no-existe.invalid");
    // A name that does not resolve raises none of the recorded events, not even ConnectionFailed.
    EXPECT_TRUE(e.events.empty());
  }
}

TEST(SmtpConnect, NamedHostIsResolvedAndReported) {
  FakeSmtpServer server({"220 listo", "250 hola", "221 adios"});
  Endpoint e;
  e.client.SetResolver([](const std::string& host) -> std::optional<Ipv4Address> {
    // The resolver returns the address in network byte order, as htonl gives it.
    if (host == "correo.tolv.es") return htonl(INADDR_LOOPBACK);
    return std::nullopt;
  });
  e.client.Host = "correo.tolv.es";
  e.client.Port = server.port();
  EXPECT_EQ(e.ConnectError(), "");
  EXPECT_EQ(e.events, (std::vector<std::string>{"HostResolved", "Connect"}));
  // A second Connect on a live connection throws, and the transcript shows it sent no second HELO.
  EXPECT_EQ(e.ConnectError(), "Already connected");
  e.client.Disconnect();
  EXPECT_EQ(server.Transcript(), "HELO pc1\r\nQUIT\r\n");
}

// A resolver that answers only when the test lets it. The lookup's worker
// may outlive the client, so it shares the gate.
class StalledResolver {
public:
  StalledResolver() : gate_(std::make_shared<Gate>()) {}
  // Releasing in the destructor lets a lookup worker that is still waiting finish instead of
  // blocking forever.
  ~StalledResolver() { Release(); }
  HostResolver Get() const {
    // The gate is captured by value, so each copy of the resolver keeps it alive on its own.
    return [gate = gate_](const std::string&) -> std::optional<Ipv4Address> {
      std::unique_lock lock(gate->mutex);
      // The predicate covers both spurious wakeups and a Release that comes before the wait
      // begins.
      gate->opened.wait(lock, [&] { return gate->open; });
      // Even once released it answers nothing, so a late answer cannot lead to a connection.
      return std::nullopt;
    };
  }
  void Release() {
    {
      // open is set under the mutex, so a waiter testing the predicate cannot miss the change.
      const std::lock_guard lock(gate_->mutex);
      gate_->open = true;
    }
    gate_->opened.notify_all();
  }

private:
  struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
  };
  std::shared_ptr<Gate> gate_;
};

// Cancels the client's wait from the user interface's pump.
class CancellingServices : public ServiceProvider {
public:
  // Holds a reference, so it must not outlive the client it aborts.
  explicit CancellingServices(TSockClient& c) : client_(c) {}
  void processMessages() override {
    ++pumps;
    // The abort comes on the third pump, which proves the client keeps pumping messages while it
    // waits for the lookup.
    if (pumps == 3) client_.Abort();
  }
  int pumps = 0;

private:
  TSockClient& client_;
  // Declared last, so it is built after the other members and destroyed before them.
  ServicesRegistration registered_{this};
};

TEST(SmtpConnect, StalledLookupTimesOutOrIsCancelled) {
  {
    // Each StalledResolver is declared before its Endpoint, so it is destroyed after the client
    // and releases the gate last.
    const StalledResolver resolver;
    Endpoint e;
    e.client.SetResolver(resolver.Get());
    e.client.Host = "lento.tolv.es";
    e.client.TimeOut = 100;
    // A 100 ms time-out ends the stalled lookup. In the second block only the cancel from the pump
    // can end it.
    EXPECT_EQ(e.ConnectError(), "Host Lookup Timed Out");
  }
  {
    const StalledResolver resolver;
    Endpoint e;
    e.client.SetResolver(resolver.Get());
    e.client.Host = "lento.tolv.es";
    const CancellingServices services(e.client);
    EXPECT_EQ(e.ConnectError(), "Host Lookup Canceled");
    EXPECT_GE(services.pumps, 3);
  }
}

TEST(SmtpConnect, SendWhileNotConnectedAsksTheHandlerToConnectOnce) {
  FakeSmtpServer server({"220 listo", "250 hola", "250 ok", "250 ok", "250 ok", "354 adelante", "250 aceptado",
                         "221 adios"});
  TSmtpClient client;
  client.Host = "127.0.0.1";
  client.Port = server.port();
  client.UserID = "pc1";
  client.PostMessage.FromAddress = "ana@tolv.es";
  client.PostMessage.FromName = "Ana";
  client.PostMessage.ToAddress = {"luis@tolv.es"};
  client.PostMessage.Subject = "Ventas";
  client.PostMessage.Body = {"Hola"};
  int asked = 0;
  bool busyInside = false;
  // SendMail on an unconnected client raises this handler. Connecting inside it and setting
  // handled lets the same send carry on, and the client already counts as busy at that point.
  client.OnConnectionRequired = [&](bool& handled) {
    ++asked;
    client.Connect();
    busyInside = client.Busy();
    handled = true;
  };
  int successes = 0;
  // Busy is already false in OnSuccess, so the nested SendMail is allowed to start. It throws
  // because the recipients were cleared by the send just finished.
  client.OnSuccess = [&] {
    ++successes;
    EXPECT_FALSE(client.Busy());
    client.SendMail();  // not busy any more, but the recipients are gone: the header check fails
  };
  // The nested send's exception propagates out of the outer SendMail, while the transcript still
  // shows one complete message.
  EXPECT_THROW(client.SendMail(), ESockError);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(busyInside);
  EXPECT_EQ(successes, 1);
  EXPECT_TRUE(client.PostMessage.ToAddress.empty());
  client.Disconnect();
  EXPECT_EQ(server.Transcript(), kOpen + kEnvelope + kData + "QUIT\r\n");
}

TEST(SmtpSend, PeerThatStopsReadingEndsTheSendWithTheTimeOut) {
  ScratchFolder tmp;
  // 24 << 20 is 25165824 bytes, enough that the send blocks once the peer stops reading.
  const std::string big = tmp.write("grande.bin", std::string(24 << 20, 'g'));
  FakeSmtpServer server({"220 listo", "250 hola", "250 ok", "250 ok", "250 ok", "354 adelante", "<stall>"});
  TSmtpClient client;
  client.Host = "127.0.0.1";
  client.Port = server.port();
  client.UserID = "pc1";
  client.PostMessage.FromAddress = "ana@tolv.es";
  client.PostMessage.ToAddress = {"luis@tolv.es"};
  client.PostMessage.Attachments = {big};
  client.Connect();
  // Set after Connect, so the 300 ms limit applies to the send alone.
  client.TimeOut = 300;
  try {
    client.SendMail();
    ADD_FAILURE() << "the send ended without an error";
  } catch (const ESockError& e) {
    EXPECT_STREQ(e.what(), "Socket send aborted");
  }
  // The aborted send leaves the counters short and the connection still open.
  EXPECT_LT(client.BytesSent, client.BytesTotal);
  EXPECT_FALSE(client.Busy());
  EXPECT_TRUE(client.Connected());
}

TEST(SmtpAddress, ExtractsWhatRcptToCarries) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"luis@tolv.es", "luis@tolv.es"},
      {"Luis <luis@tolv.es>", "luis@tolv.es"},
      {"Luis <luis@tolv.es", "luis@tolv.es"},
      {"a <b <c>", "b "},
      {"SMTP:luis@tolv.es", "luis@tolv.es"},
      {"SMTP:luis@tolv.es:x", "luis@tolv.es"},
      {" luis@tolv.es", " luis@tolv.es"},
      {"Luis <>", ""},
      {"", ""},
  };
  for (const auto& [entry, address] : cases) EXPECT_EQ(ExtractAddress(entry), address) << entry;
}

// The trailing CRLF or LF is dropped and control bytes are shown in caret form. Valid UTF-8 is
// converted to the single-byte code page, and other bytes are taken as Windows-1252. Characters
// the page lacks, and bytes it leaves undefined, become '?', while 0x80 is defined there and kept.
TEST(SmtpReply, ServerTextIsSafeToShow) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"250 ok\r\n", "250 ok"},
      {"250 ok\n", "250 ok"},
      {std::string("554 a\x1B[2Jb\x07\x00\rc\r\n", 16), "554 a^[[2Jb^G^@^Mc"},
      {"550 tab\there\x7F", "550 tab^Ihere^?"},
      {"550 Direcci\xC3\xB3n\r\n", "550 Direcci\xF3n"},                // valid UTF-8
      {"550 Direcci\xF3n\r\n", "550 Direcci\xF3n"},                     // not UTF-8: Windows-1252
      {"550 \xE2\x86\x92 \xC2\x9B", "550 ? ?"},                          // none in the code page; C1 CSI
      {"550 \x81\x8D\x8F\x90\x9D\x80", "550 ?????\x80"},                // undefined bytes
  };
  for (const auto& [bytes, shown] : cases) EXPECT_EQ(ServerText(bytes), shown) << bytes;
}

TEST(SmtpReply, CodeIsTheLeadingDigits) {
  // A hyphen continuation still yields its code, and text without leading digits or an empty reply
  // yields 0.
  EXPECT_EQ(ReplyCode("250 ok\r\n"), 250);
  EXPECT_EQ(ReplyCode("250-sigue\r\n"), 250);
  EXPECT_EQ(ReplyCode("hola\r\n"), 0);
  EXPECT_EQ(ReplyCode(""), 0);
}

}  // namespace
}  // namespace tolv
