#pragma once
// The message the SMTP client sends. Texts are Windows-1252 bytes; paths are
// the system's file names.
#include <string>
#include <vector>

namespace tolv {

struct TOutgoingMessage {
  std::string FromAddress;
  std::string FromName;
  std::vector<std::string> ToAddress;
  std::vector<std::string> ToCarbonCopy;
  std::vector<std::string> ToBlindCarbonCopy;  // envelope only
  std::vector<std::string> Body;
  std::vector<std::string> Attachments;        // full paths
  std::string Subject;
  std::string LocalProgram;                    // X-Mailer
  std::string Date;                            // empty: no Date header
  std::string ReplyTo;                         // empty: no Reply-To header
};

// Content type of the text part.
enum class MimeSubType { mtPlain, mtEnriched, mtSgml, mtTabSeparated, mtHtml };

}  // namespace tolv
