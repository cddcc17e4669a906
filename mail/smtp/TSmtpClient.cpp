/*
 * Drives one SMTP session over TSockClient: Connect runs the greeting and HELO, or EHLO with
 * encryption and login; SendMail builds the message and runs RSET, MAIL FROM, RCPT TO and DATA;
 * Disconnect sends QUIT. busy_, held by FlagScope, keeps a send from starting during a connect or
 * send, and offer_ carries the EHLO keywords to the size check. Owner callbacks get one chance to
 * supply what is missing before a failure is thrown.
 */
#include "mail/smtp/TSmtpClient.h"

#include "mail/smtp/ESockError.h"
#include "mail/smtp/LineBreakCheck.h"

namespace tolv {

namespace {

[[noreturn]] void Fail(const std::string& text) { throw ESockError(text); }

// Sets a flag for a scope unless it was already set, and clears it on every way out.
class FlagScope {
public:
  // owner_ is set only when the flag was clear, so an inner scope never clears the flag an outer
  // one set.
  explicit FlagScope(bool& flag) : flag_(flag), owner_(!flag) { flag_ = true; }
  ~FlagScope() {
    if (owner_) flag_ = false;
  }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

private:
  bool& flag_;
  bool owner_;
};

}  // namespace

// "Ann <a@b>" gives "a@b", stopping at the next '<' or '>'; "SMTP:a@b:x" gives "a@b".
std::string ExtractAddress(const std::string& entry) {
  if (const auto open = entry.find('<'); open != std::string::npos) {
    const auto end = entry.find_first_of("<>", open + 1);
    return entry.substr(open + 1, end == std::string::npos ? std::string::npos : end - open - 1);
  }
  if (const auto colon = entry.find(':'); colon != std::string::npos) {
    const auto end = entry.find(':', colon + 1);
    return entry.substr(colon + 1, end == std::string::npos ? std::string::npos : end - colon - 1);
  }
  return entry;
}

void TSmtpClient::Connect() {
  // Refused before anything reaches the wire.
  if (HasLineBreak(UserID)) Fail(LineBreakRefusal("el identificador de usuario"));
  // Outside the try: OpenConnection closes its own socket on failure, so no QUIT follows it.
  OpenConnection();
  const FlagScope busy(busy_);
  try {
    OpenDialogue();
  } catch (const ESockError&) {
    try {
      Disconnect();
    } catch (const ESockError&) {
      // The opening's own failure is the one to report.
    }
    throw;
  }
}

void TSmtpClient::OpenDialogue() {
  // Cleared so keywords from an earlier connection do not apply; after a plain HELO, SIZE reads as
  // no limit.
  offer_ = {};
  if (Security != 0) {
    SecureDialogue();
    if (OnConnect) OnConnect();
    return;
  }
  const std::string greeting = ReadReply();
  if (ReplyNumber >= 400) Fail(greeting);
  bool askedAuthentication = false;
  for (;;) {
    Transaction("HELO " + UserID);
    if (ReplyNumber < 300) break;
    bool handled = false;
    // The owner is asked once; when it reports handled, HELO is sent again, and a second refusal
    // fails.
    if (OnAuthenticationFailed && !askedAuthentication) {
      askedAuthentication = true;
      OnAuthenticationFailed(handled);
    }
    if (!handled) Fail("Authentication failed");
  }
  if (OnConnect) OnConnect();
}

void TSmtpClient::SecureDialogue() {
  // With TLS from the first byte even the greeting comes encrypted, so the handshake precedes it.
  if (Security == 2) StartTls();
  const std::string greeting = ReadReply();
  if (ReplyNumber >= 400) Fail(greeting);
  Ehlo();
  if (Security == 1) {
    if (!offer_.startTls) Fail("El servidor " + Host + " no ofrece STARTTLS: no se puede cifrar la conexi\xF3n");
    const std::string reply = Transaction("STARTTLS");
    if (ReplyNumber != 220) Fail(reply);
    StartTls();
    // What the server said in the clear counts no more.
    Ehlo();
  }
  if (!AuthUser.empty()) Login();
}

void TSmtpClient::Ehlo() {
  const std::string reply = Transaction("EHLO " + UserID);
  if (ReplyNumber >= 300) Fail(reply);
  // ReplyLines holds the raw reply lines, CR LF included, which ParseEhloReply splits itself.
  offer_ = ParseEhloReply(ReplyLines);
}

void TSmtpClient::Login() {
  // Wipe clears Password on every way out of Login, throws included.
  struct Wipe {
    SecretText& password;
    ~Wipe() { password.Clear(); }
  } wipe{Password};
  // A connection made again within the send finds the password already wiped.
  if (Password.empty()) Fail(MissingPasswordText(AuthUser, Host));
  const AuthMechanism mechanism = ChooseAuth(offer_);
  if (mechanism == AuthMechanism::None)
    Fail("El servidor " + Host + " no ofrece un inicio de sesi\xF3n admitido (AUTH PLAIN o LOGIN)");
  for (const AuthStep& step : AuthExchange(mechanism, AuthUser, Password.view())) {
    if (OnAuthCommand) OnAuthCommand(step.logText);
    // These commands bypass Transaction, so the reply clock is started by hand.
    StartReplyClock();
    // CR LF is written apart: Writeln would copy the secret line into an ordinary std::string.
    Write(step.line.view());
    Write("\r\n");
    const std::string reply = ReadReply();
    if (ReplyNumber == 535) Fail(WrongLoginText(AuthUser, Host));
    if (ReplyNumber != step.expect) Fail(reply);
  }
}

void TSmtpClient::SendMail() {
  if (busy_) return;
  {
    const FlagScope busy(busy_);
    SendBusy();
  }
  if (OnSuccess) OnSuccess();
}

void TSmtpClient::SendBusy() {
  if (const std::string field = LineBreakField(PostMessage); !field.empty()) Fail(LineBreakRefusal(field));
  std::string body;
  BuildMessage(PostMessage, SubType, Charset, EncodeEvents, FinalHeader, body);

  bool askedConnection = false;
  while (!Connected()) {
    bool handled = false;
    if (OnConnectionRequired && !askedConnection) {
      askedConnection = true;
      // Asked once; if the client is still not connected afterwards, the next pass fails.
      OnConnectionRequired(handled);
    }
    if (!handled) Fail("Not Connected");
  }

  bool askedHeader = false;
  for (;;) {
    const bool anyRecipient = !PostMessage.ToAddress.empty() || !PostMessage.ToCarbonCopy.empty() ||
                              !PostMessage.ToBlindCarbonCopy.empty();
    if (!PostMessage.FromAddress.empty() && anyRecipient) break;
    bool handled = false;
    if (OnHeaderIncomplete && !askedHeader) {
      askedHeader = true;
      OnHeaderIncomplete(handled, PostMessage.FromAddress.empty() ? 1 : 2);
    }
    if (!handled) Fail("Incomplete Header");
  }
  // Refused before MAIL FROM: the server would take the whole message only to refuse it.
  if (const std::string refusal = SizeRefusal(FinalHeader.Text().size() + 2 + body.size(), offer_); !refusal.empty())
    Fail(refusal);
  if (OnSendStart) OnSendStart();
  Dialogue(body);

  // Reached only after a successful dialogue, so a failed send keeps its recipients and
  // attachments.
  if (ClearParams) {
    PostMessage.ToAddress.clear();
    PostMessage.ToCarbonCopy.clear();
    PostMessage.ToBlindCarbonCopy.clear();
    PostMessage.Attachments.clear();
  }
}

void TSmtpClient::Dialogue(const std::string& body) {
  // RSET clears whatever an earlier transaction left on this connection.
  std::string reply = Transaction("RSET");
  if (ReplyNumber >= 400) Fail(reply);
  reply = Transaction("MAIL FROM:<" + PostMessage.FromAddress + ">");
  if (ReplyNumber >= 400) Fail(reply);
  for (const auto* list : {&PostMessage.ToAddress, &PostMessage.ToCarbonCopy, &PostMessage.ToBlindCarbonCopy}) {
    for (const std::string& entry : *list) {
      const std::string address = ExtractAddress(std::string(WithoutTrailingCrLf(entry)));
      if (address.empty()) continue;
      Transaction("RCPT TO:<" + address + ">");
      // A refused recipient does not stop the send; DATA still follows for the others.
      if (ReplyNumber > 300 && OnRecipientNotFound) OnRecipientNotFound(entry);
    }
  }
  reply = Transaction("DATA");
  if (ReplyNumber >= 400) Fail(reply);
  Write(FinalHeader.Text() + "\r\n");
  SendStream(body);
  // Writeln adds CR LF, so the data ends with CR LF "." CR LF.
  reply = Transaction("\r\n.");
  if (ReplyNumber >= 400) {
    if (OnFailure) OnFailure();
    Fail(reply);
  }
}

void TSmtpClient::Disconnect() {
  std::string reply;
  try {
    reply = Transaction("QUIT");
  } catch (const ESockError&) {
    Close();
    throw;
  }
  Close();
  // The socket is already closed when a code above 339 is reported.
  if (ReplyNumber > 339) Fail(reply);
}

}  // namespace tolv
