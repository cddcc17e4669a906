#pragma once
// The report of a mail sent as a PDF of its pages, as the screen draws them,
// instead of its source file. The PDF is "NAME.pdf" in a private temporary
// folder that goes, with it, when the object goes: keep the object until the
// send (or the mail program) is done with the file.
#include <memory>
#include <string>
#include <string_view>

#include "common/Outcome.h"
#include "mail/MailMessage.h"

namespace tolv {

class PrivateFolder;
class ReportDocument;

class PdfAttachment {
public:
  PdfAttachment();
  ~PdfAttachment();
  PdfAttachment(const PdfAttachment&) = delete;
  PdfAttachment& operator=(const PdfAttachment&) = delete;

  // Makes the PDF of the document and lists it where the message lists the
  // document's source. A message without the source (the user took it off)
  // stays as it is and nothing is made. Not ok: the message is untouched.
  Outcome Attach(ReportDocument& document, MailMessage& message);
  // The PDF made, or empty.
  const std::string& path() const { return path_; }

private:
  std::unique_ptr<PrivateFolder> folder_;
  std::string path_;
};

// "NAME.pdf" for the report file ".../NAME.ext".
std::string PdfAttachmentName(std::string_view sourceName);

}  // namespace tolv
