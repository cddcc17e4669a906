#pragma once
// The SMTP dialogue (plain RFC 821: greeting, HELO, RSET, MAIL FROM, RCPT TO,
// DATA, QUIT) over TSockClient, with the events the send session follows.
// With a Security it greets with EHLO, encrypts (STARTTLS or TLS from the
// first byte), logs in when AuthUser is set and respects the server's SIZE.
// Every reply is read whole (ReadReply). Connect, SendMail and Disconnect
// throw ESockError on failure.
#include <functional>
#include <string>

#include "mail/smtp/MessageBuilder.h"
#include "mail/smtp/SmtpAuth.h"
#include "mail/smtp/THeaderList.h"
#include "mail/smtp/TOutgoingMessage.h"
#include "mail/smtp/TSockClient.h"

namespace tolv {

class TSmtpClient : public TSockClient {
public:
  std::string UserID;  // argument of "HELO "
  TOutgoingMessage PostMessage;
  THeaderList FinalHeader;
  MimeSubType SubType = MimeSubType::mtPlain;
  std::string Charset = "us-ascii";
  bool ClearParams = true;
  int Security = 0;  // 0 none (HELO), 1 STARTTLS, 2 TLS from the first byte
  std::string AuthUser;  // empty: no login
  // Wiped once the login is over, whatever its outcome.
  SecretText Password;

  std::function<void()> OnConnect;
  std::function<void(bool& handled)> OnAuthenticationFailed;
  // Each command of the login as it may be logged (the password hidden).
  std::function<void(const std::string& logText)> OnAuthCommand;
  std::function<void(bool& handled)> OnConnectionRequired;
  // hiType 1: no sender address; 2: no recipient at all.
  std::function<void(bool& handled, int hiType)> OnHeaderIncomplete;
  std::function<void()> OnSendStart;
  // ReplyText holds the server's refusal.
  std::function<void(const std::string& recipient)> OnRecipientNotFound;
  MessageEvents EncodeEvents;  // OnEncodeStart, OnEncodeEnd, OnAttachmentNotFound
  std::function<void()> OnFailure;
  std::function<void()> OnSuccess;

  bool Busy() const { return busy_; }

  void Connect();
  // Does nothing while another connect or send runs.
  void SendMail();
  void Disconnect();

private:
  void OpenDialogue();
  void SecureDialogue();
  void Ehlo();
  void Login();
  void SendBusy();
  void Dialogue(const std::string& body);

  bool busy_ = false;
  EhloOffer offer_;
};

// The address of a recipient entry: inside "<...>", after "prefix:", or the whole entry.
std::string ExtractAddress(const std::string& entry);

}  // namespace tolv
