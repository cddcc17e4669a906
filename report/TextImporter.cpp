/*
 * Turns each line of a text file into a text cell and writes it to the work file. Lines are
 * paginated by height. Stops on cancel, on a disk-guard refusal, or on a thrown write, and reports
 * the resulting status and page count.
 */
#include "report/TextImporter.h"

#include <algorithm>
#include <system_error>

#include "common/Services.h"
#include "common/SystemError.h"
#include "report/PlainTextReader.h"
#include "report/ProgressScope.h"
#include "report/WorkFile.h"

namespace tolv {

ReportRecord TextLineRecord(std::string_view line) {
  ReportRecord r;
  r.setKind(RecordKind::Text);
  r.setText(line);
  std::size_t columns = r.length;
  if (r.text().find('\t') != std::string_view::npos) {
    columns = 0;
    // A tab moves to the next multiple of 8: for "ab\tc", a gives 1, b gives 2, the tab gives 8,
    // and c gives 9.
    for (const char c : r.text()) columns = c == '\t' ? (columns / 8 + 1) * 8 : columns + 1;
  }
  r.setP(6, static_cast<std::uint8_t>(std::min<std::size_t>(columns, 255)));
  r.setP(7, 1);
  return r;
}

PaginationResult ImportTextFile(const std::string& path, WorkFile& work,
                                const PaginationInput& input) {
  PaginationResult result;
  std::int32_t page = 1;
  DiskGuard disk(work, input.diskSpace);
  {
    ProgressScope progress(ProgressMode::BarAndCancel, kCopyFileClip, 0, "Cargando Archivo ...",
                           path);
    PlainTextReader reader;
    try {
      if (reader.open(path)) {
        std::int64_t y = 0;
        std::string line;
        while (!ProgressCancelled() && reader.next(line)) {
          // A page always takes its first line, however small the page.
          if (y > 0 && y + input.lineHeight > input.pageHeight) {
            ++page;
            y = 0;
          }
          work.Write(page, TextLineRecord(line));
          y += input.lineHeight;
          // The guard is checked after every record, so a refusal stops the import right after the
          // record that crossed the limit.
          if (!disk.Allows(work.Count())) {
            result.status = PaginationStatus::WriteFailed;
            result.errorText = disk.Reason(page);
            break;
          }
          PumpMessages();
        }
        if (ProgressCancelled()) result.status = PaginationStatus::Cancelled;
      }
      // Pending records are stored even after a cancel or a break, so the pages counted are on
      // disk.
      work.Flush();
      // A read error replaces any status set above.
      if (!reader.error().empty()) {
        result.status = PaginationStatus::ReadFailed;
        result.errorText = reader.error();
      }
    } catch (const std::system_error& e) {
      result.status = PaginationStatus::WriteFailed;
      result.errorText = SystemErrorText(e.code().value());
      // After a thrown write, the page count covers only the records that reached the file, or 1
      // when none did.
      page = work.LastPage(1);
    }
  }
  result.pageCount = page;
  return result;
}

}  // namespace tolv
