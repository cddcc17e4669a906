/*
 * Finds the message attachment that is the report's source file and swaps it for a PDF export
 * written into a new private folder. The folder and path move into the object only after the
 * export succeeds, so any earlier return drops the folder and leaves the message as it was.
 */
#include "mail/PdfAttachment.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "common/Paths.h"
#include "common/SystemError.h"
#include "platform/PrivateFolder.h"
#include "report/ReportDocument.h"

namespace tolv {

PdfAttachment::PdfAttachment() = default;
PdfAttachment::~PdfAttachment() = default;

Outcome PdfAttachment::Attach(ReportDocument& document, MailMessage& message) {
  // equivalent compares the files themselves, so a different spelling of the same path still
  // matches; any error it meets counts as no match.
  const auto source = std::find_if(message.Attachments.begin(), message.Attachments.end(), [&](const std::string& p) {
    std::error_code ec;
    return std::filesystem::equivalent(p, document.SourceName(), ec);
  });
  if (source == message.Attachments.end()) return Done();
  auto folder = std::make_unique<PrivateFolder>("tolv-mail-");
  if (folder->path().empty()) return Outcome::Failure("No se puede crear la carpeta temporal", SystemErrorText(errno));
  const std::string target = folder->path() + PdfAttachmentName(document.SourceName());
  Outcome made = document.ExportPdf(target);
  // An empty report has no page to show: the mail would carry nothing.
  if (made.kind() == Outcome::Kind::NothingToDo)
    return Outcome::Failure("Imposible crear archivo " + target, "el documento no tiene líneas");
  if (!made.ok()) return made;
  // Adopted only here; on every earlier return the local pointer removes the folder again.
  folder_ = std::move(folder);
  path_ = target;
  *source = path_;
  return made;
}

std::string PdfAttachmentName(std::string_view sourceName) { return StripExt(FileNameOf(sourceName)) + ".pdf"; }

}  // namespace tolv
