#pragma once
// Turns a TOutgoingMessage into its header lines and body bytes: single part
// for a message without attachments, multipart/mixed with base64 attachments
// otherwise. The body is ready for the DATA phase (dot-stuffed, CR LF lines).
#include <functional>
#include <string>
#include <string_view>

#include "mail/smtp/THeaderList.h"
#include "mail/smtp/TOutgoingMessage.h"

namespace tolv {

struct MessageEvents {
  std::function<void(const std::string& path)> OnEncodeStart;
  std::function<void(const std::string& path)> OnEncodeEnd;
  std::function<void(const std::string& path)> OnAttachmentNotFound;
};

// The boundary of every multipart message: the same text for every message.
std::string MimeBoundary();
// "Content-Type: text/plain; charset=" and its siblings.
std::string TextContentType(MimeSubType subType);

// Fills header and body; throws ESockError with the open error when an
// attachment cannot be read (after OnAttachmentNotFound).
void BuildMessage(const TOutgoingMessage& message, MimeSubType subType, std::string_view charset,
                  const MessageEvents& events, THeaderList& header, std::string& body);

}  // namespace tolv
