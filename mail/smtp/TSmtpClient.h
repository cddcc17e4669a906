#pragma once
// The SMTP dialogue (plain RFC 821: greeting, HELO, RSET, MAIL FROM, RCPT TO,
// DATA, QUIT) over TSockClient, with the events the send session follows.
// Every reply is read whole (ReadReply). Connect, SendMail and Disconnect
// throw ESockError on failure.
#include <functional>
#include <string>

#include "mail/smtp/MessageBuilder.h"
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

  std::function<void()> OnConnect;
  std::function<void(bool& handled)> OnAuthenticationFailed;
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
  void SendBusy();
  void Dialogue(const std::string& body);

  bool busy_ = false;
};

// The address of a recipient entry: inside "<...>", after "prefix:", or the whole entry.
std::string ExtractAddress(const std::string& entry);

}  // namespace tolv
